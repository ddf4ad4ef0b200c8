#pragma once
// Little-endian 32-bit numbers written into and read from a clipboard block's bytes, for the
// block tests that damage a field or check one.

#include <QByteArray>

#include <cstdint>

// Writes value at byte `at` (the four bytes must be there).
inline void PutI32(QByteArray &bytes, qint64 at, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((std::uint32_t(value) >> (8 * i)) & 0xFF);
}

// The number at byte `at`.
inline std::int32_t I32At(const QByteArray &bytes, qint64 at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(bytes[at + i]);
    return std::int32_t(v);
}
