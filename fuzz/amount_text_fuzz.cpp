// Any double, written with two decimals. The first byte of the input chooses how the rest makes the double:
// 0 its eight bytes as they lie in memory, 1 an integer over a power of ten (amounts near the rounding
// edges, such as 2.675 or 9.995), 2 the rest as text read by strtod in the C locale. The next byte is a
// least width. Invariants:
//   - the text is that of the rounding rule, worked out here on the exact decimal value of the double:
//     nearest 16 significant digits (where the value lies exactly halfway, either neighbour), then half
//     away from zero at the second decimal;
//   - a finite amount gives -?digits.dd with no leading zero but a single one; read back by strtod it lies
//     within half a cent of the value rounded to 16 digits; infinities give "inf" and "-inf", a value that
//     is not a number "nan";
//   - a minus sign stands exactly when the amount is below zero (a negative zero has none);
//   - written with a least width, the text has blanks before it up to that width and is never cut;
//   - the text is the one that the general way (format_amount_by_digits) gives, whatever shortcut was taken.
#include "text/amount_text.h"
#include "text/field_write.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The exact decimal value of a positive finite double: its significant digits (trailing zeros dropped)
// and the power of ten of the first one.
struct exact_decimal {
    std::string digits;
    int exponent = 0;
};

exact_decimal exact_digits(double magnitude)
{
    // glibc prints the exact decimal expansion for any precision; 800 digits hold every double.
    static char text[900];
    int length = std::snprintf(text, sizeof text, "%.800e", magnitude);
    FUZZ_CHECK(length > 0 && static_cast<std::size_t>(length) < sizeof text);
    exact_decimal value;
    value.digits += text[0];
    const char* at = text + 2;
    while (*at != 'e')
        value.digits += *at++;
    value.exponent = std::atoi(at + 1);
    while (value.digits.size() > 1 && value.digits.back() == '0')
        value.digits.pop_back();
    return value;
}

// Adds one unit to the last digit of a decimal string, carrying; a carry out of the first digit adds a 1.
std::string raised(std::string digits)
{
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9')
        digits[--i] = '0';
    if (i == 0)
        return "1" + digits;
    ++digits[i - 1];
    return digits;
}

// The 16-digit decimal of the rule: digits d1..d16, value d1.d2...d16 times 10^exponent.
struct sixteen {
    std::string digits;
    int exponent;
};

sixteen rounded_to_16(const exact_decimal& exact, bool up)
{
    std::string digits = exact.digits.substr(0, 16);
    digits.resize(16, '0');
    int exponent = exact.exponent;
    if (up) {
        digits = raised(digits);
        if (digits.size() == 17) {
            digits.pop_back();
            ++exponent;
        }
    }
    return {digits, exponent};
}

std::string two_decimals(const sixteen& value, bool negative)
{
    // value * 100 = digits (as an integer) * 10^(exponent - 13)
    int shift = value.exponent - 13;
    std::string cents;
    if (shift >= 0) {
        cents = value.digits + std::string(static_cast<std::size_t>(shift), '0');
    } else {
        int keep = 16 + shift;
        if (keep > 0) {
            cents = value.digits.substr(0, static_cast<std::size_t>(keep));
            if (value.digits[static_cast<std::size_t>(keep)] >= '5')
                cents = raised(cents);
        } else {
            cents = keep == 0 && value.digits[0] >= '5' ? "1" : "0";
        }
    }
    std::size_t first = cents.find_first_not_of('0');
    cents = first == std::string::npos ? "0" : cents.substr(first);
    if (cents.size() < 3)
        cents.insert(0, 3 - cents.size(), '0');
    cents.insert(cents.size() - 2, ".");
    return (negative ? "-" : "") + cents;
}

bool finite_shape(const std::string& text)
{
    std::size_t at = text[0] == '-' ? 1 : 0;
    std::size_t point = text.find('.');
    if (point == std::string::npos || point == at || text.size() != point + 3)
        return false;
    if (text[at] == '0' && point != at + 1)
        return false;
    for (std::size_t i = at; i < text.size(); ++i)
        if (i != point && (text[i] < '0' || text[i] > '9'))
            return false;
    return true;
}

