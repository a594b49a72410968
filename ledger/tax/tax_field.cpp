#include "tax_field.h"

#include "amount_text.h"

#include <array>

namespace ledger::tax {

namespace {

bool known_rate(int rate) { return rate == 19 || rate == 7 || rate == 16 || rate == 5; }

}  // namespace

bool parse_tax_field(std::string_view text, tax_field& out) noexcept
{
    if (text == "-") {
        out = tax_field{};
        return true;
    }
    tax_field read;
    std::string_view key = text.substr(0, 3);
    if (key == "USt")
        read.kind = tax_kind::output;
    else if (key == "VSt")
        read.kind = tax_kind::input;
    else
        return false;
    std::size_t colon = text.find(':');
    std::string_view rate = text.substr(3, colon == std::string_view::npos ? std::string_view::npos : colon - 3);
    if (rate.empty() || rate.size() > 2 || rate[0] == '0')
        return false;
    for (char c : rate) {
        if (c < '0' || c > '9')
            return false;
        read.rate = read.rate * 10 + (c - '0');
    }
    if (!known_rate(read.rate))
        return false;
    if (colon != std::string_view::npos) {
        read.on_tax_line = true;
        if (!ledger::read_cents_text(text.substr(colon + 1), read.net_cents))
            return false;
    }
    out = read;
    return true;
}

std::size_t write_tax_field(const tax_field& field, char* out, std::size_t capacity) noexcept
{
    std::array<char, 32> text{};
    std::size_t length = 0;
    if (field.kind == tax_kind::none) {
        text[length++] = '-';
    } else {
        if (!known_rate(field.rate) || (field.on_tax_line && (field.net_cents <= 0 || field.net_cents > 999999999999999)))
            return 0;
        for (char c : std::string_view(field.kind == tax_kind::output ? "USt" : "VSt"))
            text[length++] = c;
        if (field.rate >= 10)
            text[length++] = static_cast<char>('0' + field.rate / 10);
        text[length++] = static_cast<char>('0' + field.rate % 10);
        if (field.on_tax_line) {
            text[length++] = ':';
            std::array<char, 20> digits{};
            std::size_t count = 0;
            for (std::int64_t rest = field.net_cents; rest > 0 || count < 3; rest /= 10)
                digits[count++] = static_cast<char>('0' + rest % 10);
            while (count > 2)
                text[length++] = digits[--count];
            text[length++] = '.';
            text[length++] = digits[1];
            text[length++] = digits[0];
        }
    }
    if (length > capacity)
        return 0;
    for (std::size_t i = 0; i < length; ++i)
        out[i] = text[i];
    return length;
}

}  // namespace ledger::tax
