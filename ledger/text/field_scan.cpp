#include "text/field_scan.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ledger {

std::size_t scan_word(std::string_view text, word& out) noexcept
{
    // One pass: the first 15 characters are stored as they are found (a character that is no white space
    // makes the word match), the rest of a longer word is only passed over.
    std::size_t length = 0;
    for (; length < text.size() && length < word_capacity - 1 && !is_white_space(text[length]); ++length)
        out.text[length] = text[length];
    std::size_t kept = length;
    while (length < text.size() && !is_white_space(text[length]))
        ++length;
    if (length == 0)
        return 0;
    out.text[kept] = '\0';
    out.length = static_cast<std::uint8_t>(kept);
    return length;
}

namespace {

std::size_t count_digits(std::string_view text, std::size_t from)
{
    std::size_t count = 0;
    while (from + count < text.size() && is_digit(text[from + count]))
        ++count;
    return count;
}

std::size_t sign_length(std::string_view text, std::size_t at)
{
    return at < text.size() && (text[at] == '+' || text[at] == '-') ? 1 : 0;
}

// The power of ten of the first non-zero digit of digits[.digits] times 10^exponent; used only to tell an
// overflow from an underflow, so the exponent may be clamped.
long leading_power(std::string_view mantissa, long exponent)
{
    std::size_t point = mantissa.find('.');
    std::size_t integer_digits = point == std::string_view::npos ? mantissa.size() : point;
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        if (mantissa[i] == '.' || mantissa[i] == '0')
            continue;
        long position = i < integer_digits ? static_cast<long>(integer_digits - 1 - i)
                                           : -static_cast<long>(i - integer_digits);
        return position + exponent;
    }
    return 0;
}

long clamped_exponent(std::string_view digits, bool negative)
{
    long value = 0;
    for (char c : digits)
        if (value < 100000000)
            value = value * 10 + (c - '0');
    return negative ? -value : value;
}

// Counts the digits from position from on and gathers them into value, behind the digits it holds already
// (modulo 2^64: the value is used only while there are at most 15 digits in all).
std::size_t gather_digits(std::string_view text, std::size_t from, std::uint64_t& value)
{
    std::size_t count = 0;
    for (; from + count < text.size() && is_digit(text[from + count]); ++count)
        value = value * 10 + static_cast<std::uint64_t>(text[from + count] - '0');
    return count;
}

}  // namespace

std::size_t scan_integer(std::string_view text, std::int32_t& out) noexcept
{
    std::size_t sign = sign_length(text, 0);
    std::uint32_t value = 0;
    std::size_t at = sign;
    for (; at < text.size() && is_digit(text[at]); ++at)
        value = value * 10u + static_cast<std::uint32_t>(text[at] - '0');
    if (at == sign)
        return 0;
    if (text[0] == '-')
        value = 0u - value;
    out = static_cast<std::int32_t>(value);
    return at;
}

std::size_t scan_amount(std::string_view text, double& out) noexcept
{
    std::size_t sign = sign_length(text, 0);
    std::size_t at = sign;
    std::uint64_t gathered = 0;
    std::size_t digits = gather_digits(text, at, gathered);
    at += digits;
    std::size_t decimals = 0;
    if (at < text.size() && text[at] == '.') {
        decimals = gather_digits(text, at + 1, gathered);
        if (digits + decimals == 0)
            return 0;
        digits += decimals;
        at += 1 + decimals;
    }
    if (digits == 0)
        return 0;
    std::string_view mantissa = text.substr(sign, at - sign);
    std::string_view number = mantissa;
    long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        // The letter, and a sign behind it, belong to the amount even when no digit follows.
        std::size_t exponent_sign = sign_length(text, at + 1);
        std::size_t exponent_digits = count_digits(text, at + 1 + exponent_sign);
        if (exponent_digits > 0) {
            std::string_view digits_text = text.substr(at + 1 + exponent_sign, exponent_digits);
            exponent = clamped_exponent(digits_text, exponent_sign == 1 && text[at + 1] == '-');
            number = text.substr(sign, at + 1 + exponent_sign + exponent_digits - sign);
        }
        at += 1 + exponent_sign + exponent_digits;
    }
    double value = 0.0;
    if (number.size() == mantissa.size() && digits <= exact_amount_digits) {
        out = exact_amount(gathered, decimals, text[0] == '-');
        return at;
    }
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        value = leading_power(mantissa, exponent) >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (error != std::errc() || end != number.data() + number.size())
        return 0;  // cannot happen for text of this syntax; no amount rather than a wrong one
    out = text[0] == '-' ? -value : value;
    return at;
}

}  // namespace ledger
