#include "books/whole_entry_line.h"

#include "system/fast_paths.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ledger {

#if defined(__SSE2__)

namespace {

// How much of a line is looked at, and the least line that is looked at (one load of 16 within it).
constexpr std::size_t window_size = 64;
constexpr std::size_t least_line = 16;

// What the bytes of the window are, bit i for line[i]; the bits of positions behind the window are clear.
struct window_marks {
    std::uint64_t blank = 0;
    std::uint64_t blank_or_control = 0;  // the bytes up to 0x20: the blank, the other white space, controls
};

// The marks of the 16 bytes from line + at on, or'ed in at their positions. Loads overlap where the window
// is not a multiple of 16 long; a byte marked twice is marked alike.
[[gnu::always_inline]] inline void mark_sixteen(const char* line, std::size_t at, window_marks& marks) noexcept
{
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at));
    const __m128i blank = _mm_cmpeq_epi8(sixteen, _mm_set1_epi8(' '));
    const __m128i up_to_blank = _mm_cmpeq_epi8(_mm_min_epu8(sixteen, _mm_set1_epi8(' ')), sixteen);
    marks.blank |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(blank))) << at;
    marks.blank_or_control |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(up_to_blank)))
                              << at;
}

// The first position from at on (below 64) whose bit is set in bits; 64 or more when none is.
[[gnu::always_inline]] inline std::size_t first_from(std::uint64_t bits, std::size_t at) noexcept
{
    return at + static_cast<std::size_t>(std::countr_zero(bits >> at));
}

constexpr std::uint64_t each_byte(std::uint8_t value) noexcept { return 0x0101010101010101u * value; }

std::uint64_t load_eight(const char* bytes) noexcept
{
    std::uint64_t eight;
    std::memcpy(&eight, bytes, 8);
    return eight;
}

// The bytes of eight that are no digit, each marked by its top bit. A byte below 0x30 gets it from the
// subtraction, one above 0x39 from the addition (0x3A + 0x46 = 0x80), one of 0x80 or more has it already;
// a carry or borrow runs only upwards from a byte that is no digit, so the lowest byte marked is exact.
constexpr std::uint64_t not_digits(std::uint64_t eight) noexcept
{
    return ((eight - each_byte(0x30)) | (eight + each_byte(0x46)) | eight) & each_byte(0x80);
}

// The number of digits at the low end of eight, 0 to 8.
constexpr std::size_t leading_digits(std::uint64_t eight) noexcept
{
    return static_cast<std::size_t>(std::countr_zero(not_digits(eight))) / 8;
}

// The value of eight's digits (subtracted '0', at most eight) that stand in its top bytes, zeros below them:
// neighbouring digits, pairs and fours are joined.
[[gnu::always_inline]] constexpr std::uint64_t value_of_top_digits(std::uint64_t digits) noexcept
{
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
    return (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu;
}

// The value of the first count (0 to 7) bytes of eight, digits: moved to the top, the bytes behind them
// shifted out (a borrow of theirs never reaches the digits below them).
[[gnu::always_inline]] constexpr std::uint64_t value_of_low_digits(std::uint64_t eight, std::size_t count) noexcept
{
    return count == 0 ? 0 : value_of_top_digits((eight - each_byte('0')) << (8 * (8 - count)));
}

constexpr std::uint64_t powers_of_ten[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// Stores the word of length (1 to 15) characters from line + at on, its terminating zero and zeros behind
// it. Sixteen bytes are loaded from the word on, or, where the line ends closer to it, the sixteen that end
// where the line ends, moved down through the stack.
[[gnu::always_inline]] inline void store_word(const char* line, std::size_t size, std::size_t at, std::size_t length,
                                              word& out) noexcept
{
    const __m128i positions = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i kept = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(length)), positions);
    __m128i sixteen;
    if (at + 16 <= size) {
        sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at));
    } else {
        alignas(16) char moved[32] = {};
        _mm_store_si128(reinterpret_cast<__m128i*>(moved), _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + size - 16)));
        sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(moved + (at - (size - 16))));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out.text.data()), _mm_and_si128(sixteen, kept));
    out.length = static_cast<std::uint8_t>(length);
}

constexpr bool may_stand_in_amount(char c) noexcept { return is_digit(c) || c == '.' || c == '+' || c == '-'; }

}  // namespace

