// The fields that the books read out of a line, and the reading formats that combine them.
//
// White space is exactly tab, line feed, vertical tab, form feed, carriage return and blank; every other
// byte, 128 to 255 included, is an ordinary character. The syntax of each field is fixed here, whatever
// the C library or the locale would accept:
//   word     the longest run of characters other than white space, at least one;
//   integer  an optional sign, then digits; gathered modulo 2^32 and read as a signed 32-bit number;
//   amount   an optional sign, digits, optionally a point and digits (at least one digit in all), then,
//            behind a digit, an e or E with an optional sign and digits; no comma, no "inf" or "nan".
// Each scanner reads a field from the start of its text, gives the number of characters it consumed
// (0: no match) and stores the value only on a match; on a mismatch the output stays as it was.
#pragma once

#include <array>
#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ledger {

inline constexpr std::size_t word_capacity = 16;  // 15 characters and a terminating zero

// A word as the books store it: at most 15 characters, the rest of a longer word is not kept.
struct word {
    std::array<char, word_capacity> text{};
    std::uint8_t length = 0;

    std::string_view view() const noexcept { return {text.data(), length}; }
};

// A word of one to seven characters as one value, for the readers that take it eight bytes at a time: its
// bytes, the first in the lowest byte, and zeros above them. Two such words are the same exactly where
// their values are, and the value is the word's first eight bytes as they lie on a little-endian processor.
using short_word = std::uint64_t;

