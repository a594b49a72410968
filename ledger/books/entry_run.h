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
#pragma once

#include "books/account_read.h"
#include "system/fast_paths.h"
#include "text/eight_bytes.h"
#include "text/field_scan.h"
#include "text/text_stream.h"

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
};

// The same with the Konto word and the Nummer behind the unit word.
struct whole_common_line : common_line {
    word konto;
    std::int32_t nummer;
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
    if (integer_digits >= 8)
        return false;
    if (text[behind] == '.') {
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
    return true;
}

// Takes the lines of kind Line (common_line or whole_common_line) from the reader's next byte on, as many
// as come in a row, looking at each window with masks_of(text), and hands each to take(const Line&). Gives
// how many it took; the reader stands behind them, and last holds the last of them.
template <class Line, class Masks, class Take>
[[gnu::always_inline]] inline std::size_t take_lines(text_reader& file, std::int16_t haben_column, Line& last,
                                                     Masks masks_of, Take&& take) noexcept
{
    // The room behind the text at hand holds zeros up to the end of its block: every window lies within
    // what was written.
    const std::size_t loaded_end = end_of_sealed_text(file);
    const std::size_t limit = file.limit;
    std::size_t next = file.next;
    std::size_t taken = 0;
    for (; next + window <= loaded_end; next += last.length, ++taken) {
        const char* const text = file.buffer.data() + next;
        if (!take_apart(text, limit - next, masks_of(text), haben_column, last))
            break;
        take(static_cast<const Line&>(last));
    }
    file.next = next;
    return taken;
}

}  // namespace entry_run
#endif

// Takes the common entry lines from the reader's next byte on, as many as come in a row, and hands each to
// take(entry_side side, double amount, short_word unit). Where it took any, the reader stands behind the
// last of them and entry.unit holds that line's unit word; else nothing changed. The windows are looked at
// 16 bytes at a time.
template <class Take>
[[gnu::always_inline]] inline void take_common_entry_lines(text_reader& file, std::int16_t haben_column,
                                                           entry_line& entry, Take&& take) noexcept
{
#if defined(__SSE2__)
    if constexpr (!fast_paths || exact_amount_digits == 0)
        return;
    entry_run::common_line last{};
    auto masks_of = [](const char* text) { return entry_run::masks_by_sixteen(text); };
    auto take_line = [&take](const entry_run::common_line& line) { take(line.side, line.amount, line.unit); };
    if (entry_run::take_lines(file, haben_column, last, masks_of, take_line) > 0)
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
    entry_run::whole_common_line last{};
    auto masks_of = [](const char* text) { return entry_run::masks_by_sixteen(text); };
    return entry_run::take_lines(file, haben_column, last, masks_of, take);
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
    auto masks_of = [](const char* text) LEDGER_AVX2_LAMBDA { return entry_run::masks_by_thirty_two(text); };
    auto take_line = [&take](const entry_run::common_line& line) { take(line.side, line.amount, line.unit); };
    if (entry_run::take_lines(file, haben_column, last, masks_of, take_line) > 0)
        store_short_word(last.unit, entry.unit);
}

template <class Take>
[[gnu::always_inline, LEDGER_AVX2_TARGET]] inline std::size_t
take_whole_common_entry_lines_avx2(text_reader& file, std::int16_t haben_column, Take&& take) noexcept
{
    if constexpr (!fast_paths || exact_amount_digits == 0)
        return 0;
    entry_run::whole_common_line last{};
    auto masks_of = [](const char* text) LEDGER_AVX2_LAMBDA { return entry_run::masks_by_thirty_two(text); };
    return entry_run::take_lines(file, haben_column, last, masks_of, take);
}

// Whether the processor has what take_common_entry_lines_avx2 needs.
inline bool processor_has_avx2() noexcept
{
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
}
#endif

}  // namespace ledger
