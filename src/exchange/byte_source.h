#pragma once
// Bytes read at any offset: a file's bytes in memory, or an open file read piece by piece.

#include <QByteArrayView>

#include <cstring>

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual qint64 size() const = 0;
    // Exactly count bytes from offset on into out; false when they cannot all be read.
    virtual bool readAt(qint64 offset, char *out, qsizetype count) const = 0;
};

class MemoryBytes final : public ByteSource {
public:
    explicit MemoryBytes(QByteArrayView bytes) : m_bytes(bytes) {}
    qint64 size() const override { return m_bytes.size(); }
    bool readAt(qint64 offset, char *out, qsizetype count) const override
    {
        if (offset < 0 || count < 0 || offset > m_bytes.size() || count > m_bytes.size() - offset)
            return false;
        if (count > 0)
            memcpy(out, m_bytes.data() + offset, size_t(count));
        return true;
    }

private:
    QByteArrayView m_bytes;
};
