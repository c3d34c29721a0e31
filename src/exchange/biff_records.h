#pragma once
// Walks the records of a BIFF workbook stream and reads their fields, including
// strings whose characters run on into CONTINUE records. Every read is checked
// against the record's end: a short record is an error, never an over-read.

#include "exchange/byte_order.h"
#include "exchange/stream_bytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

class CodePageDecoder;

struct BiffRecord {
    uint16_t id = 0;
    QByteArrayView data;
};

// Records are read out of the stream as they are asked for: a record's data lasts until the
// next call, and one reader at a time reads a stream.
class BiffRecordReader {
public:
    explicit BiffRecordReader(StreamBytes &stream, qint64 offset = 0) : m_stream(stream), m_offset(offset) {}

    // The next record; false at the end of the stream, on a record cut short by it, or where
    // the stream cannot be read.
    bool next(BiffRecord &record);
    // The current record's data, then that of the CONTINUE records directly after it, which
    // are consumed.
    std::vector<QByteArrayView> withContinues();

private:
    // Makes m_held hold the length bytes from offset on; false where the stream has fewer.
    bool hold(qint64 offset, qsizetype length);
    // The id and data size of the record at offset.
    bool header(qint64 offset, uint16_t &id, qsizetype &size);

    StreamBytes &m_stream;
    qint64 m_offset;
    qint64 m_recordStart = 0;
    // A span of the stream asked for once and read record by record: most records are small.
    QByteArrayView m_held;
    qint64 m_heldStart = 0;
};

// Reads fields over a record's data and its CONTINUE records, in order.
class BiffDataReader {
public:
    explicit BiffDataReader(QByteArrayView data) : m_segments{data} {}
    explicit BiffDataReader(std::vector<QByteArrayView> segments) : m_segments(std::move(segments)) {}

    // Read in place while the value lies inside the current segment, as nearly all do.
    bool u8(uint8_t &value)
    {
        if (m_position + 1 > m_segments[m_segment].size())
            return slowU8(value);
        value = uint8_t(m_segments[m_segment][m_position++]);
        return true;
    }
    bool u16(uint16_t &value)
    {
        if (m_position + 2 > m_segments[m_segment].size())
            return slowU16(value);
        value = readLe16(m_segments[m_segment].data() + m_position);
        m_position += 2;
        return true;
    }
    bool u32(uint32_t &value);
    bool skip(uint64_t bytes);

    // A BIFF8 string: length of lengthBytes (1 or 2), option byte, characters (8- or
    // 16-bit, the width chosen again at every CONTINUE), then rich-text runs and
    // phonetic data, which are skipped. text's room is used again.
    bool unicodeString(int lengthBytes, QString &text);
    // The same string where its characters are all 8-bit (Latin-1) and lie in one segment, as
    // most do: a view of them, the string read; none, nothing read, for any other.
    std::optional<QByteArrayView> narrowString(int lengthBytes);
    // A BIFF5 string: length of lengthBytes, then bytes in the workbook's code page.
    bool byteString(int lengthBytes, const CodePageDecoder &decoder, QString &text);

private:
    bool bytes(char *out, qsizetype count);
    bool slowU8(uint8_t &value);
    bool slowU16(uint16_t &value);
    bool atSegmentEnd() const { return m_position >= m_segments[m_segment].size(); }
    bool nextSegment();

    std::vector<QByteArrayView> m_segments;
    size_t m_segment = 0;
    qsizetype m_position = 0;
};
