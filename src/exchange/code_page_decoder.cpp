#include "exchange/code_page_decoder.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

QByteArray iconvName(int codePage)
{
    switch (codePage) {
    case 367:
        return "ASCII";
    case 936:
        return "GB18030";  // a superset that decodes every GBK byte sequence the same
    case 10000:
    case 32768:
        return "MACINTOSH";
    case 1200:
    case 21010:
        return QByteArray();  // not an 8-bit code page: read as Latin-1
    default:
        return "CP" + QByteArray::number(codePage);
    }
}

}  // namespace

CodePageDecoder::CodePageDecoder(int codePage) : m_iconv(nullptr)
{
    const QByteArray name = iconvName(codePage);
    if (name.isEmpty())
        return;
    iconv_t handle = iconv_open("UTF-8", name.constData());
    if (handle != iconv_t(-1))
        m_iconv = handle;
}

CodePageDecoder::~CodePageDecoder()
{
    if (m_iconv)
        iconv_close(iconv_t(m_iconv));
}

QString CodePageDecoder::decode(QByteArrayView bytes) const
{
    if (!m_iconv)
        return QString::fromLatin1(bytes);
    iconv(iconv_t(m_iconv), nullptr, nullptr, nullptr, nullptr);
    QByteArray out(bytes.size() * 4 + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char *to = out.data();
    size_t toLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(iconv_t(m_iconv), &in, &inLeft, &to, &toLeft) != size_t(-1))
            break;
        if (errno == E2BIG)
            break;  // cannot happen: four output bytes per input byte is enough
        // An invalid or cut-off sequence: one replacement character, then go on after the byte.
        static const char replacement[] = "\xEF\xBF\xBD";
        if (toLeft < 3)
            break;
        memcpy(to, replacement, 3);
        to += 3;
        toLeft -= 3;
        ++in;
        --inLeft;
    }
    out.truncate(out.size() - qsizetype(toLeft));
    return QString::fromUtf8(out);
}