bool scan_whole_common_entry(std::string_view line, entry_line& entry, std::size_t& unit_position) noexcept
{
    if constexpr (!fast_paths)
        return false;
    const char* text = line.data();
    const std::size_t size = line.size();
    if (size < least_line)
        return false;
    const std::size_t window = size < window_size ? size : window_size;
    window_marks marks;
    for (std::size_t part = 0; part < window_size; part += 16)
        mark_sixteen(text, part + 16 <= window ? part : window - 16, marks);
    // The amount: a sign, digits in front of the point and behind it, eight bytes loaded from each part.
    // Each position is checked to lie within the window before it is looked at or bits are counted from it.
    const std::size_t amount_at = first_from(~marks.blank, 0);
    if (amount_at >= window)
        return false;
    const bool negative = text[amount_at] == '-';
    const std::size_t digits_at = amount_at + (negative || text[amount_at] == '+' ? 1 : 0);
    if (digits_at + 8 > size)
        return false;
    const std::uint64_t integer_eight = load_eight(text + digits_at);
    const std::size_t integer_digits = leading_digits(integer_eight);
    std::size_t behind = digits_at + integer_digits;
    std::uint64_t decimal_eight = 0;
    std::size_t decimals = 0;
    if (integer_digits == 8 || behind >= window)
        return false;
    if (text[behind] == '.') {
        if (++behind + 8 > size)
            return false;
        decimal_eight = load_eight(text + behind);
        decimals = leading_digits(decimal_eight);
        behind += decimals;
        if (decimals == 8 || behind >= window)
            return false;
    }
    // An e behind the amount begins its exponent.
    if (integer_digits + decimals == 0 || integer_digits + decimals > exact_amount_digits || text[behind] == 'e' ||
        text[behind] == 'E')
        return false;

    // The unit word, the Konto word and the Nummer, each behind blanks only (at least one in front of the
    // Konto word and of the Nummer), the words of bytes above 0x20: any other white space or a control
    // character in front of the Nummer is left to the general reading. The unit word begins with a
    // character that no amount holds, so its text cannot occur earlier in the line.
    const std::size_t unit_at = first_from(~marks.blank, behind);
    if (unit_at >= window || may_stand_in_amount(text[unit_at]))
        return false;
    const std::size_t unit_end = first_from(marks.blank_or_control, unit_at);
    if (unit_end >= window || unit_end == unit_at || unit_end - unit_at >= word_capacity)
        return false;
    const std::size_t konto_at = first_from(~marks.blank, unit_end);
    if (konto_at >= window || konto_at == unit_end)
        return false;
    const std::size_t konto_end = first_from(marks.blank_or_control, konto_at);
    if (konto_end >= window || konto_end == konto_at || konto_end - konto_at >= word_capacity)
        return false;
    const std::size_t nummer_at = first_from(~marks.blank, konto_end);
    if (nummer_at >= window || nummer_at == konto_end)
        return false;
    // The Nummer's digits end where the integer field ends: at a byte that is no digit, or the line's end.
    // Eight bytes are loaded that end where the line ends, at the latest; the zeros shifted in behind the
    // line are no digits.
    const std::size_t nummer_load = nummer_at + 8 <= size ? nummer_at : size - 8;
    const std::uint64_t nummer_eight = load_eight(text + nummer_load) >> (8 * (nummer_at - nummer_load));
    const std::size_t nummer_digits = leading_digits(nummer_eight);
    if (nummer_digits == 0 || nummer_digits == 8)
        return false;

    entry.amount = exact_amount(value_of_low_digits(integer_eight, integer_digits) * powers_of_ten[decimals] +
                                    value_of_low_digits(decimal_eight, decimals),
                                decimals, negative);
    store_word(text, size, unit_at, unit_end - unit_at, entry.unit);
    store_word(text, size, konto_at, konto_end - konto_at, entry.konto);
    entry.nummer = static_cast<std::int32_t>(value_of_low_digits(nummer_eight, nummer_digits));
    unit_position = unit_at;
    return true;
}

#else

bool scan_whole_common_entry(std::string_view, entry_line&, std::size_t&) noexcept
{
    return false;
}

#endif

}  // namespace ledger
