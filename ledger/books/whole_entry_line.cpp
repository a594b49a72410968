#include "books/whole_entry_line.h"

#include "system/fast_paths.h"
#include "text/eight_bytes.h"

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

// The position of the lowest bit set; 64 when none is.
[[gnu::always_inline]] inline std::size_t lowest(std::uint64_t bits) noexcept
{
    return static_cast<std::size_t>(std::countr_zero(bits));
}

using eight_bytes::each_byte;
using eight_bytes::load_eight;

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

// The values of two runs of 0 to 8 digits (subtracted '0') that stand in the top bytes of first and second,
// zeros below them: neighbouring digits, pairs, fours and eights are joined, in both at once.
struct two_values {
    std::uint64_t first;
    std::uint64_t second;
};

[[gnu::always_inline]] inline two_values values_of_two(std::uint64_t first, std::uint64_t second) noexcept
{
    const __m128i digits = _mm_set_epi64x(static_cast<long long>(second), static_cast<long long>(first));
    // Of each two bytes the earlier digit is the lower byte; of each two pairs the earlier is the lower.
    const __m128i earlier = _mm_and_si128(digits, _mm_set1_epi16(0x00FF));
    const __m128i pairs = _mm_add_epi16(_mm_mullo_epi16(earlier, _mm_set1_epi16(10)), _mm_srli_epi16(digits, 8));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));                          // x 100 + 1
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));  // x 10000 + 1
    return {static_cast<std::uint32_t>(_mm_cvtsi128_si32(eights)),
            static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)))};
}

// The first count (0 to 7) bytes of eight, digits, moved to its top bytes and subtracted '0', the bytes
// below them zero. (A borrow of the bytes behind the digits never reaches them, and those are shifted out.)
[[gnu::always_inline]] inline std::uint64_t top_digits(std::uint64_t eight, std::size_t count) noexcept
{
    return ((eight - each_byte('0')) << (8 * (7 - count))) << 8;
}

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
        const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + size - 16));
        _mm_store_si128(reinterpret_cast<__m128i*>(moved), last);
        sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(moved + (at - (size - 16))));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out.text.data()), _mm_and_si128(sixteen, kept));
    out.length = static_cast<std::uint8_t>(length);
}

