#include "storage/text_conversions.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

const char *const ansiCodePage = "GB18030";
const char *const nativeUtf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

// One iconv descriptor per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            qFatal("iconv cannot convert from %s to %s", from, to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts all of `input` into `output`, a QByteArray or a QString whose bytes iconv fills
    // in place. An input sequence the conversion refuses is skipped by `skipUnit` bytes and
    // `substitute(skipped bytes)` is written in its place.
    template <typename Output, typename Substitute>
    void run(const char *input, qsizetype size, qsizetype skipUnit, Output &output, Substitute substitute)
    {
        constexpr qsizetype unit = sizeof(*output.data());
        const auto resizeBytes = [&output](qsizetype bytes) { output.resize(bytes / unit); };
        const auto bytesOf = [&output] { return output.size() * unit; };
        const auto data = [&output] { return reinterpret_cast<char *>(output.data()); };
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(input);
        size_t inLeft = size_t(size);
        qsizetype written = 0;
        while (inLeft > 0) {
            char *out = data() + written;
            size_t outLeft = size_t(bytesOf() - written);
            const size_t result = iconv(m_cd, &in, &inLeft, &out, &outLeft);
            written = bytesOf() - qsizetype(outLeft);
            if (result != size_t(-1))
                break;
            if (errno == E2BIG) {
                resizeBytes(bytesOf() * 2 + 16);
            } else {  // EILSEQ, or EINVAL for a sequence cut off at the end
                const qsizetype skipped = qMin(skipUnit, qsizetype(inLeft));
                const QByteArray replacement = substitute(QByteArrayView(in, skipped));
                if (bytesOf() - written < replacement.size())
                    resizeBytes(bytesOf() * 2 + replacement.size());
                memcpy(data() + written, replacement.constData(), size_t(replacement.size()));
                written += replacement.size();
                in += skipped;
                inLeft -= size_t(skipped);
            }
        }
        resizeBytes(written);
    }

private:
    iconv_t m_cd;
};

QByteArray utf16Bytes(char16_t unit)
{
    return QByteArray(reinterpret_cast<const char *>(&unit), sizeof unit);
}

}  // namespace

QByteArray wideToAnsi(const QString &text)
{
    if (text.isEmpty())
        return {};
    thread_local Converter encoder(ansiCodePage, nativeUtf16);
    // GB18030 encodes every character; only a lone surrogate is refused, and it
    // becomes the code page's default character.
    QByteArray ansi(text.size() * 2 + 16, Qt::Uninitialized);
    encoder.run(reinterpret_cast<const char *>(text.utf16()), text.size() * 2, 2, ansi,
                [](QByteArrayView) { return QByteArray("?"); });
    return ansi;
}

QString ansiToWide(const QByteArray &ansi)
{
    if (ansi.isEmpty())
        return QString();
    thread_local Converter decoder(nativeUtf16, ansiCodePage);
    // No GB18030 sequence gives more UTF-16 units than it has bytes: decoded in place, no copy.
    QString wide(ansi.size() + 8, Qt::Uninitialized);
    decoder.run(ansi.constData(), ansi.size(), 1, wide, [](QByteArrayView skipped) {
        return utf16Bytes(skipped.front() == '\x80' ? u'\u20AC' : u'\uFFFD');
    });
    return wide;
}

QByteArray ansiToUtf8(const QByteArray &ansi)
{
    return ansiToWide(ansi).toUtf8();
}

QByteArray utf8ToAnsi(const QByteArray &utf8)
{
    return wideToAnsi(QString::fromUtf8(utf8));
}

QString trimBlanks(const QString &text)
{
    const QStringView trimmed = trimBlanks(QStringView(text));
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

QStringView trimBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.sliced(first, last - first);
}

QString removeLineFeeds(const QString &text)
{
    QString result = text;
    result.remove(u'\n');
    return result;
}
