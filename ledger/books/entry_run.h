// The common entry lines of an account file taken many in a row, straight from the reader's buffer: the
// loop that balances a long account file spends its time here.
//
// A line is taken here only where it lies whole in the text at hand and is common in a narrow sense: it
// ends within 64 bytes of its start; blanks stand in front of its amount; the amount is an optional sign,
// then at most seven digits in front of a point and at most seven behind it (or no point), at least one
// digit in all; a blank follows it, then blanks and a unit word of one to seven characters that a blank
// ends and whose first character cannot stand within an amount. Such a line gives what read_entry_amount
// gives for it: the same side, amount and unit word. Every other line ends the run where it stands, and the
// caller reads it by read_entry_amount, which stays the definition; so do lines too near the end of the
// text at hand. The fuzz target entry_line holds both ways of looking at a line (16 bytes at a time, and 32
// where the processor has AVX2) to read_entry_line's results, file by file. Without SSE2, and in a build
// with BOOKS_NO_FAST_PATHS, no line is taken here.
//
// Each line is looked at in one window of 64 bytes from its start: its line feeds, blanks and digits each
// in one mask of 64 bits, from which every position of the line follows by counting bits, without another
// look at the text in between.
//
// Most lines of the books are written by one program in one layout, so that a long account file holds
// mostly lines of two shapes, one for each side (line_shapes). take_common_entry_lines learns them from the
// lines it takes apart and takes each line that fits one by comparing it with the shape at known places,
// rows of such lines first read to their cents and then handed on. The tests of account_read_test.cpp and
// the fuzz target hold these lines to read_entry_line's results as well.
#pragma once

#include "books/account_read.h"
#include "system/fast_paths.h"
#include "text/eight_bytes.h"
#include "text/field_scan.h"
#include "text/text_stream.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LEDGER_ENTRY_RUN_AVX2 1
#endif

namespace ledger {

#if defined(__SSE2__)
namespace entry_run {

using namespace eight_bytes;

inline constexpr std::size_t window = 64;

// Bit i of each mask for byte i of a window.
struct window_masks {
    std::uint64_t line_feeds;
    std::uint64_t blanks;
    std::uint64_t digits;
};

[[gnu::always_inline]] inline window_masks masks_by_sixteen(const char* text) noexcept
{
    __m128i parts[4];
    for (int i = 0; i < 4; ++i)
        parts[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16 * i));
    auto mask = [&parts](auto bytes_of) {
        std::uint64_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(bytes_of(parts[i]))))
                    << (16 * i);
        return bits;
    };
    return {mask([](__m128i sixteen) { return _mm_cmpeq_epi8(sixteen, _mm_set1_epi8('\n')); }),
            mask([](__m128i sixteen) { return _mm_cmpeq_epi8(sixteen, _mm_set1_epi8(' ')); }),
            mask([](__m128i sixteen) {
                const __m128i above_zero = _mm_sub_epi8(sixteen, _mm_set1_epi8('0'));
                return _mm_cmpeq_epi8(_mm_min_epu8(above_zero, _mm_set1_epi8(9)), above_zero);
            })};
}

#if defined(LEDGER_ENTRY_RUN_AVX2)
#define LEDGER_AVX2_TARGET gnu::target("avx2,bmi,bmi2")
// A lambda's own code is compiled for the default target unless it says otherwise.
#define LEDGER_AVX2_LAMBDA __attribute__((target("avx2,bmi,bmi2")))

[[gnu::always_inline, LEDGER_AVX2_TARGET]] inline std::uint64_t mask_of_two(__m256i low, __m256i high) noexcept
{
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(low))) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high))) << 32;
}

[[gnu::always_inline, LEDGER_AVX2_TARGET]] inline __m256i digits_of(__m256i bytes) noexcept
{
    const __m256i above_zero = _mm256_sub_epi8(bytes, _mm256_set1_epi8('0'));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(above_zero, _mm256_set1_epi8(9)), above_zero);
}

[[gnu::always_inline, LEDGER_AVX2_TARGET]] inline window_masks masks_by_thirty_two(const char* text) noexcept
{
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + 32));
    const __m256i line_feed = _mm256_set1_epi8('\n');
    const __m256i blank = _mm256_set1_epi8(' ');
    return {mask_of_two(_mm256_cmpeq_epi8(low, line_feed), _mm256_cmpeq_epi8(high, line_feed)),
            mask_of_two(_mm256_cmpeq_epi8(low, blank), _mm256_cmpeq_epi8(high, blank)),
            mask_of_two(digits_of(low), digits_of(high))};
}
#endif