// A unit word beginning with such a character could also occur within the amount; one beginning with a
// comma or a digit is misread (as "12,50" or "12 50" is), and such lines are left to the general reading.
// (They are the bytes 0x2B to 0x39 but the slash 0x2F: one bit each from the plus sign on.)
constexpr bool may_stand_in_amount(char c) noexcept
{
    const unsigned from_plus = static_cast<unsigned char>(c) - static_cast<unsigned>('+');
    return from_plus < 15 && ((0x7FEFu >> from_plus) & 1) != 0;
}
static_assert(may_stand_in_amount('+') && may_stand_in_amount(',') && may_stand_in_amount('-') &&
              may_stand_in_amount('.') && !may_stand_in_amount('/') && may_stand_in_amount('0') &&
              may_stand_in_amount('9') && !may_stand_in_amount(':') && !may_stand_in_amount('*'));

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
    // The words of the window: runs of bytes above 0x20, each begun where such a byte stands first or behind
    // a byte up to 0x20, and ended by the first such byte behind it. The first four are the amount, the unit
    // word, the Konto word and the Nummer; in front of the Nummer only blanks stand between them (any other
    // white space or a control character there is left to the general reading), and the Nummer begins
    // within the window. Their places are found all at once, each by a count of bits.
    const std::uint64_t up_to_blank = marks.blank_or_control;
    std::uint64_t starts = ~up_to_blank & (up_to_blank << 1 | 1);
    std::uint64_t ends = up_to_blank & ~up_to_blank << 1;
    const std::size_t amount_at = lowest(starts);
    starts &= starts - 1;
    const std::size_t unit_at = lowest(starts);
    starts &= starts - 1;
    const std::size_t konto_at = lowest(starts);
    starts &= starts - 1;
    const std::size_t nummer_at = lowest(starts);
    const std::size_t amount_end = lowest(ends);
    ends &= ends - 1;
    const std::size_t unit_end = lowest(ends);
    ends &= ends - 1;
    const std::size_t konto_end = lowest(ends);
    // The unit word begins with a character that no amount holds, so its text cannot occur earlier.
    if (nummer_at >= window || (up_to_blank & ~marks.blank & ((std::uint64_t{1} << nummer_at) - 1)) != 0 ||
        unit_end - unit_at >= word_capacity || konto_end - konto_at >= word_capacity ||
        may_stand_in_amount(text[unit_at]))
        return false;

    // The amount fills its word: a sign, digits in front of the point and behind it, eight bytes loaded
    // from each part. (So no unit word or exponent follows it at once.)
    const bool negative = text[amount_at] == '-';
    const std::size_t digits_at = amount_at + (negative || text[amount_at] == '+' ? 1 : 0);
    if (digits_at + 8 > size)
        return false;
    const std::uint64_t integer_eight = load_eight(text + digits_at);
    const std::size_t integer_digits = leading_digits(integer_eight);
    std::size_t behind = digits_at + integer_digits;
    std::uint64_t decimal_eight = 0;
    std::size_t decimals = 0;
    if (integer_digits == 8)
        return false;
    if (text[behind] == '.') {
        if (++behind + 8 > size)
            return false;
        decimal_eight = load_eight(text + behind);
        decimals = leading_digits(decimal_eight);
        behind += decimals;
    }
    if (behind != amount_end || decimals == 8 || integer_digits + decimals == 0 ||
        integer_digits + decimals > exact_amount_digits)
        return false;

    // The Nummer's digits end where the integer field ends: at a byte that is no digit, or the line's end.
    // Eight bytes are loaded that end where the line ends, at the latest; the zeros shifted in behind the
    // line are no digits.
    const std::size_t nummer_load = nummer_at + 8 <= size ? nummer_at : size - 8;
    const std::uint64_t nummer_eight = load_eight(text + nummer_load) >> (8 * (nummer_at - nummer_load));
    const std::size_t nummer_digits = leading_digits(nummer_eight);
    if (nummer_digits == 0 || nummer_digits == 8)
        return false;

    // The amount's digits and the Nummer's in one conversion where the amount has at most eight: the
    // integer digits and the decimals side by side, as the amount times 10^decimals. A longer amount is
    // converted as sixteen digits, its integer digits ending the first eight and its decimals beginning the
    // second, so that they spell the amount times 10^8, exact below 10^15: divided by 10^8 it rounds once,
    // as the amount's own digits divided by their power of ten do.
    const std::uint64_t integer_top = top_digits(integer_eight, integer_digits);
    const std::uint64_t nummer_top = top_digits(nummer_eight, nummer_digits);
    if (integer_digits + decimals <= 8) {
        const std::uint64_t amount_top = integer_top >> (8 * decimals) | top_digits(decimal_eight, decimals);
        const two_values values = values_of_two(amount_top, nummer_top);
        entry.amount = exact_amount(values.first, decimals, negative);
        entry.nummer = static_cast<std::int32_t>(values.second);
    } else {
        const std::uint64_t decimal_low = (decimal_eight - each_byte('0')) & ((std::uint64_t{1} << (8 * decimals)) - 1);
        const two_values amount = values_of_two(integer_top, decimal_low);
        entry.amount = exact_amount(amount.first * 100000000 + amount.second, 8, negative);
        entry.nummer = static_cast<std::int32_t>(values_of_two(nummer_top, 0).first);
    }
    store_word(text, size, unit_at, unit_end - unit_at, entry.unit);
    store_word(text, size, konto_at, konto_end - konto_at, entry.konto);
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
