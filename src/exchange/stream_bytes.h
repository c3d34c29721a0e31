#pragma once
// A stream whose bytes need not all be in memory at once: any span of it on request, read
// in pieces from where it lies.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

class StreamBytes {
public:
    virtual ~StreamBytes() = default;
    virtual qint64 size() const = 0;
    // The bytes from offset on: length of them, or fewer at the stream's end. The view lasts
    // until the next call; none when they cannot be read.
    virtual std::optional<QByteArrayView> span(qint64 offset, qsizetype length) = 0;
};

// A stream already in memory, viewed where it lies or kept here.
class MemoryStreamBytes final : public StreamBytes {
public:
    explicit MemoryStreamBytes(QByteArrayView bytes) : m_bytes(bytes) {}
    explicit MemoryStreamBytes(QByteArray &&kept) : m_kept(std::move(kept)), m_bytes(m_kept) {}
    MemoryStreamBytes(const MemoryStreamBytes &) = delete;
    MemoryStreamBytes &operator=(const MemoryStreamBytes &) = delete;

    qint64 size() const override { return m_bytes.size(); }
    std::optional<QByteArrayView> span(qint64 offset, qsizetype length) override
    {
        if (offset < 0 || length < 0 || offset > m_bytes.size())
            return std::nullopt;
        return m_bytes.sliced(qsizetype(offset), std::min<qsizetype>(length, m_bytes.size() - qsizetype(offset)));
    }

private:
    QByteArray m_kept;
    QByteArrayView m_bytes;
};