// A digit, a point or a sign: the bytes from '+' (0x2B) to '9' (0x39) but ',' and '/'.
constexpr bool may_stand_in_amount(char c) noexcept
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 64 && (((std::uint64_t{0x7FED} << '+') >> byte) & 1) != 0;
}

// What a common line gives.
struct common_line {
    entry_side side;
    double amount;
    short_word unit;
    std::size_t length;    // its bytes, the line feed included
    std::size_t unit_end;  // where the blank behind the unit word stands
    // How the amount was spelled: where its point stands (window where it has none), the digits behind
    // the point, and whether it began with a minus sign.
    std::size_t point_at;
    std::size_t decimals;
    bool negative;
};

// The same with the Konto word and the Nummer behind the unit word.
struct whole_common_line : common_line {
    word konto;
    std::int32_t nummer;
    std::size_t konto_at;    // where the Konto word begins
    std::size_t nummer_end;  // the byte behind the Nummer's last digit
};

// Takes apart the line at text, whose window of 64 bytes is loaded and gave masks; room is how many bytes of
// text at hand begin at text. Gives false where the line is not taken here.
[[gnu::always_inline]] inline bool take_apart(const char* text, std::size_t room, const window_masks& masks,
                                              std::int16_t haben_column, common_line& out) noexcept
{
    const std::size_t line_feed_at = static_cast<std::size_t>(std::countr_zero(masks.line_feeds));
    if (line_feed_at >= window || line_feed_at >= room)
        return false;
    // The first byte that is no blank lies at the line feed at the latest, and nothing from there up to the
    // blank behind the amount is a line feed: every position up to the unit word's end lies within the line.
    const std::uint64_t not_blank = ~masks.blanks;
    const std::uint64_t not_digit = ~masks.digits;
    std::size_t digits_at = static_cast<std::size_t>(std::countr_zero(not_blank));
    bool negative = false;
    if (((masks.digits >> digits_at) & 1) == 0) {
        const char sign = text[digits_at];
        if (sign != '-' && sign != '+')
            return false;
        negative = sign == '-';
        ++digits_at;
    }
    const std::size_t integer_digits = static_cast<std::size_t>(std::countr_zero(not_digit >> digits_at));
    std::size_t behind = digits_at + integer_digits;
    std::size_t decimals = 0;
    std::size_t point_at = window;
    if (integer_digits >= 8)
        return false;
    if (text[behind] == '.') {
        point_at = behind;
        // The point is no line feed, so a byte of the line follows it.
        decimals = static_cast<std::size_t>(std::countr_zero(not_digit >> (behind + 1)));
        behind += 1 + decimals;
    }
    // A blank behind the amount: no exponent, and the unit word stands apart from it.
    if (decimals >= 8 || integer_digits + decimals == 0 || ((masks.blanks >> behind) & 1) == 0)
        return false;
    const std::size_t unit_at = behind + static_cast<std::size_t>(std::countr_zero(not_blank >> behind));
    if (unit_at > window - 8 || may_stand_in_amount(text[unit_at]))
        return false;
    // The unit word ends at its first byte below 0x21, which must be a blank.
    const std::uint64_t eight = load_eight(text + unit_at);
    const std::size_t length = first_blank_or_control(eight);
    if (length == 0 || length == 8 || ((masks.blanks >> (unit_at + length)) & 1) == 0)
        return false;
    // The digits in front of the point and behind it as one run where they are eight or fewer: the bytes
    // from the point on are taken from one byte further on. (The amount ends two bytes in front of the unit
    // word at the latest, so both loads lie within the window.)
    const std::size_t all_digits = integer_digits + decimals;
    const std::uint64_t in_front = load_eight(text + digits_at);
    std::uint64_t digits;
    if (all_digits <= 8) {
        const std::uint64_t front_mask = first_bytes(~std::uint64_t{0}, integer_digits);
        digits = value_of_digits((in_front & front_mask) | (load_eight(text + digits_at + 1) & ~front_mask), all_digits);
    } else {
        digits = value_of_digits(in_front, integer_digits) * powers_of_ten[decimals] +
                 value_of_digits(load_eight(text + behind - decimals), decimals);
    }
    out.side = side_of_unit_at(unit_at, haben_column);
    out.amount = exact_amount(digits, decimals, negative);
    out.unit = first_bytes(eight, length);
    out.length = line_feed_at + 1;
    out.unit_end = unit_at + length;
    out.point_at = point_at;
    out.decimals = decimals;
    out.negative = negative;
    return true;
}

