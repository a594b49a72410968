/*
 * Judges the parts of a booking by their text and writes an output only where the check succeeds.
 * check_amount_text deals with sign and comma and leaves the rest to check_plain_amount, whose
 * tests run in a fixed order, so that a text with several faults gets the reason tested first. The
 * other checks stand alone and share only small character helpers.
 */
#include "books/booking_input.h"

#include "text/field_scan.h"

#include <array>

namespace ledger {

namespace {

constexpr bool is_control(char c) noexcept
{
    // Without the cast, a byte above 127 would be negative where char is signed, and umlauts would
    // count as control characters.
    return static_cast<unsigned char>(c) < 32 || c == 127;
}

std::size_t count_digits_from(std::string_view text, std::size_t at)
{
    std::size_t count = 0;
    while (at + count < text.size() && is_digit(text[at + count]))
        ++count;
    return count;
}

// The amount without its comma rule: digits, point, decimals, exponent.
amount_check check_plain_amount(std::string_view text, double& amount)
{
    std::size_t digits = count_digits_from(text, 0);
    std::size_t at = digits;
    std::size_t decimals = 0;
    bool point = at < text.size() && text[at] == '.';
    if (point) {
        decimals = count_digits_from(text, at + 1);
        at += 1 + decimals;
    }
    if (digits > 0 && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t sign = at + 1 < text.size() && (text[at + 1] == '+' || text[at + 1] == '-') ? 1 : 0;
        std::size_t exponent_digits = count_digits_from(text, at + 1 + sign);
        // "1.5E+2" has at 3, one sign and one exponent digit: 3 + 1 + 1 + 1 is its length, 6. "1e"
        // and "1e3x" fall through to not_a_number.
        if (exponent_digits > 0 && at + 1 + sign + exponent_digits == text.size())
            return amount_check::exponent;
    }
    if (digits == 0 || at != text.size() || (point && decimals == 0))
        return amount_check::not_a_number;
    // The limits come before the test for zero, so "0.000" gives too_many_decimals.
    if (decimals > max_amount_decimals)
        return amount_check::too_many_decimals;
    if (digits > max_amount_digits)
        return amount_check::too_many_digits;
    if (text.find_first_not_of("0.") == std::string_view::npos)
        return amount_check::zero;
    scan_amount(text, amount);
    return amount_check::valid;
}

}  // namespace

amount_check check_amount_text(std::string_view text, double& amount) noexcept
{
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        return amount_check::sign;
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return check_plain_amount(text, amount);
    // One comma, and a point in its place would make a valid amount: the user wrote a decimal comma.
    std::array<char, max_amount_digits + 1 + max_amount_decimals> with_point;
    double unused = 0.0;
    // The buffer holds 13 + 1 + 2 = 16 characters, the longest valid amount, so a longer text is
    // refused before the copy could overrun it.
    if (text.size() > with_point.size() || text.find(',', comma + 1) != std::string_view::npos)
        return amount_check::not_a_number;
    for (std::size_t i = 0; i < text.size(); ++i)
        with_point[i] = i == comma ? '.' : text[i];
    // The value goes to unused, so amount stays untouched. "12,505" fails here as "12.505" and
    // gives not_a_number, not comma.
    if (check_plain_amount({with_point.data(), text.size()}, unused) != amount_check::valid)
        return amount_check::not_a_number;
    return amount_check::comma;
}

bool is_unit_word(std::string_view text) noexcept
{
    // A unit that begins with a comma reads like the rest of a comma amount ("12,50" is 12 and ",50"), and
    // the check of the books reports every such line: a booking never writes one.
    if (text.empty() || text.size() > max_unit_length || is_digit(text[0]) || text[0] == ',')
        return false;
    // Readers search for the unit's text from the start of the line; with no digit in front and no
    // point, it cannot be found inside an amount such as 480.50.
    for (char c : text)
        if (is_white_space(c) || is_control(c) || c == '.')
            return false;
    return true;
}

bool check_nummer_text(std::string_view text, std::int32_t& nummer) noexcept
{
    if (text.empty() || count_digits_from(text, 0) != text.size())
        return false;
    std::int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > INT32_MAX)
            return false;
    }
    // Leading zeros are accepted: "007" stores 7, while "000" is refused here.
    if (value == 0)
        return false;
    nummer = static_cast<std::int32_t>(value);
    return true;
}

bool is_account_word(std::string_view text) noexcept
{
    if (text.empty())
        return false;
    for (char c : text)
        if (is_white_space(c) || is_control(c))
            return false;
    return true;
}

// An empty text passes, and so do spaces.
bool is_booking_text(std::string_view text) noexcept
{
    for (char c : text)
        if (is_control(c))
            return false;
    return true;
}

}  // namespace ledger
