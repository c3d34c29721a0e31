/*
 * Free inline helpers with no state: the read helpers need 2, 4 or 8 readable bytes at p, the
 * append helpers grow a QByteArray, and the write and put helpers overwrite bytes already there,
 * so the caller must size the buffer first.
 */
#pragma once
// Little-endian reading and appending of the integers and doubles that the
// compound file and BIFF records are made of.

#include <QByteArray>

#include <cstdint>
#include <cstring>

inline uint16_t readLe16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    // Each byte is widened before the shift, so the high byte is kept: the bytes 0x34 0x12 give
    // 0x1234.
    return uint16_t(u[0] | (u[1] << 8));
}

inline uint32_t readLe32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return uint32_t(u[0]) | (uint32_t(u[1]) << 8) | (uint32_t(u[2]) << 16) | (uint32_t(u[3]) << 24);
}

inline double readLeDouble(const char *p)
{
    // The low word comes first, and the 64-bit pattern is copied bitwise into the double.
    const uint64_t bits = uint64_t(readLe32(p)) | (uint64_t(readLe32(p + 4)) << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Only the low 16 bits of value are written.
inline void appendLe16(QByteArray &out, uint32_t value)
{
    const char bytes[2] = {char(value & 0xFF), char((value >> 8) & 0xFF)};
    out.append(bytes, 2);
}

inline void appendLe32(QByteArray &out, uint32_t value)
{
    const char bytes[4] = {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                           char((value >> 24) & 0xFF)};
    out.append(bytes, 4);
}

inline void writeLe16(char *p, uint32_t value)
{
    p[0] = char(value & 0xFF);
    p[1] = char((value >> 8) & 0xFF);
}

inline void writeLe32(char *p, uint32_t value)
{
    writeLe16(p, value & 0xFFFF);
    writeLe16(p + 2, value >> 16);
}

inline void putLe16(QByteArray &out, qsizetype at, uint32_t value)
{
    writeLe16(out.data() + at, value);
}

inline void putLe32(QByteArray &out, qsizetype at, uint32_t value)
{
    writeLe32(out.data() + at, value);
}
