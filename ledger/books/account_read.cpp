#include "books/account_read.h"

#include "books/account_file.h"
#include "books/fast_entry_line.h"

#include <cstring>

namespace ledger {

bool scan_account_head_line(std::string_view line, word& name, std::int32_t& number,
                            std::int16_t& haben_column) noexcept
{
    if (name.length == 0) {
        // The first line that holds a word is the head line, whatever it holds; it is never the column
        // head as well.
        scan_name_and_number(line, name, number);
        return false;
    }
    if (line.find(debit_title) == std::string_view::npos)
        return false;
    std::size_t haben = line.find(credit_title);
    if (haben == std::string_view::npos)
        return false;
    haben_column = static_cast<std::int16_t>(haben);
    return true;
}

std::int16_t read_account_head(text_reader& file, line_buffer& line, word& name, std::int32_t& number) noexcept
{
    name = word{};
    number = 0;
    std::int16_t haben_column = no_column_head;
    // The lines are read in place; only the column head is left in line, as a bounded read leaves it.
    for (std::string_view text; !(text = read_bounded_line_in_place(file, line)).empty();) {
        if (scan_account_head_line(text, name, number, haben_column)) {
            std::memmove(line.text.data(), text.data(), text.size());
            line.length = text.size();
            line.text[line.length] = '\0';
            return haben_column;
        }
    }
    return no_column_head;
}

namespace {

// The unit word was taken from the line, so its text occurs in it; an earlier occurrence can only begin
// within the amount ("100 0 Kasse 1" finds the unit word 0 at position 1).
std::size_t first_occurrence(std::string_view line, const word& unit) noexcept
{
    return line.find(unit.view());
}

}  // namespace

entry_side scan_entry_line(std::string_view line, std::int16_t haben_column, entry_line& entry,
                           entry_scan& found) noexcept
{
    std::size_t unit_end = 0;
    if (scan_common_entry(line, entry.amount, entry.unit, found.unit_position, unit_end)) {
        // The fields behind the unit word, as the reading format goes on to them.
        if (scan_common_konto_and_nummer(line.substr(unit_end), entry.konto, entry.nummer)) {
            found.fields = 4;
        } else {
            int behind = scan_fields(line.substr(unit_end), entry.konto, entry.nummer);
            found.fields = 2 + (behind > 0 ? behind : 0);
        }
        return side_of_unit_at(found.unit_position, haben_column);
    }
    found.fields = scan_entry_fields(line, entry.amount, entry.unit, entry.konto, entry.nummer);
    if (found.fields < 2)
        return entry_side::none;
    found.unit_position = first_occurrence(line, entry.unit);
    return side_of_unit_at(found.unit_position, haben_column);
}

entry_side read_entry_line(text_reader& file, line_buffer& line, std::int16_t haben_column,
                           entry_line& entry) noexcept
{
    entry_scan found;
    return read_entry_line(file, line, haben_column, entry, found);
}

entry_side read_entry_line(text_reader& file, line_buffer& line, std::int16_t haben_column, entry_line& entry,
                           entry_scan& found) noexcept
{
    while (read_bounded_line(file, line) > 0) {
        entry_side side = scan_entry_line(line.view(), haben_column, entry, found);
        if (side != entry_side::none)
            return side;
    }
    return entry_side::none;
}

entry_side general_entry_amount(std::string_view line, std::int16_t haben_column, entry_line& entry) noexcept
{
    // Whether a line is an entry line is decided by its first two fields.
    if (scan_fields(line, entry.amount, entry.unit) == 2)
        return side_of_unit_at(first_occurrence(line, entry.unit), haben_column);
    return entry_side::none;
}

}  // namespace ledger
