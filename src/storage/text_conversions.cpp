#include "storage/text_conversions.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace {

const char *const ansiCodePage = "GB18030";
const char *const nativeUtf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

// An iconv descriptor between two encodings, opened with it.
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

    // Converts all of the input into at most outBytes bytes at out, from a fresh state; false
    // when iconv refuses any of it or it does not fit. written: the bytes written.
    bool convertWhole(const char *input, size_t size, char *out, size_t outBytes, size_t &written)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(input);
        size_t outLeft = outBytes;
        const bool whole = iconv(m_cd, &in, &size, &out, &outLeft) != size_t(-1) && size == 0;
        written = outBytes - outLeft;
        return whole;
    }

private:
    iconv_t m_cd;
};

// The UTF-16 unit of each two-byte GB18030 code (lead 0x81 to 0xFE, trail 0x40 to 0xFE),
// asked of its own iconv descriptor once per lead byte: a lookup per character where iconv
// costs some fifty instructions a byte. 0 where iconv refuses the pair or gives more than one
// unit. The descriptor reads what the table does not hold.
class TwoByteCodes {
public:
    Converter &decoder() { return m_decoder; }

    char16_t unit(uchar lead, uchar trail)
    {
        std::vector<char16_t> &row = m_rows[lead - 0x81];
        if (row.empty())
            fill(row, lead);
        return row[trail - 0x40];
    }

private:
    static constexpr int kTrails = 0xFE - 0x40 + 1;

    void fill(std::vector<char16_t> &row, uchar lead)
    {
        row.assign(kTrails, 0);
        // The whole row in one call, 0x7F left out (never a trail byte); one pair at a time
        // only when iconv refuses some pair of it.
        char pairs[2 * (kTrails - 1)];
        char16_t units[kTrails - 1];
        int count = 0;
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            pairs[2 * count] = char(lead);
            pairs[2 * count + 1] = char(trail);
            ++count;
        }
        size_t written = 0;
        if (m_decoder.convertWhole(pairs, sizeof pairs, reinterpret_cast<char *>(units), sizeof units, written) &&
            written == sizeof units) {
            for (int trail = 0x40, i = 0; trail <= 0xFE; ++trail) {
                if (trail != 0x7F)
                    row[trail - 0x40] = units[i++];
            }
            return;
        }
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const char pair[2] = {char(lead), char(trail)};
            char16_t unit[2];
            if (trail != 0x7F && m_decoder.convertWhole(pair, 2, reinterpret_cast<char *>(unit), sizeof unit, written) &&
                written == sizeof(char16_t))
                row[trail - 0x40] = unit[0];
        }
    }

    Converter m_decoder{nativeUtf16, ansiCodePage};
    std::array<std::vector<char16_t>, 0xFE - 0x81 + 1> m_rows;
};

// The GB18030 bytes of each UTF-16 unit that is no surrogate, asked of its own iconv
// descriptor once per block of 256 units: a lookup per character where iconv costs some fifty
// instructions. The descriptor writes the surrogate pairs.
class UnitCodes {
public:
    struct Code {
        char bytes[4];
        quint8 size;  // 0 where iconv refuses the unit
    };

    Converter &encoder() { return m_encoder; }

    const Code &code(char16_t unit)
    {
        std::vector<Code> &block = m_blocks[unit >> 8];
        if (block.empty())
            fill(block, char16_t(unit & 0xFF00));
        return block[unit & 0xFF];
    }

private:
    void fill(std::vector<Code> &block, char16_t first)
    {
        block.assign(256, Code{});
        for (int i = 0; i < 256; ++i) {
            const char16_t unit = char16_t(first + i);
            size_t written = 0;
            if (m_encoder.convertWhole(reinterpret_cast<const char *>(&unit), sizeof unit, block[size_t(i)].bytes, 4,
                                       written))
                block[size_t(i)].size = quint8(written);
        }
    }

    Converter m_encoder{ansiCodePage, nativeUtf16};
    std::array<std::vector<Code>, 256> m_blocks;
};

}  // namespace

QByteArray wideToAnsi(const QString &text)
{
    if (text.isEmpty())
        return {};
    thread_local UnitCodes threadCodes;
    UnitCodes &unitCodes = threadCodes;  // taken once: each use of a thread_local is checked
    // No unit takes more than four bytes.
    QByteArray ansi(text.size() * 4, Qt::Uninitialized);
    char *const begin = ansi.data();
    char *out = begin;
    const auto *p = reinterpret_cast<const char16_t *>(text.utf16());
    const auto *const end = p + text.size();
    while (p < end) {
        const char16_t unit = *p;
        if (unit < 0x80) {
            *out++ = char(unit);
            ++p;
            continue;
        }
        if (!QChar::isSurrogate(unit)) {
            const UnitCodes::Code &code = unitCodes.code(unit);
            if (code.size > 0) {
                std::memcpy(out, code.bytes, 4);
                out += code.size;
                ++p;
                continue;
            }
        } else if (QChar::isHighSurrogate(unit) && end - p >= 2 && QChar::isLowSurrogate(p[1])) {
            size_t written = 0;
            if (unitCodes.encoder().convertWhole(reinterpret_cast<const char *>(p), 2 * sizeof(char16_t), out, 4, written)) {
                out += written;
                p += 2;
                continue;
            }
        }
        // GB18030 encodes every character; only a lone surrogate is refused, and it becomes
        // the code page's default character.
        *out++ = '?';
        ++p;
    }
    ansi.resize(out - begin);
    return ansi;
}

QString ansiToWide(const QByteArray &ansi)
{
    if (ansi.isEmpty())
        return QString();
    thread_local TwoByteCodes threadCodes;
    TwoByteCodes &twoByteCodes = threadCodes;  // taken once: each use of a thread_local is checked
    // No GB18030 sequence gives more UTF-16 units than it has bytes.
    QString wide(ansi.size() + 8, Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(wide.data());
    char16_t *out = begin;
    const auto *p = reinterpret_cast<const uchar *>(ansi.constData());
    const auto *const end = p + ansi.size();
    while (p < end) {
        const uchar byte = *p;
        if (byte < 0x80) {
            *out++ = byte;
            ++p;
            continue;
        }
        const ptrdiff_t left = end - p;
        if (left >= 2 && byte >= 0x81 && byte <= 0xFE && p[1] >= 0x40 && p[1] <= 0xFE) {
            if (const char16_t unit = twoByteCodes.unit(byte, p[1])) {
                *out++ = unit;
                p += 2;
                continue;
            }
        }
        // A four-byte code, or a pair the table holds no unit for: as iconv reads it.
        const size_t length = left >= 4 && p[1] >= 0x30 && p[1] <= 0x39 ? 4 : size_t(std::min<ptrdiff_t>(left, 2));
        size_t written = 0;
        if (length > 1 &&
            twoByteCodes.decoder().convertWhole(reinterpret_cast<const char *>(p), length, reinterpret_cast<char *>(out),
                                 2 * sizeof(char16_t), written)) {
            out += written / sizeof(char16_t);
            p += length;
            continue;
        }
        // A byte iconv refuses is skipped alone, as a whole-text conversion skips it.
        *out++ = byte == 0x80 ? u'\u20AC' : u'\uFFFD';
        ++p;
    }
    wide.resize(out - begin);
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