// The same, where blanks, a Konto word of one to 15 characters that a blank ends, blanks and a Nummer of one
// to seven digits follow the unit word, and the unit word does not begin with a comma (a line such as
// "12,50 DM" is left to the general reading, which tells what is wrong with it). out then holds what
// "%lf %s %s %ld" stores from the line.
[[gnu::always_inline]] inline bool take_apart(const char* text, std::size_t room, const window_masks& masks,
                                              std::int16_t haben_column, whole_common_line& out) noexcept
{
    if (!take_apart(text, room, masks, haben_column, static_cast<common_line&>(out)) || (out.unit & 0xFF) == ',')
        return false;
    // Behind the blank that ends the unit word: every position up to the blank behind the Konto word lies
    // within the line, since a line feed would end the word first.
    const std::uint64_t not_blank = ~masks.blanks;
    const std::size_t konto_at = out.unit_end + static_cast<std::size_t>(std::countr_zero(not_blank >> out.unit_end));
    if (konto_at > window - 16)
        return false;
    const std::uint64_t first = load_eight(text + konto_at);
    const std::uint64_t second = load_eight(text + konto_at + 8);
    std::size_t length = first_blank_or_control(first);
    if (length == 8)
        length += first_blank_or_control(second);
    if (length == 0 || length == 16 || ((masks.blanks >> (konto_at + length)) & 1) == 0)
        return false;
    const std::size_t konto_end = konto_at + length;
    const std::size_t nummer_at = konto_end + static_cast<std::size_t>(std::countr_zero(not_blank >> konto_end));
    if (nummer_at > window - 8)
        return false;
    const std::size_t digits = static_cast<std::size_t>(std::countr_zero(~masks.digits >> nummer_at));
    if (digits == 0 || digits >= 8)
        return false;
    out.konto = word{};
    store_eight(out.konto.text.data(), first_bytes(first, length));
    store_eight(out.konto.text.data() + 8, length > 8 ? first_bytes(second, length - 8) : 0);
    out.konto.length = static_cast<std::uint8_t>(length);
    out.nummer = static_cast<std::int32_t>(value_of_digits(load_eight(text + nummer_at), digits));
    out.konto_at = konto_at;
    out.nummer_end = nummer_at + digits;
    return true;
}

// The shape of a common line as the books' own lines have it: an amount in cents right-aligned in its
// column (blanks, one to seven digits, a point and two digits), then blanks and the unit word at fixed
// places, nothing but blanks up to the window's 32nd byte, the line's only line feed behind it, and the
// line's length. A long account file holds mostly lines of two shapes, one for each side, alike in length
// and unit word. A line of a shape met before is taken by comparing it with the shape, every position in
// it known beforehand, and reading its digits; no position waits for another. A shape is learnt only from
// a line that take_apart took, and a line fits it only where take_apart would take it alike: with the
// same side, amount and unit word.
//
// The two shapes of a run lie side by side, each field by the shape's index (0 for debit, 1 for credit),
// so that the loop finds a field of the shape that a line picks in one load.
struct line_shapes {
    std::uint64_t before_point[2];   // bits [0, point): blanks, then digits
    std::uint64_t must_be_blank[2];  // bits [0, point - 7) (at most seven digits) and those behind the unit
                                     // word up to the window's 32nd byte
    std::uint64_t must_be_digit[2];  // bit point - 1 (at least one digit) and the two decimals' bits
    // The eight bytes from the point on as the shape has them, and which of them count: all up to the blank
    // behind the unit word but the two decimals.
    std::uint64_t tail[2];
    std::uint64_t tail_care[2];
    std::uint64_t line_feed_at[2];  // the line's only line feed
    std::uint64_t point_at[2];
    std::uint64_t side_bit[2];  // a credit's cents get bit 63 in a row of fitting lines
    std::size_t length[2];
    short_word unit[2];
    entry_side side[2];
    bool learnt[2];
};

// Shapes that no line fits: no window's first line feed stands behind its end.
inline constexpr line_shapes no_shapes{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {65, 65}, {8, 8}, {0, std::uint64_t{1} << 63},
                                       {1, 1}, {0, 0}, {entry_side::debit, entry_side::credit}, {false, false}};

inline constexpr std::size_t shape_tail = 8;
// A fitting line holds nothing the shape does not know within the window's first 32 bytes: their blanks
// and digits and the line feeds of the other 32 are all it needs of the window's masks.
inline constexpr std::size_t shape_front = 32;

