#include "books/fast_entry_line.h"

#include "system/fast_paths.h"
#include "text/eight_bytes.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ledger {

namespace {

constexpr bool may_stand_in_common_amount(char c) noexcept
{
    return is_digit(c) || c == '.' || c == '+' || c == '-';
}

using namespace eight_bytes;

// What is read of a common entry line up to its unit word. Each step is given where the amount's or the
// unit word's text begins and how far the line may be loaded from there.
struct common_amount {
    std::uint64_t digits = 0;
    std::size_t decimals = 0;
    bool negative = false;
};

// The amount from at on (behind the white space in front of it): gives the position behind it, or 0 when
// it is no common amount. Eight bytes are loaded from each part, so at + 8 <= size is checked by the caller
// for the first and here for the decimals.
std::size_t read_common_amount(const char* text, std::size_t size, std::size_t at, common_amount& amount) noexcept
{
    if (text[at] == '-' || text[at] == '+') {
        amount.negative = text[at] == '-';
        ++at;
    }
    // The integer digits and the decimals, each fewer than eight (so at most 14 digits in all).
    if (at + 8 > size)
        return 0;
    std::uint64_t eight = load_eight(text + at);
    const std::size_t integer_digits = leading_digits(eight);
    if (integer_digits == 8)
        return 0;
    amount.digits = value_of_digits(eight, integer_digits);
    at += integer_digits;
    if (text[at] == '.') {
        ++at;
        if (at + 8 > size)
            return 0;
        eight = load_eight(text + at);
        amount.decimals = leading_digits(eight);
        if (amount.decimals == 8)
            return 0;
        amount.digits = amount.digits * powers_of_ten[amount.decimals] + value_of_digits(eight, amount.decimals);
        at += amount.decimals;
    }
    // An e behind the amount begins its exponent. (The line is loaded at least eight bytes past the amount's
    // start, so the byte behind it is in the line.)
    const std::size_t all_digits = integer_digits + amount.decimals;
    if (all_digits == 0 || all_digits > exact_amount_digits || at >= size ||
        text[at] == 'e' || text[at] == 'E')
        return 0;
    return at;
}

// The unit word from at on: 1 to 7 characters ended by white space, with eight bytes to load. Gives its
// length, or 0 when it is no common unit word.
inline std::size_t read_common_unit(const char* text, std::size_t size, std::size_t at, word& unit) noexcept
{
    if (at + 8 > size || may_stand_in_common_amount(text[at]))
        return 0;
    const std::uint64_t eight = load_eight(text + at);
    const std::size_t length = first_blank_or_control(eight);
    if (length == 0 || length == 8 || !is_white_space(text[at + length]))
        return 0;
    // Its characters and the terminating zero, the bytes behind them zero too.
    store_eight(unit.text.data(), first_bytes(eight, length));
    store_eight(unit.text.data() + 8, 0);
    unit.length = static_cast<std::uint8_t>(length);
    return length;
}

#if defined(__SSE2__)
// A line of at least this many bytes is looked at in three loads of 16: most entry lines hold their amount
// and unit word within the first 48 bytes.
constexpr std::size_t common_window = 48;

// Bit i set where text[i] is a blank, for the first common_window bytes; the bits above them clear, so that
// a run of blanks never seems to go on past the window.
inline std::uint64_t blank_mask(const char* text) noexcept
{
    const __m128i blank = _mm_set1_epi8(' ');
    std::uint64_t mask = 0;
    for (int part = 0; part < 3; ++part) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16 * part));
        mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, blank))))
                << (16 * part);
    }
    return mask;
}

// Bit i set where text[i] is a digit, for the 16 bytes from text on.
inline unsigned digit_mask(const char* text) noexcept
{
    const __m128i above_zero = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text)), _mm_set1_epi8('0'));
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(above_zero, _mm_set1_epi8(9)), above_zero);
    return static_cast<unsigned>(_mm_movemask_epi8(digit));
}