inline void store_short_word(short_word value, word& out) noexcept
{
    out = word{};
    for (std::size_t i = 0; i < 8 && (value >> (8 * i)) != 0; ++i) {
        out.text[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        out.length = static_cast<std::uint8_t>(i + 1);
    }
}

constexpr bool is_white_space(char c) noexcept
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// Gives the number of white-space characters at the start of text. The one count of white space of the
// books, for the general scanners and the fast entry-line reader alike.
inline std::size_t count_white_space(std::string_view text) noexcept
{
    // Runs of blanks, the white space that lays out the books' lines, are passed over eight at a time.
    constexpr std::uint64_t eight_blanks = 0x2020202020202020u;
    const auto other_than_blanks = [&text](std::size_t at) {
        std::uint64_t eight;
        std::memcpy(&eight, text.data() + at, 8);
        return eight ^ eight_blanks;
    };
    // The blanks in front of the first other byte of eight: the zero bytes at their low end (8: all are blanks).
    const auto blanks_in = [](std::uint64_t differ) {
        int zero_bits = std::endian::native == std::endian::little ? std::countr_zero(differ) : std::countl_zero(differ);
        return static_cast<std::size_t>(zero_bits / 8);
    };
    const std::size_t size = text.size();
    std::size_t count = 0;
    bool ended = false;
    // The runs in front of an entry line's amount vary at random from line to line, so 32 bytes are measured
    // at once: from the last load to the first, a load of eight blanks adds its eight to the count behind it,
    // each step a select rather than a jump that depends on the run's length.
    while (!ended && count + 32 <= size) {
        const std::uint64_t first = other_than_blanks(count);
        const std::uint64_t second = other_than_blanks(count + 8);
        const std::uint64_t third = other_than_blanks(count + 16);
        std::size_t run = blanks_in(other_than_blanks(count + 24));
        run = third != 0 ? blanks_in(third) : 8 + run;
        run = second != 0 ? blanks_in(second) : 8 + run;
        run = first != 0 ? blanks_in(first) : 8 + run;
        count += run;
        ended = run < 32;
    }
    while (!ended && count + 8 <= size) {
        const std::size_t run = blanks_in(other_than_blanks(count));
        count += run;
        ended = run < 8;
    }
    while (count < size && is_white_space(text[count]))
        ++count;
    return count;
}

// An amount of at most exact_amount_digits digits and no exponent is its digits, as an integer below 2^53 and
// so exact, divided by an exact power of ten: the division rounds once, to the double nearest to the
// decimal, as from_chars does. Where doubles are computed with more precision than they hold, every amount
// goes the long way (exact_amount_digits is 0).
#if FLT_EVAL_METHOD == 0
inline constexpr std::size_t exact_amount_digits = 15;
#else
inline constexpr std::size_t exact_amount_digits = 0;
#endif

// The value of an amount of digits (at most exact_amount_digits of them) of which decimals stand behind
// the point; negative when the amount begins with a minus sign.
inline double exact_amount(std::uint64_t digits, std::size_t decimals, bool negative) noexcept
{
    static constexpr double powers_of_ten[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    double exact = static_cast<double>(digits) / powers_of_ten[decimals];
    return negative ? -exact : exact;
}

// "Kasse 1000" gives 5 and stores Kasse. Of a longer word only the first 15 characters are stored, but the
// whole word is consumed: "Forderungenaus_LuL 4" gives 18 and stores "Forderungenaus_".
std::size_t scan_word(std::string_view text, word& out) noexcept;

// "0042" gives 4 and 42; "12abc" gives 2 and 12, leaving abc; "-" gives 0. "2147483648" stores
// -2147483648 and "4294967297" stores 1: the digits wrap around modulo 2^32, a minus sign negates.
std::size_t scan_integer(std::string_view text, std::int32_t& out) noexcept;

// "12.50" gives 5 and 12.5; "12,50" gives 2 and 12, leaving ",50"; "12.50EUR" gives 6 and 12.5, leaving
// "UR" (an exponent without digits counts as 0); ".5" gives 0.5, "5." gives 5; "." gives 0.
// The value is the double nearest to the decimal spelled; beyond the range of a double it is an infinity.
std::size_t scan_amount(std::string_view text, double& out) noexcept;

inline std::size_t scan_field(std::string_view text, word& out) noexcept { return scan_word(text, out); }
inline std::size_t scan_field(std::string_view text, std::int32_t& out) noexcept { return scan_integer(text, out); }
inline std::size_t scan_field(std::string_view text, double& out) noexcept { return scan_amount(text, out); }

// The result of a reading format when the line holds nothing but white space: fewer fields than any
// reader needs.
inline constexpr int line_ended_before_first_field = -1;

// Converts line by a reading format whose conversions are the types of outputs, in order (word: "%s",
// std::int32_t: "%ld", double: "%lf"). White space before each field is skipped and none is needed
// between two fields. Stops at the first field that does not match; the fields before it are stored,
// that one and those behind it are left as they were. Gives the number of fields stored.
template <class... Fields>
int scan_fields(std::string_view line, Fields&... outputs) noexcept
{
    std::size_t at = count_white_space(line);
    if (at == line.size())
        return line_ended_before_first_field;
    int stored = 0;
    bool matching = true;
    auto scan_next = [&](auto& output) {
        if (!matching)
            return;
        at += count_white_space(line.substr(at));
        std::size_t consumed = scan_field(line.substr(at), output);
        if (consumed == 0) {
            matching = false;
            return;
        }
        at += consumed;
        ++stored;
    };
    (scan_next(outputs), ...);
    return stored;
}

// "%s %ld": a chart line as set-up reads it, and an account head line.
inline int scan_name_and_number(std::string_view line, word& name, std::int32_t& number) noexcept
{
    return scan_fields(line, name, number);
}

// "%s %s": a chart line as the closing reads it.
inline int scan_two_words(std::string_view line, word& first, word& second) noexcept
{
    return scan_fields(line, first, second);
}

// "%s %s" as far as the closing needs it: only the first word names an account, so the scan stops behind it.
// Stores the same first word, and gives 1 exactly where scan_two_words gives 1 or 2.
inline int scan_first_of_two_words(std::string_view line, word& first) noexcept
{
    return scan_fields(line, first);
}

// "%lf %s %s %ld": an entry line.
inline int scan_entry_fields(std::string_view line, double& amount, word& unit, word& konto,
                             std::int32_t& nummer) noexcept
{
    return scan_fields(line, amount, unit, konto, nummer);
}

}  // namespace ledger