constexpr std::uint64_t bits_below(std::size_t count) noexcept
{
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// Learns the line at text, which take_apart took as line, as the shape of its side, where it has one of
// the kind above; gives the shape's index, or 2 where it has none.
inline std::size_t learn_shape(const char* text, const common_line& line, const window_masks& masks,
                               line_shapes& out) noexcept
{
    const std::size_t point = line.point_at;
    const std::size_t behind_unit = line.unit_end + 1;
    const std::uint64_t blanks_to_front = bits_below(shape_front) & ~bits_below(behind_unit);
    if (line.negative || line.decimals != 2 || point < 8 || point + 3 > shape_front || line.unit_end - point >= shape_tail ||
        line.length <= shape_front || (masks.blanks & blanks_to_front) != blanks_to_front)
        return 2;
    const std::size_t k = line.side == entry_side::credit ? 1 : 0;
    const std::uint64_t decimals = std::uint64_t{0xFFFF} << 8;
    out.tail_care[k] = first_bytes(~std::uint64_t{0}, line.unit_end - point + 1) & ~decimals;
    out.tail[k] = load_eight(text + point) & out.tail_care[k];
    out.before_point[k] = bits_below(point);
    out.must_be_blank[k] = bits_below(point - 7) | blanks_to_front;
    out.must_be_digit[k] = std::uint64_t{1} << (point - 1) | std::uint64_t{3} << (point + 1);
    out.line_feed_at[k] = line.length - 1;
    out.point_at[k] = point;
    out.side_bit[k] = k == 1 ? std::uint64_t{1} << 63 : 0;
    out.length[k] = line.length;
    out.unit[k] = line.unit;
    out.side[k] = line.side;
    out.learnt[k] = true;
    return k;
}

// Whether the line at text has the shape k, where masks hold the blanks and digits of the window's first 32
// bytes and the line feeds of the other 32 (none can stand among the first 32 of a fitting line).
[[gnu::always_inline]] inline bool fits(const line_shapes& shapes, std::size_t k, const char* text,
                                        const window_masks& masks) noexcept
{
    const std::uint64_t front_blanks = masks.blanks & shapes.before_point[k];
    const std::uint64_t misfit =
        (static_cast<std::uint64_t>(std::countr_zero(masks.line_feeds)) ^ shapes.line_feed_at[k]) |
        (shapes.before_point[k] & ~(masks.blanks | masks.digits)) | (front_blanks & (front_blanks + 1)) |
        (shapes.must_be_digit[k] & ~masks.digits) | (shapes.must_be_blank[k] & ~masks.blanks) |
        ((load_eight(text + shapes.point_at[k]) ^ shapes.tail[k]) & shapes.tail_care[k]);
    return misfit == 0;
}

// The amount in cents of a line that fits a shape whose point stands at point, eight bytes at a time: the
// six bytes in front of the point and the two behind it as eight digits, a blank in front of the digits
// counting as a leading zero (its low four bits are zero, a digit's are its value), and the seventh byte
// in front of the point as the digit of 10^8.
[[gnu::always_inline]] inline std::uint64_t cents_by_eight(std::size_t point, const char* text) noexcept
{
    const std::uint64_t in_front = first_bytes(~std::uint64_t{0}, 6);
    std::uint64_t digits =
        ((load_eight(text + point - 6) & in_front) | (load_eight(text + point - 5) & ~in_front)) & each_byte(0x0F);
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
    digits = (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu;
    return digits + static_cast<std::uint64_t>(static_cast<unsigned char>(text[point - 7]) & 0x0F) * 100000000;
}

// The amount of cents as read_entry_line reads it.
inline double amount_of_cents(std::uint64_t cents) noexcept { return exact_amount(cents, 2, false); }

// The same for a row of lines read to their cents (each below 2^30 in the low bits, the side bit in bit 63),
// two at a time: the same division of the same integers, rounded once each.
inline void amounts_of_cents(const std::uint64_t* read, std::size_t count, double* amounts) noexcept
{
    static_assert(exact_amount_digits > 0);
    std::size_t i = 0;
    const __m128d hundred = _mm_set1_pd(100.0);
    for (; i + 2 <= count; i += 2) {
        const __m128i two = _mm_loadu_si128(reinterpret_cast<const __m128i*>(read + i));
        const __m128d cents = _mm_cvtepi32_pd(_mm_shuffle_epi32(two, _MM_SHUFFLE(2, 0, 2, 0)));
        _mm_storeu_pd(amounts + i, _mm_div_pd(cents, hundred));
    }
    for (; i < count; ++i)
        amounts[i] = amount_of_cents(read[i] & ~(std::uint64_t{1} << 63));
}

// How a run looks at its lines 16 bytes at a time: a window's masks, those a fitting line needs, and a
// fitting line's amount in cents.
struct look_by_sixteen {
    [[gnu::always_inline]] window_masks masks(const char* text) const noexcept { return masks_by_sixteen(text); }
    [[gnu::always_inline]] window_masks front_masks(const char* text) const noexcept
    {
        window_masks all = masks_by_sixteen(text);
        all.line_feeds &= ~bits_below(shape_front);
        all.blanks &= bits_below(shape_front);
        all.digits &= bits_below(shape_front);
        return all;
    }
    [[gnu::always_inline]] std::uint64_t cents(std::size_t point, const char* text) const noexcept
    {
        return cents_by_eight(point, text);
    }
};

#if defined(LEDGER_ENTRY_RUN_AVX2)
// The same 32 bytes at a time, with the bytes it compares with at hand. (Not always_inline: the loops that
// call them are compiled for the default target until they are inlined into a function compiled for AVX2,
// where these are inlined in turn.)
struct look_by_thirty_two {
    __m256i line_feed;
    __m256i blank;
    __m256i zero;
    __m256i nine;

    [[LEDGER_AVX2_TARGET]] look_by_thirty_two() noexcept
        : line_feed(_mm256_set1_epi8('\n')), blank(_mm256_set1_epi8(' ')), zero(_mm256_set1_epi8('0')),
          nine(_mm256_set1_epi8(9))
    {
    }
    [[LEDGER_AVX2_TARGET]] window_masks masks(const char* text) const noexcept { return masks_by_thirty_two(text); }
    [[LEDGER_AVX2_TARGET]] window_masks front_masks(const char* text) const noexcept
    {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + 32));
        const __m256i above_zero = _mm256_sub_epi8(low, zero);
        return {static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, line_feed))))
                    << 32,
                static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, blank))),
                static_cast<std::uint32_t>(
                    _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(above_zero, nine), above_zero)))};
    }
    // The 16 bytes from the eighth in front of the point (the seven places of the integer digits, the
    // point, the decimals) as digits, a blank counting as a leading zero: the nine of them moved into the
    // last nine of 16 lanes, then joined in pairs, fours and eights.
    [[LEDGER_AVX2_TARGET]] std::uint64_t cents(std::size_t point, const char* text) const noexcept
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + point - 8));
        const __m128i values = _mm_and_si128(bytes, _mm_set1_epi8(0x0F));
        const __m128i digits = _mm_shuffle_epi8(values, _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, 1, 2, 3, 4, 5, 6, 7, 9, 10));
        const __m128i pairs = _mm_maddubs_epi16(digits, _mm_setr_epi8(10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1));
        const __m128i fours = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
        const __m128i eights = _mm_madd_epi16(_mm_packus_epi32(fours, fours),
                                              _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
        const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
        return (both & 0xFFFFFFFFu) * 100000000 + (both >> 32);
    }
};
#endif