// The values of two runs of 0 to 7 digits at once: each eight holds its digits in its top bytes and zeros
// (not '0', but 0) below them. Neighbouring digits, pairs and fours are joined in both halves together.
inline void values_of_two(std::uint64_t first, std::uint64_t second, std::uint64_t& first_value,
                          std::uint64_t& second_value) noexcept
{
    const __m128i digits = _mm_set_epi64x(static_cast<long long>(second), static_cast<long long>(first));
    // The earlier digit of each pair is its lower byte.
    const __m128i pairs = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(digits, _mm_set1_epi16(0x00FF)), _mm_set1_epi16(10)),
                                        _mm_srli_epi16(digits, 8));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));  // earlier pair x 100 + later
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));  // x 10000
    first_value = static_cast<std::uint32_t>(_mm_cvtsi128_si32(eights));
    second_value = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(eights, 4)));
}

// The digits of an eight (subtracted '0') that the first count bytes hold, moved to its top bytes.
inline std::uint64_t top_digits(std::uint64_t eight, int count) noexcept
{
    return count == 0 ? 0 : (eight - each_byte('0')) << (8 * (8 - count));
}

// The common entry line with its runs of blanks found in one mask and the amount's digits in another: the
// run in front of the amount, the digits in front of the point and behind it, and the run in front of the
// unit word each in one count of trailing bits, however long they are. Gives false where the general
// scanners or the reading eight bytes at a time are to decide (other white space than blanks, a long run).
inline bool scan_common_entry_in_window(const char* text, std::size_t size, double& amount, word& unit,
                                        std::size_t& unit_position, std::size_t& unit_end) noexcept
{
    const std::uint64_t not_blank = ~blank_mask(text);
    const std::size_t amount_at = static_cast<std::size_t>(std::countr_zero(not_blank));
    if (amount_at >= common_window)
        return false;
    // The sign, then 16 bytes of digits, a point and decimals loaded at once.
    const char first = text[amount_at];
    const bool negative = first == '-';
    const std::size_t digits_at = amount_at + (negative || first == '+' ? 1 : 0);
    if (digits_at + 16 > size)
        return false;
    const unsigned not_digit = ~digit_mask(text + digits_at);
    const int integer_digits = std::countr_zero(not_digit);
    if (integer_digits >= 8)
        return false;
    std::size_t behind = digits_at + static_cast<std::size_t>(integer_digits);
    int decimals = 0;
    if (text[behind] == '.') {
        decimals = std::countr_zero(not_digit >> (integer_digits + 1));
        if (decimals >= 8)
            return false;
        behind += 1 + static_cast<std::size_t>(decimals);
    }
    // An e behind the amount begins its exponent. (Other white space than blanks, in front of the amount or
    // of the unit word, ends the digits or the unit word at once and so is left to the reading in pieces.)
    const char after = text[behind];
    if (integer_digits + decimals == 0 || static_cast<std::size_t>(integer_digits + decimals) > exact_amount_digits ||
        after == 'e' || after == 'E' || behind >= common_window)
        return false;
    const std::size_t unit_at = behind + static_cast<std::size_t>(std::countr_zero(not_blank >> behind));
    const std::size_t length = read_common_unit(text, size, unit_at, unit);
    if (length == 0)
        return false;
    std::uint64_t integer_value = 0;
    std::uint64_t decimal_value = 0;
    values_of_two(top_digits(load_eight(text + digits_at), integer_digits),
                  top_digits(load_eight(text + digits_at + static_cast<std::size_t>(integer_digits) + 1), decimals),
                  integer_value, decimal_value);
    amount = exact_amount(integer_value * powers_of_ten[decimals] + decimal_value, static_cast<std::size_t>(decimals),
                          negative);
    unit_position = unit_at;
    unit_end = unit_at + length;
    return true;
}
#endif

