/*
 * Reads the records of a workbook stream through a window of bytes that is fetched ahead and
 * replaced when a read falls outside it. BiffRecordReader::next yields each record as a view into
 * that window. withContinues then regathers the record next returned, together with the CONTINUE
 * records after it, as segments of one span. BiffDataReader reads numbers and strings across those
 * segments, so a value cut by a CONTINUE reads as if whole.
 */
#include "exchange/biff_records.h"

#include <algorithm>

#include "exchange/byte_order.h"
#include "exchange/code_page_decoder.h"

namespace {
// The CONTINUE id; withContinues stops at the first following record whose header carries another
// id.
constexpr uint16_t kContinue = 0x003C;
}

// Reuses the held window when it covers the range. Otherwise it asks the stream for at least 8
// KiB, so that the small reads that follow hit the window. It is false when the stream gives back
// fewer bytes than length.
bool BiffRecordReader::hold(qint64 offset, qsizetype length)
{
    if (offset >= m_heldStart && offset + length <= m_heldStart + m_held.size())
        return true;
    constexpr qsizetype readAhead = 8 * 1024;
    const std::optional<QByteArrayView> span = m_stream.span(offset, std::max(length, readAhead));
    m_held = span.value_or(QByteArrayView());
    m_heldStart = offset;
    return m_held.size() >= length;
}

// size comes from 16 bits, so it is at most 65535. False for a negative offset, an unreadable
// header or data running past the stream's end.
bool BiffRecordReader::header(qint64 offset, uint16_t &id, qsizetype &size)
{
    if (offset < 0 || !hold(offset, 4))
        return false;
    const char *head = m_held.data() + (offset - m_heldStart);
    id = readLe16(head);
    size = readLe16(head + 2);
    return offset + 4 + size <= m_stream.size();
}

// m_recordStart is set here because withContinues starts from it, so it must follow next.
bool BiffRecordReader::next(BiffRecord &record)
{
    // Nearly every record lies whole in the span held.
    const qint64 at = m_offset - m_heldStart;
    // Fast path without hold. Example: with bytes 0..8191 held and m_offset 8190, at+4 exceeds the
    // window and the slow path refetches from 8190.
    if (at >= 0 && at + 4 <= m_held.size()) {
        const char *head = m_held.data() + at;
        const qsizetype size = readLe16(head + 2);
        if (at + 4 + size <= m_held.size()) {
            record.id = readLe16(head);
            record.data = QByteArrayView(head + 4, size);
            m_recordStart = m_offset;
            m_offset += 4 + size;
            return true;
        }
    }
    uint16_t id = 0;
    qsizetype size = 0;
    if (!header(m_offset, id, size) || !hold(m_offset, 4 + size))
        return false;
    record.id = id;
    record.data = m_held.sliced(m_offset - m_heldStart + 4, size);
    m_recordStart = m_offset;
    m_offset += 4 + size;
    return true;
}

// Example: a 8224-byte SST followed by a 100-byte CONTINUE gives sizes {8224, 100} and end = start
// + 8232 + 104. One hold of the whole range lets every segment view a single span.
std::vector<QByteArrayView> BiffRecordReader::withContinues()
{
    // Where the current record and its CONTINUE records end, then all of them in one span.
    std::vector<qsizetype> sizes;
    uint16_t id = 0;
    qsizetype size = 0;
    if (!header(m_recordStart, id, size))
        return {};
    sizes.push_back(size);
    qint64 end = m_recordStart + 4 + size;
    while (header(end, id, size) && id == kContinue) {
        sizes.push_back(size);
        end += 4 + size;
    }
    if (!hold(m_recordStart, qsizetype(end - m_recordStart)))
        return {};
    std::vector<QByteArrayView> segments;
    segments.reserve(sizes.size());
    qsizetype at = m_recordStart - m_heldStart;
    for (const qsizetype segment : sizes) {
        segments.push_back(m_held.sliced(at + 4, segment));
        at += 4 + segment;
    }
    // Moves past the CONTINUE records so that next does not return them again. On failure m_offset
    // stays as it was.
    m_offset = end;
    return segments;
}

bool BiffDataReader::nextSegment()
{
    if (m_segment + 1 >= m_segments.size())
        return false;
    ++m_segment;
    m_position = 0;
    return true;
}

// With a null out the bytes are only passed over. On failure the position may already have
// advanced.
bool BiffDataReader::bytes(char *out, qsizetype count)
{
    while (count > 0) {
        if (atSegmentEnd() && !nextSegment())
            return false;
        const QByteArrayView segment = m_segments[m_segment];
        const qsizetype n = std::min(count, segment.size() - m_position);
        if (out) {
            memcpy(out, segment.data() + m_position, size_t(n));
            out += n;
        }
        m_position += n;
        count -= n;
    }
    return true;
}

bool BiffDataReader::slowU8(uint8_t &value)
{
    char b;
    if (!bytes(&b, 1))
        return false;
    value = uint8_t(b);
    return true;
}

bool BiffDataReader::slowU16(uint16_t &value)
{
    char b[2];
    if (!bytes(b, 2))
        return false;
    value = readLe16(b);
    return true;
}