// A taker of lines may have a way for the lines that fit a shape: take_cents(amount, credit_bit) for each,
// credit_bit being bit 63 for a credit and 0 for a debit (a bit rather than a side: the sides come in no
// order a processor could guess, so nothing should branch on them), take_cents_row(amounts, read, count)
// for a row of them (amounts[i] the amount of line i, read[i] its credit bit beside its cents), and
// take_unit_lines(unit, count) for each row of them of one unit word, after the row; all others are
// handed to it one by one as take(side, amount, unit).
template <class Take>
concept takes_cents = requires(Take& take, double amount, std::uint64_t bit, short_word unit, std::size_t count,
                               const double* amounts, const std::uint64_t* read) {
    take.take_cents(amount, bit);
    take.take_cents_row(amounts, read, count);
    take.take_unit_lines(unit, count);
};

// The most lines of a row that take_lines_of_two_shapes reads before it hands them on.
inline constexpr std::size_t row_lines = 64;

// Takes the lines from text on, up to last_start, as long as each fits one of the two shapes, which are
// alike in length and unit word; gives where it stopped. The lines are read first, up to 64 at a time,
// each to its cents and side, and then handed on: the reading of a line waits for no amount's division,
// and the divisions of a row of lines wait for no reading.
template <class Look, class Take>
[[gnu::always_inline]] inline const char* take_lines_of_two_shapes(const Look& look, const line_shapes& shapes,
                                                                    std::size_t debit_point, const char* text,
                                                                    const char* last_start, Take& take) noexcept
{
    const std::size_t learnt = shapes.learnt[0] ? 0 : 1;
    const std::size_t length = shapes.length[learnt];
    const short_word unit = shapes.unit[learnt];
    const char* const from = text;
    constexpr std::size_t row = row_lines;
    std::uint64_t read[row];  // each line's cents, with its shape's side bit
    double amounts[row];
    auto hand_on = [&](std::size_t lines) {
        amounts_of_cents(read, lines, amounts);
        if constexpr (takes_cents<Take>) {
            take.take_cents_row(amounts, read, lines);
        } else {
            for (std::size_t i = 0; i < lines; ++i)
                take((read[i] >> 63) != 0 ? entry_side::credit : entry_side::debit, amounts[i], unit);
        }
    };
    for (;;) {
        // As many lines as the text at hand holds, up to a row: whether each is one more is asked of the
        // count alone.
        const std::size_t lines = std::min(row, static_cast<std::size_t>(last_start - text) / length + 1);
        std::size_t count = 0;
        for (; count < lines; ++count, text += length) {
            const std::size_t k = text[debit_point] != '.';
            if (!fits(shapes, k, text, look.front_masks(text)))
                break;
            read[count] = look.cents(shapes.point_at[k], text) | shapes.side_bit[k];
        }
        hand_on(count);
        if (count < row || text > last_start)
            break;
    }
    if constexpr (takes_cents<Take>) {
        if (text != from)
            take.take_unit_lines(unit, static_cast<std::size_t>(text - from) / length);
    }
    return text;
}