// The same eight bytes at a time, for any line long enough to be loaded in pieces of eight.
bool scan_common_entry_in_pieces(const char* text, std::size_t size, double& amount, word& unit,
                                 std::size_t& unit_position, std::size_t& unit_end) noexcept
{
    const std::string_view line(text, size);
    const std::size_t amount_at = count_white_space(line);
    if (amount_at + 8 > size)
        return false;
    common_amount read;
    const std::size_t behind_amount = read_common_amount(text, size, amount_at, read);
    if (behind_amount == 0)
        return false;
    // Mostly a single blank stands between the amount and the unit word.
    const std::size_t unit_at =
        behind_amount + (behind_amount + 1 < size && text[behind_amount] == ' ' && !is_white_space(text[behind_amount + 1])
                             ? 1
                             : count_white_space(line.substr(behind_amount)));
    const std::size_t length = read_common_unit(text, size, unit_at, unit);
    if (length == 0)
        return false;
    amount = exact_amount(read.digits, read.decimals, read.negative);
    unit_position = unit_at;
    unit_end = unit_at + length;
    return true;
}

// The rest of an entry line behind its unit word, as far as its Konto word and Nummer are looked for
// (at most 48 bytes), with zeros behind it, so that the fields in it are looked at eight bytes at a time
// without a read past the line. A zero behind the copied bytes is neither a digit, nor white space, nor a
// character of a word.
struct line_tail {
    static constexpr std::size_t looked_at = 48;
    // Room for a load of eight from each position that the fields within looked_at lead to.
    char bytes[looked_at + 32] = {};
    std::size_t length = 0;
    bool whole = false;  // the copied bytes reach the line's end

    explicit line_tail(std::string_view rest) noexcept
        : length(rest.size() < looked_at ? rest.size() : looked_at), whole(rest.size() <= looked_at)
    {
        std::memcpy(bytes, rest.data(), length);
    }
    std::uint64_t eight_at(std::size_t at) const noexcept { return load_eight(bytes + at); }

    // The white space from position at on, as far as it lies within looked_at.
    std::size_t white_space_from(std::size_t at) const noexcept
    {
        return count_white_space(std::string_view(bytes + at, looked_at - at));
    }
};

}  // namespace

bool scan_common_entry(std::string_view line, double& amount, word& unit, std::size_t& unit_position,
                       std::size_t& unit_end) noexcept
{
    if constexpr (!fast_paths)
        return false;
#if defined(__SSE2__)
    if (line.size() >= common_window && scan_common_entry_in_window(line.data(), line.size(), amount, unit,
                                                                     unit_position, unit_end))
        return true;
#endif
    return scan_common_entry_in_pieces(line.data(), line.size(), amount, unit, unit_position, unit_end);
}

bool scan_common_konto_and_nummer(std::string_view rest, word& konto, std::int32_t& nummer) noexcept
{
    if constexpr (!fast_paths)
        return false;
    const line_tail tail(rest);
    const std::size_t at = tail.white_space_from(0);
    if (at >= line_tail::looked_at)
        return false;
    const std::uint64_t first_eight = tail.eight_at(at);
    const std::uint64_t second_eight = tail.eight_at(at + 8);
    std::size_t length = first_blank_or_control(first_eight);
    if (length == 8)
        length += first_blank_or_control(second_eight);
    // The word ends where a byte below 0x21 stands; it must be white space, not a control character nor a
    // zero behind the bytes copied.
    const std::size_t word_end = at + length;
    if (length == 0 || length == 16 || !is_white_space(tail.bytes[word_end]) || word_end >= line_tail::looked_at)
        return false;
    const std::size_t digits_at = word_end + tail.white_space_from(word_end);
    const std::uint64_t digits = tail.eight_at(digits_at);
    const std::size_t count = leading_digits(digits);
    // The digits end within the bytes copied, or at the line's end.
    if (count == 0 || count == 8 || (digits_at + count >= tail.length && !tail.whole))
        return false;
    store_eight(konto.text.data(), first_bytes(first_eight, length));
    store_eight(konto.text.data() + 8, length > 8 ? first_bytes(second_eight, length - 8) : 0);
    konto.length = static_cast<std::uint8_t>(length);
    nummer = static_cast<std::int32_t>(value_of_digits(digits, count));
    return true;
}

}  // namespace ledger
