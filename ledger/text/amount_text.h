// How an amount is written with two decimals.
//
// The magnitude is first brought to 16 significant decimal digits (digits behind the sixteenth count as
// zeros), and that decimal is then rounded half away from zero at the second decimal. The rounding is thus
// judged on the 16-digit decimal, not on the exact binary value: 2.675 gives 2.68, 1.005 gives 1.01 and
// 0.995 gives 1.00, while 9.995 gives 9.99, since its double is 9.994999999999999 to 16 digits.
// A zero, also a negative one, is 0.00; any other negative amount keeps its sign, so -0.001 is -0.00.
// Amounts beyond the range of a double are "inf" and "-inf"; a value that is not a number is "nan".
#pragma once

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger {

// The longest text: a minus sign, 309 integer digits, the point and two decimals.
inline constexpr std::size_t amount_text_capacity = 320;

struct amount_text {
    std::array<char, amount_text_capacity> text{};
    std::size_t length = 0;
};

// Writes the amount with two decimals into out.
void format_amount(double amount, amount_text& out) noexcept;

// The same text into out, which has room for amount_text_capacity characters; gives its length.
std::size_t format_amount(double amount, char* out) noexcept;

// The whole number nearest to x, of ties the even one, for |x| below 2^52, as std::nearbyint gives it but
// without a call into the library: added to 2^52 with x's sign, x is rounded to a whole number, and taking
// 2^52 off again is exact. Where doubles are computed with more precision than they hold, by the library.
inline double nearest_whole(double x) noexcept
{
#if FLT_EVAL_METHOD == 0
    const double shift = x < 0 ? -4503599627370496.0 : 4503599627370496.0;
    return (x + shift) - shift;
#else
    return std::nearbyint(x);
#endif
}

// The amount's cents by its text, as format_amount writes it; what amount_in_cents gives beyond its
// shortcut.
bool amount_in_cents_by_digits(double amount, std::int64_t& cents) noexcept;

// The amount in whole cents, the very cents that format_amount writes: 12.345 gives 1235, 9.995 gives 999,
// -0.001 gives 0. Gives false, and leaves cents as it was, for an infinity, a value that is not a number,
// and an amount of 2^63 cents or more.
inline bool amount_in_cents(double amount, std::int64_t& cents) noexcept
{
    // Below 10^12 the 16-digit decimal holds at least four decimals, so it lies within 0.005 cents of the
    // double, and the product below within 0.008 cents of its exact value: a product within a quarter cent
    // of a whole number rounds to that number by the rule. Only the rest takes the digits the long way.
    if (std::fabs(amount) < 1e12) {
        double scaled = amount * 100.0;
        double whole = nearest_whole(scaled);
        if (std::fabs(scaled - whole) < 0.25) {
            cents = static_cast<std::int64_t>(whole);
            return true;
        }
    }
    return amount_in_cents_by_digits(amount, cents);
}

// The most integer digits of an amount that a booking carries: 13, so that every such amount and its
// double agree to the cent when it is read back.
inline constexpr int max_cent_amount_digits = 13;

// As amount_in_cents, for an amount of at most 13 integer digits as format_amount writes it: 9999999999999.99
// gives 999999999999999, while 9999999999999.999 (written 10000000000000.00) gives false.
bool amount_in_booking_cents(double amount, std::int64_t& cents) noexcept;

// The same text, always by the general way (the sixteen digits from std::to_chars, then rounded by their
// text). format_amount takes an exact shortcut for the usual magnitudes and must agree with this on every
// amount; this is here so that the tests can hold the two side by side.
void format_amount_by_digits(double amount, amount_text& out) noexcept;

// Reads an amount as the journal writes it, above zero: 1 to 13 digits without a leading zero (but "0.50"),
// a point, two decimals. Stores the cents only on true.
bool read_cents_text(std::string_view text, std::int64_t& cents) noexcept;

}  // namespace ledger