// Takes the common lines from the reader's next byte on, as many as come in a row, looking at each window as
// look does, and hands them to take; a line that fits a shape learnt in the run is taken by it. The reader
// stands behind the lines taken, and last.unit holds the last one's unit word. Gives whether it took any. (A window reaches behind the text at hand only into the zeros of
// its last block, where no line feed ends a line: a line that does not end within the text fits no shape,
// and take_apart does not take it.)
template <class Look, class Take>
[[gnu::always_inline]] inline bool take_lines_by_shape(text_reader& file, std::int16_t haben_column, const Look& look,
                                                       common_line& last, Take& take) noexcept
{
    const std::size_t end = end_of_sealed_text(file);
    if (file.next + window > end)
        return false;
    const char* const buffer = file.buffer.data();
    const char* const first = buffer + file.next;
    const char* const last_start = buffer + (end - window);
    const char* text = first;
    line_shapes shapes = no_shapes;
    // A point where the debit shape has one picks the debit shape, and any other byte the credit shape.
    std::size_t debit_point = no_shapes.point_at[0];
    bool alike = false;
    short_word last_unit = 0;
    while (text <= last_start) {
        if (alike) {
            const char* const from = text;
            text = take_lines_of_two_shapes(look, shapes, debit_point, text, last_start, take);
            if (text != from)
                last_unit = shapes.unit[shapes.learnt[0] ? 0 : 1];
            if (text > last_start)
                break;
        } else {
            const std::size_t k = text[debit_point] != '.';
            if (fits(shapes, k, text, look.front_masks(text))) {
                const double amount = amount_of_cents(look.cents(shapes.point_at[k], text));
                if constexpr (takes_cents<Take>) {
                    take.take_cents(amount, shapes.side_bit[k]);
                    take.take_unit_lines(shapes.unit[k], 1);
                } else {
                    take(shapes.side[k], amount, shapes.unit[k]);
                }
                last_unit = shapes.unit[k];
                text += shapes.length[k];
                continue;
            }
        }
        const window_masks masks = look.masks(text);
        if (!take_apart(text, file.limit - static_cast<std::size_t>(text - buffer), masks, haben_column, last))
            break;
        take(last.side, last.amount, last.unit);
        last_unit = last.unit;
        if (learn_shape(text, last, masks, shapes) == 0)
            debit_point = shapes.point_at[0];
        alike = !shapes.learnt[0] || !shapes.learnt[1] ||
                (shapes.length[0] == shapes.length[1] && shapes.unit[0] == shapes.unit[1]);
        text += last.length;
    }
    file.next = static_cast<std::size_t>(text - buffer);
    last.unit = last_unit;
    return text != first;
}

// The rest of a whole common line's shape, behind the front that line_shapes knows: the Konto word of one
// to eight characters at a fixed place behind blanks, the Nummer right-aligned in its column (blanks, then
// one to seven digits, up to a fixed end) and the bytes behind it up to the line feed as the shape has
// them, all within the window's last 32 bytes: buchen writes the Konto word and the Nummer in columns. A
// line fits it only where take_apart would take it alike: the same Konto word's place and length, the same
// Nummer. The fields lie side by side as those of line_shapes.
struct konto_shapes {
    std::uint64_t must_be_blank[2];  // bits [max(32, unit_end + 1), konto_at), konto_end, and nummer_end - 8
                                     // where it lies in the Nummer's column (at most seven digits)
    std::uint64_t nummer_column[2];  // bits [konto_end, nummer_end): blanks, then digits
    std::uint64_t column_first[2];   // bit konto_end
    std::uint64_t last_digit[2];     // bit nummer_end - 1
    std::uint64_t konto_care[2];     // the Konto word's bytes among the eight from konto_at
    std::uint64_t nummer_care[2];    // the column's bytes among the eight in front of nummer_end
    // The eight bytes from nummer_end as the shape has them, and which of them count: up to the line feed.
    std::uint64_t tail[2];
    std::uint64_t tail_care[2];
    std::size_t konto_at[2];
    std::size_t nummer_end[2];
    std::uint8_t konto_length[2];
};