bool BiffDataReader::u32(uint32_t &value)
{
    char b[4];
    if (!bytes(b, 4))
        return false;
    value = readLe32(b);
    return true;
}

// The count is 64-bit so that runs * 4 + phoneticSize cannot overflow.
bool BiffDataReader::skip(uint64_t count)
{
    while (count > 0) {
        if (atSegmentEnd() && !nextSegment())
            return false;
        const qsizetype n = qsizetype(std::min<uint64_t>(count, uint64_t(m_segments[m_segment].size() - m_position)));
        m_position += n;
        count -= uint64_t(n);
    }
    return true;
}

// Without copying, gives the characters of an 8-bit string that lies whole in the current segment.
// It yields nullopt for a wide string or one that crosses segments, with the position unchanged,
// so the caller can fall back to unicodeString.
std::optional<QByteArrayView> BiffDataReader::narrowString(int lengthBytes)
{
    const QByteArrayView segment = m_segments[m_segment];
    const qsizetype start = m_position;
    if (start + lengthBytes + 1 > segment.size())
        return std::nullopt;
    const char *p = segment.data() + start;
    const qsizetype length = lengthBytes == 1 ? uint8_t(p[0]) : readLe16(p);
    const uint8_t options = uint8_t(p[lengthBytes]);
    if (options & 0x01)
        return std::nullopt;
    // Length field, option byte, then 2 bytes of run count if 0x08 and 4 of phonetic size if 0x04.
    // Example: lengthBytes 2 with options 0x08 gives 5.
    const qsizetype header = lengthBytes + 1 + ((options & 0x08) ? 2 : 0) + ((options & 0x04) ? 4 : 0);
    if (start + header + length > segment.size())
        return std::nullopt;
    const uint16_t runs = (options & 0x08) ? readLe16(p + lengthBytes + 1) : 0;
    const uint32_t phoneticSize = (options & 0x04) ? readLe32(p + lengthBytes + 1 + ((options & 0x08) ? 2 : 0)) : 0;
    const size_t segmentIndex = m_segment;
    m_position = start + header + length;
    // Rich-text runs and phonetic data follow, and may run on into the next segment.
    if (!skip(4 * uint64_t(runs) + phoneticSize)) {
        m_segment = segmentIndex;
        m_position = start;
        return std::nullopt;
    }
    return segment.sliced(start + header, length);
}

bool BiffDataReader::unicodeString(int lengthBytes, QString &units)
{
    units.resize(0);  // keeps the room of the last string
    uint16_t length = 0;
    uint8_t options = 0;
    if (lengthBytes == 1) {
        // With a one-byte length, options holds the length until the real option byte is read
        // next.
        if (!u8(options))
            return false;
        length = options;
    } else if (!u16(length)) {
        return false;
    }
    if (!u8(options))
        return false;
    uint16_t runs = 0;
    uint32_t phoneticSize = 0;
    if ((options & 0x08) && !u16(runs))
        return false;
    if ((options & 0x04) && !u32(phoneticSize))
        return false;

    const qsizetype start = units.size();
    units.resize(start + length);
    char16_t *out = reinterpret_cast<char16_t *>(units.data()) + start;
    bool wide = options & 0x01;
    qsizetype done = 0;
    while (done < length) {
        if (atSegmentEnd()) {
            // Characters cut by a CONTINUE go on after a fresh option byte giving their width.
            if (!nextSegment() || !u8(options))
                return false;
            wide = options & 0x01;
        }
        const QByteArrayView segment = m_segments[m_segment];
        const qsizetype available = (segment.size() - m_position) / (wide ? 2 : 1);
        // A wide string with only one byte left in its segment cannot be read and fails here.
        if (available == 0)
            return false;
        const qsizetype n = std::min<qsizetype>(available, length - done);
        const char *p = segment.data() + m_position;
        // One loop per width, so that each compiles to a plain widening or copying loop.
        if (wide) {
            for (qsizetype i = 0; i < n; ++i)
                out[done + i] = readLe16(p + 2 * i);
        } else {
            const auto *bytes = reinterpret_cast<const uint8_t *>(p);
            std::copy(bytes, bytes + n, out + done);
        }
        m_position += n * (wide ? 2 : 1);
        done += n;
    }
    // Rich-text runs and phonetic data come after the characters and are skipped, not returned.
    return skip(uint64_t(runs) * 4 + phoneticSize);
}

// Reads a string with no option byte, up to 65535 bytes, which may span segments, and decodes it
// by the given code page.
bool BiffDataReader::byteString(int lengthBytes, const CodePageDecoder &decoder, QString &text)
{
    uint16_t length = 0;
    if (lengthBytes == 1) {
        uint8_t shortLength = 0;
        if (!u8(shortLength))
            return false;
        length = shortLength;
    } else if (!u16(length)) {
        return false;
    }
    QByteArray raw(length, Qt::Uninitialized);
    if (!bytes(raw.data(), length))
        return false;
    text = decoder.decode(raw);
    return true;
}
