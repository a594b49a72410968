/*
 * Converts the tax field of a journal line between its text and a tax_field. Both directions check
 * the rate against the table behind is_vat_rate, so a rate must be known there before it can be
 * read or written. Each builds its result in a local and copies it out only at the end, which
 * leaves the caller's output untouched on failure.
 */
#include "tax_field.h"

#include "text/amount_text.h"
#include "journal/journal_line.h"
#include "vat.h"

namespace ledger::tax {

namespace {

constexpr std::string_view output_prefix = "USt";
constexpr std::string_view input_prefix = "VSt";

// The key's rate: "19", "7", "16" or "5", as written, no leading zero.
bool read_rate(std::string_view text, int& rate)
{
    // Two characters at most, and no leading zero, so each rate has one spelling: "7" is read,
    // "07" is not.
    if (text.empty() || text.size() > 2 || text[0] == '0')
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (!is_vat_rate(value))
        return false;
    rate = value;
    return true;
}

}  // namespace

bool parse_tax_field(std::string_view text, tax_field& out) noexcept
{
    if (text == "-") {
        out = tax_field{};
        return true;
    }
    tax_field field;
    std::string_view prefix = text.substr(0, 3);
    if (prefix == output_prefix)
        field.kind = tax_kind::output;
    else if (prefix == input_prefix)
        field.kind = tax_kind::input;
    else
        return false;
    std::size_t colon = text.find(':');
    // In "USt19:100.00" the colon is at 5, which gives the 2 characters "19". The prefix has
    // matched, so the colon cannot lie before 3; "USt:1.00" gives an empty rate and is refused.
    std::string_view rate = text.substr(3, colon == std::string_view::npos ? std::string_view::npos : colon - 3);
    if (!read_rate(rate, field.rate))
        return false;
    if (colon != std::string_view::npos) {
        field.on_tax_line = true;
        if (!read_cents_text(text.substr(colon + 1), field.net_cents))
            return false;
    }
    out = field;
    return true;
}

std::size_t write_tax_field(const tax_field& field, char* out, std::size_t capacity) noexcept
{
    char text[max_tax_field_length];
    std::size_t length = 0;
    // A field whose parts contradict each other, such as a rate without a kind or a net amount off
    // the tax line, gives 0, the same result as too small a capacity.
    if (field.kind == tax_kind::none) {
        if (field.rate != 0 || field.on_tax_line || field.net_cents != 0)
            return 0;
        text[length++] = '-';
    } else {
        if (!is_vat_rate(field.rate))
            return 0;
        for (char c : field.kind == tax_kind::output ? output_prefix : input_prefix)
            text[length++] = c;
        if (field.rate >= 10)
            text[length++] = static_cast<char>('0' + field.rate / 10);
        text[length++] = static_cast<char>('0' + field.rate % 10);
        if (field.on_tax_line) {
            if (field.net_cents <= 0 || field.net_cents > 999'999'999'999'999)
                return 0;
            text[length++] = ':';
            length += write_cents(field.net_cents, text + length);
        } else if (field.net_cents != 0) {
            return 0;
        }
    }
    // The text is copied without a terminating null, so the caller must use the returned length.
    if (length > capacity)
        return 0;
    for (std::size_t i = 0; i < length; ++i)
        out[i] = text[i];
    return length;
}

}  // namespace ledger::tax
