// Text taken eight bytes at a time, as the fast readers of entry lines take it: each load gives the eight
// bytes from a position on with the first of them in the lowest byte of the value, on any processor.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ledger::eight_bytes {

constexpr std::uint64_t each_byte(std::uint8_t value) noexcept { return 0x0101010101010101u * value; }

inline std::uint64_t load_eight(const char* bytes) noexcept
{
    std::uint64_t eight;
    std::memcpy(&eight, bytes, 8);
    if constexpr (std::endian::native == std::endian::big)
        eight = __builtin_bswap64(eight);
    return eight;
}

inline void store_eight(char* bytes, std::uint64_t eight) noexcept
{
    if constexpr (std::endian::native == std::endian::big)
        eight = __builtin_bswap64(eight);
    std::memcpy(bytes, &eight, 8);
}

// The number of digits in front of the first other byte (8: all eight are digits). A byte below 0x30 gets
// its top bit from the subtraction, one above 0x39 from the addition (0x3A + 0x46 = 0x80), one of 0x80 or
// more has it already. A carry or borrow runs only upwards from a byte that is no digit, so the lowest
// byte marked is exact.
inline std::size_t leading_digits(std::uint64_t eight) noexcept
{
    std::uint64_t not_digit = ((eight - each_byte(0x30)) | (eight + each_byte(0x46)) | eight) & each_byte(0x80);
    return not_digit == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(not_digit)) / 8;
}

// The value of the first count digits (0 to 8 of them) of eight: the digits move to the top bytes, where the
// zeros below them are leading zeros, and neighbouring digits, pairs, fours are joined.
[[gnu::always_inline]] inline std::uint64_t value_of_digits(std::uint64_t eight, std::size_t count) noexcept
{
    if (count == 0)
        return 0;
    // No borrow of the bytes behind the digits reaches the digits, and those bytes are shifted out.
    std::uint64_t digits = (eight - each_byte('0')) << (8 * (8 - count));
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
    return (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu;
}

// The position of the first byte below 0x21 among the eight (8: none). Of the bytes 0x80 to 0xFF none
// counts; the lowest byte marked is exact, since no borrow comes from the bytes in front of it.
inline std::size_t first_blank_or_control(std::uint64_t eight) noexcept
{
    std::uint64_t marked = (eight - each_byte(0x21)) & ~eight & each_byte(0x80);
    return marked == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(marked)) / 8;
}

// The first count (0 to 8) bytes of eight, the others zero.
constexpr std::uint64_t first_bytes(std::uint64_t eight, std::size_t count) noexcept
{
    return count >= 8 ? eight : eight & ((std::uint64_t{1} << (8 * count)) - 1);
}

inline constexpr std::uint64_t powers_of_ten[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

}  // namespace ledger::eight_bytes
