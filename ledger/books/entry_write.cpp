#include "books/entry_write.h"

#include "books/account_file.h"
#include "text/amount_text.h"

#include <algorithm>
#include <charconv>

namespace ledger {

namespace {

inline constexpr std::string_view number_title = "Nummer";
inline constexpr std::size_t konto_width = 8;
inline constexpr std::size_t number_width = 6;  // where the column head has no "Nummer"
inline constexpr std::size_t field_gap = 2;

// The line as it grows; a piece that would not fit marks it too long and is dropped.
struct line_builder {
    entry_text line;
    bool overflow = false;

    void append(std::string_view piece)
    {
        if (piece.size() > line.text.size() - line.length) {
            overflow = true;
            return;
        }
        std::copy(piece.begin(), piece.end(), line.text.begin() + static_cast<std::ptrdiff_t>(line.length));
        line.length += piece.size();
    }

    // Blanks up to position at; none when the line reaches it already.
    void blanks_to(std::size_t at)
    {
        if (at > line.text.size()) {
            overflow = true;
            return;
        }
        for (; line.length < at; ++line.length)
            line.text[line.length] = ' ';
    }
};

// The position of the last letter of title in the column head, or fallback when it has none.
std::size_t end_of_title(std::string_view column_head, std::string_view title, std::size_t fallback)
{
    std::size_t at = column_head.find(title);
    return at == std::string_view::npos ? fallback : at + title.size() - 1;
}

// Where the unit word begins: under the end of its side's title, moved to the side's reach of the Haben
// column, and never so far left that the amount and one blank would not fit in front of it.
// Gives false for a debit that cannot begin before the Haben column.
bool place_unit(std::string_view column_head, std::size_t haben_column, const entry_fields& entry,
                std::size_t amount_length, std::size_t& unit_at)
{
    std::size_t unit_length = entry.unit.size();
    std::size_t title_end = entry.side == entry_side::debit
                                ? end_of_title(column_head, debit_title, haben_column == 0 ? 0 : haben_column - 1)
                                : haben_column + credit_title.size() - 1;
    std::size_t wanted = title_end + 1 >= unit_length ? title_end + 1 - unit_length : 0;
    if (entry.side == entry_side::debit && haben_column > 0)
        wanted = std::min(wanted, haben_column - 1);
    if (entry.side == entry_side::credit)
        wanted = std::max(wanted, haben_column);
    unit_at = std::max(wanted, amount_length + 1);
    return entry.side == entry_side::credit || unit_at < haben_column;
}

bool reads_back(std::string_view line, std::int16_t haben_column, const entry_fields& entry,
                std::string_view amount)
{
    entry_line back;
    entry_scan found;
    if (scan_entry_line(line, haben_column, back, found) != entry.side || found.fields != 4)
        return false;
    amount_text again;
    format_amount(back.amount, again);
    return std::string_view(again.text.data(), again.length) == amount && back.unit.view() == entry.unit &&
           back.konto.view() == entry.konto && back.nummer == entry.nummer;
}

}  // namespace

layout_outcome lay_out_entry_line(std::string_view column_head, std::int16_t haben_column, const entry_fields& entry,
                                  entry_text& out) noexcept
{
    amount_text amount;
    format_amount(entry.amount, amount);
    std::string_view amount_digits(amount.text.data(), amount.length);
    std::size_t haben = haben_column > 0 ? static_cast<std::size_t>(haben_column) : 0;

    std::size_t unit_at = 0;
    if (!place_unit(column_head, haben, entry, amount_digits.size(), unit_at))
        return layout_outcome::side_out_of_reach;

    line_builder builder;
    builder.blanks_to(unit_at - 1 - amount_digits.size());
    builder.append(amount_digits);
    builder.append(" ");
    builder.append(entry.unit);

    std::size_t konto_at = std::max(builder.line.length, haben + credit_title.size()) + field_gap;
    builder.blanks_to(konto_at);
    builder.append(entry.konto);
    builder.blanks_to(konto_at + konto_width);

    char digits[16];
    auto written = std::to_chars(digits, digits + sizeof digits, entry.nummer);
    std::string_view number(digits, static_cast<std::size_t>(written.ptr - digits));
    std::size_t number_least_at = konto_at + konto_width + field_gap;
    std::size_t number_end = end_of_title(column_head, number_title, number_least_at + number_width - 1);
    std::size_t number_at = number_end + 1 >= number.size() ? number_end + 1 - number.size() : 0;
    builder.blanks_to(std::max(number_at, number_least_at));
    builder.append(number);

    if (!entry.text.empty()) {
        builder.blanks_to(builder.line.length + field_gap);
        builder.append(entry.text);
    }
    if (builder.overflow)
        return layout_outcome::too_long;
    if (!reads_back(builder.line.view(), haben_column, entry, amount_digits))
        return layout_outcome::read_back_differs;
    out = builder.line;
    return layout_outcome::laid_out;
}

void write_entry_line(text_writer& writer, const entry_text& line) noexcept
{
    write_text(writer, line.view());
    write_text(writer, "\n");
}

}  // namespace ledger