// The shapes of a run of whole common lines: both parts of each.
struct whole_shapes {
    line_shapes front;
    konto_shapes back;
};

// Learns the line at text, which take_apart took as line, as the whole shape of its side, where both
// parts of it are of the kinds above; gives the shape's index, or 2 where it has none (and out is as it
// was).
inline std::size_t learn_whole_shape(const char* text, const whole_common_line& line, const window_masks& masks,
                                     whole_shapes& out) noexcept
{
    const std::size_t konto_at = line.konto_at;
    const std::size_t konto_end = konto_at + line.konto.length;
    const std::size_t nummer_end = line.nummer_end;
    if (konto_at < shape_front || line.konto.length > 8 || nummer_end + shape_tail > window ||
        line.length - nummer_end > shape_tail)
        return 2;
    line_shapes front = out.front;
    const std::size_t k = learn_shape(text, line, masks, front);
    if (k == 2)
        return 2;
    out.front = front;
    konto_shapes& back = out.back;
    const std::size_t blanks_from = std::max(shape_front, line.unit_end + 1);
    back.must_be_blank[k] = (bits_below(konto_at) & ~bits_below(blanks_from)) | std::uint64_t{1} << konto_end |
                            (nummer_end >= konto_end + 8 ? std::uint64_t{1} << (nummer_end - 8) : 0);
    back.nummer_column[k] = bits_below(nummer_end) & ~bits_below(konto_end);
    back.column_first[k] = std::uint64_t{1} << konto_end;
    back.last_digit[k] = std::uint64_t{1} << (nummer_end - 1);
    back.konto_care[k] = first_bytes(~std::uint64_t{0}, line.konto.length);
    back.nummer_care[k] =
        nummer_end >= konto_end + 8 ? ~std::uint64_t{0} : ~first_bytes(~std::uint64_t{0}, konto_end + 8 - nummer_end);
    back.tail_care[k] = first_bytes(~std::uint64_t{0}, line.length - nummer_end);
    back.tail[k] = load_eight(text + nummer_end) & back.tail_care[k];
    back.konto_at[k] = konto_at;
    back.nummer_end[k] = nummer_end;
    back.konto_length[k] = line.konto.length;
    return k;
}

// Whether the line at text, which fits the front of the shape k, fits its rest, where masks hold the
// blanks and digits of the whole window.
[[gnu::always_inline]] inline bool fits_back(const konto_shapes& shapes, std::size_t k, const char* text,
                                             const window_masks& masks) noexcept
{
    const std::uint64_t column_blanks = masks.blanks & shapes.nummer_column[k];
    // The Konto word's bytes, the others set: none of them below 0x21 (exact, as no borrow comes from
    // bytes that are not below it).
    const std::uint64_t konto = load_eight(text + shapes.konto_at[k]) | ~shapes.konto_care[k];
    const std::uint64_t misfit =
        (shapes.must_be_blank[k] & ~masks.blanks) | (shapes.nummer_column[k] & ~(masks.blanks | masks.digits)) |
        (column_blanks & (column_blanks + shapes.column_first[k])) | (shapes.last_digit[k] & ~masks.digits) |
        ((konto - each_byte(0x21)) & ~konto & each_byte(0x80)) |
        ((load_eight(text + shapes.nummer_end[k]) ^ shapes.tail[k]) & shapes.tail_care[k]);
    return misfit == 0;
}