std::string written_with_width(double amount, std::size_t width)
{
    static int file = memfd_create("amount", 0);
    FUZZ_CHECK(file >= 0);
    FUZZ_CHECK(ftruncate(file, 0) == 0 && lseek(file, 0, SEEK_SET) == 0);
    static ledger::text_writer writer;
    ledger::start_writing(writer, file);
    ledger::write_amount(writer, amount, width);
    ledger::flush_text(writer);
    FUZZ_CHECK(!writer.failed);
    std::string bytes(static_cast<std::size_t>(lseek(file, 0, SEEK_CUR)), '\0');
    FUZZ_CHECK(pread(file, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    return bytes;
}

double amount_of(const std::uint8_t* data, std::size_t size, std::size_t& width)
{
    unsigned char mode = data[0] % 3;
    width = size > 1 ? data[1] % 40 : 10;
    const std::uint8_t* rest = data + (size > 1 ? 2 : 1);
    std::size_t rest_size = size - (size > 1 ? 2 : 1);
    if (mode == 0) {
        std::uint8_t bits[8] = {};
        std::memcpy(bits, rest, rest_size < 8 ? rest_size : 8);
        double value;
        std::memcpy(&value, bits, sizeof value);
        return value;
    }
    if (mode == 1) {
        std::int64_t integer = 0;
        std::memcpy(&integer, rest, rest_size < 8 ? rest_size : 8);
        int power = rest_size > 8 ? rest[8] % 24 : 3;
        return static_cast<double>(integer) / std::pow(10.0, power);
    }
    std::string text(reinterpret_cast<const char*>(rest), rest_size);
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::size_t width = 0;
    double amount = amount_of(data, size, width);

    ledger::amount_text out;
    ledger::format_amount(amount, out);
    FUZZ_CHECK(out.length > 0 && out.length <= ledger::amount_text_capacity);
    std::string text(out.text.data(), out.length);
    ledger::amount_text by_digits;
    ledger::format_amount_by_digits(amount, by_digits);
    FUZZ_CHECK(text == std::string_view(by_digits.text.data(), by_digits.length));

    if (std::isnan(amount)) {
        FUZZ_CHECK(text == "nan");
    } else if (std::isinf(amount)) {
        FUZZ_CHECK(text == (amount < 0 ? "-inf" : "inf"));
    } else if (amount == 0.0) {
        FUZZ_CHECK(text == "0.00");
    } else {
        FUZZ_CHECK(finite_shape(text));
        FUZZ_CHECK((text[0] == '-') == (amount < 0));
        exact_decimal exact = exact_digits(std::fabs(amount));
        std::string behind = exact.digits.size() > 16 ? exact.digits.substr(16) : "";
        bool halfway = behind == "5";
        bool up = !behind.empty() && behind[0] >= '5' && !halfway;
        sixteen nearest = rounded_to_16(exact, up);
        std::string expected = two_decimals(nearest, amount < 0);
        bool matches = text == expected;
        if (!matches && halfway)
            matches = text == two_decimals(rounded_to_16(exact, true), amount < 0);
        if (!matches)
            std::fprintf(stderr, "amount %.17g: written %s, rule gives %s\n", amount, text.c_str(),
                         expected.c_str());
        FUZZ_CHECK(matches);

        // Read back, the text lies within half a cent of the 16-digit value (and the doubles' spacing).
        std::string spelled = nearest.digits.substr(0, 1) + "." + nearest.digits.substr(1) + "e" +
                              std::to_string(nearest.exponent);
        double sixteen_digit_value = std::strtod(spelled.c_str(), nullptr) * (amount < 0 ? -1 : 1);
        double read_back = std::strtod(text.c_str(), nullptr);
        if (std::isinf(sixteen_digit_value)) {
            // Close to the largest double, the 16-digit value itself lies beyond the range of doubles.
            FUZZ_CHECK(read_back == sixteen_digit_value);
        } else {
            double spacing = std::fabs(std::nextafter(sixteen_digit_value, 0.0) - sixteen_digit_value);
            FUZZ_CHECK(std::fabs(read_back - sixteen_digit_value) <= 0.005 + 4 * spacing || halfway);
        }
    }

    for (std::size_t least : {std::size_t{0}, std::size_t{10}, width}) {
        std::string written = written_with_width(amount, least);
        std::size_t blanks = least > text.size() ? least - text.size() : 0;
        FUZZ_CHECK(written == std::string(blanks, ' ') + text);
    }
    return 0;
}
