#include "text/amount_text.h"

#include "system/fast_paths.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ledger {

namespace {

constexpr int significant_digits = 16;

void set_text(amount_text& out, const char* text)
{
    out.length = std::strlen(text);
    std::memcpy(out.text.data(), text, out.length);
}

// The magnitude to 16 significant digits: digits[0..15], with the value 0.d1d2...d16 times 10^point.
int sixteen_digits(double magnitude, char (&digits)[significant_digits])
{
    char scientific[40];
    auto result = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                std::chars_format::scientific, significant_digits - 1);
    // "d.ddddddddddddddde+XX"
    digits[0] = scientific[0];
    std::memcpy(digits + 1, scientific + 2, significant_digits - 1);
    const char* exponent_text = scientific + 2 + (significant_digits - 1) + 1;
    int exponent = 0;
    std::from_chars(exponent_text + (*exponent_text == '+' ? 1 : 0), result.ptr, exponent);
    return exponent + 1;
}

__extension__ typedef unsigned __int128 wide_unsigned;

constexpr std::uint64_t powers_of_ten[] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000};

// The amount in whole cents, for magnitudes from 1 to below 10^13, worked out exactly: the magnitude is
// f * 2^-shift, so its sixteen digits are f * 10^decimals * 2^-shift (decimals = 16 minus the count of
// integer digits), in 128 bits, rounded to the nearest integer with ties to even as std::to_chars rounds;
// that decimal is then rounded half up at the second decimal. Gives false for any other magnitude.
bool cents_of_usual_magnitude(double magnitude, std::uint64_t& cents)
{
    if (!(magnitude >= 1.0 && magnitude < 1e13))
        return false;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    // The count of integer digits from the binary exponent e (2^e <= magnitude < 2^(e+1)): e * log10(2)
    // gives it, or one less; a comparison with the power of ten settles which.
    const int binary_exponent = static_cast<int>(bits >> 52) - 1023;  // 0 to 43 in this range
    int integer_digits = 1 + ((binary_exponent * 1233) >> 12);
    if (integer_digits < 13 && magnitude >= static_cast<double>(powers_of_ten[integer_digits]))
        ++integer_digits;
    const int decimals = significant_digits - integer_digits;  // 3 to 15
    const std::uint64_t fraction = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - static_cast<int>(bits >> 52);  // 9 to 52 in this range
    const wide_unsigned scaled = static_cast<wide_unsigned>(fraction) * powers_of_ten[decimals];
    std::uint64_t digits = static_cast<std::uint64_t>(scaled >> shift);
    const wide_unsigned rest = scaled & ((wide_unsigned{1} << shift) - 1);
    const wide_unsigned half = wide_unsigned{1} << (shift - 1);
    if (rest > half || (rest == half && (digits & 1) != 0))
        ++digits;
    const std::uint64_t per_cent = powers_of_ten[decimals - 2];
    cents = digits / per_cent + (digits % per_cent >= per_cent / 2 ? 1 : 0);
    return true;
}

}  // namespace

void format_amount(double amount, amount_text& out) noexcept
{
    out.length = format_amount(amount, out.text.data());
}

std::size_t format_amount(double amount, char* out) noexcept
{
    std::uint64_t cents = 0;
    if (!fast_paths || !cents_of_usual_magnitude(std::fabs(amount), cents)) {
        amount_text text;
        format_amount_by_digits(amount, text);
        std::memcpy(out, text.text.data(), text.length);
        return text.length;
    }
    char reversed[24];
    int length = 0;
    for (; length < 2 || cents != 0; cents /= 10)
        reversed[length++] = static_cast<char>('0' + cents % 10);
    char* at = out;
    if (amount < 0)
        *at++ = '-';
    while (length > 2)
        *at++ = reversed[--length];
    *at++ = '.';
    *at++ = reversed[1];
    *at++ = reversed[0];
    return static_cast<std::size_t>(at - out);
}

void format_amount_by_digits(double amount, amount_text& out) noexcept
{
    if (std::isnan(amount))
        return set_text(out, "nan");
    if (std::isinf(amount))
        return set_text(out, amount < 0 ? "-inf" : "inf");
    if (amount == 0.0)
        return set_text(out, "0.00");

    char digits[significant_digits];
    int point = sixteen_digits(std::fabs(amount), digits);
    // The amount in cents is the decimal of the digits whose place is a cent or more; the next digit
    // decides the rounding. Digits behind the sixteenth are zeros.
    int kept = point + 2;
    auto digit_at = [&](int index) { return index < significant_digits ? digits[index] : '0'; };
    // Three zeros in front: room for a carry out of the first digit, and the cents of "0.05" are "005".
    char cents[amount_text_capacity] = {'0', '0', '0'};
    int length = 3;
    for (int i = 0; i < kept; ++i)
        cents[length++] = digit_at(i);
    if (kept >= 0 && digit_at(kept) >= '5') {
        int i = length - 1;
        for (; cents[i] == '9'; --i)
            cents[i] = '0';
        ++cents[i];
    }
    int first = 0;
    while (length - first > 3 && cents[first] == '0')
        ++first;
    char* at = out.text.data();
    if (amount < 0)
        *at++ = '-';
    for (int i = first; i < length - 2; ++i)
        *at++ = cents[i];
    *at++ = '.';
    *at++ = cents[length - 2];
    *at++ = cents[length - 1];
    out.length = static_cast<std::size_t>(at - out.text.data());
}

bool amount_in_cents_by_digits(double amount, std::int64_t& cents) noexcept
{
    if (!std::isfinite(amount))
        return false;
    amount_text text;
    format_amount(amount, text);
    std::uint64_t magnitude = 0;
    for (std::size_t i = amount < 0 ? 1 : 0; i < text.length; ++i) {
        if (text.text[i] == '.')
            continue;
        std::uint64_t digit = static_cast<std::uint64_t>(text.text[i] - '0');
        if (magnitude > (std::uint64_t{INT64_MAX} - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    cents = amount < 0 ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool amount_in_booking_cents(double amount, std::int64_t& cents) noexcept
{
    constexpr std::int64_t limit = 1'000'000'000'000'000;  // 10^(13 + 2): the first amount of 14 digits
    std::int64_t found = 0;
    if (!amount_in_cents(amount, found) || found >= limit || found <= -limit)
        return false;
    cents = found;
    return true;
}

bool read_cents_text(std::string_view text, std::int64_t& cents) noexcept
{
    std::size_t point = text.find('.');
    if (point == std::string_view::npos || point == 0 || point > 13 || text.size() != point + 3)
        return false;
    if (text[0] == '0' && point > 1)
        return false;
    std::int64_t value = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == point)
            continue;
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    if (value == 0)
        return false;
    cents = value;
    return true;
}

}  // namespace ledger