// The Nummer of a line that fits the shape k: the eight bytes in front of its end, a blank counting as a
// leading zero and the bytes in front of the column as none.
[[gnu::always_inline]] inline std::int32_t nummer_of(const konto_shapes& shapes, std::size_t k, const char* text) noexcept
{
    std::uint64_t digits = load_eight(text + shapes.nummer_end[k] - 8) & shapes.nummer_care[k] & each_byte(0x0F);
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
    return static_cast<std::int32_t>((digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu);
}

// Takes the whole common lines from the reader's next byte on, as many as come in a row, looking at each
// window as look does, and hands each to take(const whole_common_line&); a line that fits a whole shape
// learnt in the run is taken by it. Gives how many it took; the reader stands behind them.
template <class Look, class Take>
[[gnu::always_inline]] inline std::size_t take_whole_lines_by_shape(text_reader& file, std::int16_t haben_column,
                                                                   const Look& look, Take& take) noexcept
{
    // The room behind the text at hand holds zeros up to the end of its block: every window lies within
    // what was written, and a line that does not end within the text fits no shape.
    const std::size_t end = end_of_sealed_text(file);
    if (file.next + window > end)
        return 0;
    const char* const buffer = file.buffer.data();
    const char* const last_start = buffer + (end - window);
    const char* text = buffer + file.next;
    whole_shapes shapes{no_shapes, {}};
    std::size_t debit_point = no_shapes.point_at[0];
    whole_common_line line{};
    std::size_t taken = 0;
    for (; text <= last_start; ++taken) {
        const window_masks masks = look.masks(text);
        const std::size_t k = text[debit_point] != '.';
        if (fits(shapes.front, k, text, masks) && fits_back(shapes.back, k, text, masks)) {
            const std::size_t konto_at = shapes.back.konto_at[k];
            line.side = shapes.front.side[k];
            line.amount = amount_of_cents(look.cents(shapes.front.point_at[k], text));
            line.decimals = 2;
            line.negative = false;
            line.unit = shapes.front.unit[k];
            line.konto = word{};
            store_eight(line.konto.text.data(), load_eight(text + konto_at) & shapes.back.konto_care[k]);
            line.konto.length = shapes.back.konto_length[k];
            line.nummer = nummer_of(shapes.back, k, text);
            take(static_cast<const whole_common_line&>(line));
            text += shapes.front.length[k];
            continue;
        }
        if (!take_apart(text, file.limit - static_cast<std::size_t>(text - buffer), masks, haben_column, line))
            break;
        take(static_cast<const whole_common_line&>(line));
        if (learn_whole_shape(text, line, masks, shapes) == 0)
            debit_point = shapes.front.point_at[0];
        text += line.length;
    }
    file.next = static_cast<std::size_t>(text - buffer);
    return taken;
}

}  // namespace entry_run
#endif

// Takes the common entry lines from the reader's next byte on, as many as come in a row, and hands each to
// take(entry_side side, double amount, short_word unit), or, where take has the way for them
// (entry_run::takes_cents), the lines that fit a shape to take.take_cents and take.take_unit_lines. Where it
// took any, the reader stands behind the last of them and entry.unit holds that line's unit word; else
// nothing changed. The windows are looked at 16 bytes at a time.
template <class Take>
[[gnu::always_inline]] inline void take_common_entry_lines(text_reader& file, std::int16_t haben_column,
                                                           entry_line& entry, Take&& take) noexcept
{
#if defined(__SSE2__)
    if constexpr (!fast_paths || exact_amount_digits == 0)
        return;
    entry_run::common_line last{};
    if (entry_run::take_lines_by_shape(file, haben_column, entry_run::look_by_sixteen{}, last, take))
        store_short_word(last.unit, entry.unit);
#else
    (void)file;
    (void)haben_column;
    (void)entry;
    (void)take;
#endif
}

#if defined(__SSE2__)
// The common entry lines with all four fields (entry_run::whole_common_line), as many as come in a row, each
// handed to take(const entry_run::whole_common_line&); gives how many it took. 16 bytes at a time.
template <class Take>
[[gnu::always_inline]] inline std::size_t take_whole_common_entry_lines(text_reader& file, std::int16_t haben_column,
                                                                        Take&& take) noexcept
{
    if constexpr (!fast_paths || exact_amount_digits == 0)
        return 0;
    return entry_run::take_whole_lines_by_shape(file, haben_column, entry_run::look_by_sixteen{}, take);
}
#endif

#if defined(LEDGER_ENTRY_RUN_AVX2)
// The same two, 32 bytes at a time: only for a processor with AVX2, BMI1 and BMI2 (processor_has_avx2), and
// only to be called from a function compiled for them (LEDGER_AVX2_TARGET).
template <class Take>
[[gnu::always_inline, LEDGER_AVX2_TARGET]] inline void take_common_entry_lines_avx2(text_reader& file,
                                                                                  std::int16_t haben_column,
                                                                                  entry_line& entry,
                                                                                  Take&& take) noexcept
{
    if constexpr (!fast_paths || exact_amount_digits == 0)
        return;
    entry_run::common_line last{};
    if (entry_run::take_lines_by_shape(file, haben_column, entry_run::look_by_thirty_two{}, last, take))
        store_short_word(last.unit, entry.unit);
}

template <class Take>
[[gnu::always_inline, LEDGER_AVX2_TARGET]] inline std::size_t
take_whole_common_entry_lines_avx2(text_reader& file, std::int16_t haben_column, Take&& take) noexcept
{
    if constexpr (!fast_paths || exact_amount_digits == 0)
        return 0;
    return entry_run::take_whole_lines_by_shape(file, haben_column, entry_run::look_by_thirty_two{}, take);
}

// Whether the processor has what take_common_entry_lines_avx2 needs.
inline bool processor_has_avx2() noexcept
{
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
}
#endif

}  // namespace ledger
