#include "account_read.h"

#include "account_file.h"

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
    while (read_bounded_line(file, line) > 0)
        if (scan_account_head_line(line.view(), name, number, haben_column))
            return haben_column;
    return no_column_head;
}

entry_side scan_entry_line(std::string_view line, std::int16_t haben_column, entry_line& entry,
                           entry_scan& found) noexcept
{
    found.fields = scan_entry_fields(line, entry.amount, entry.unit, entry.konto, entry.nummer);
    if (found.fields < 2)
        return entry_side::none;
    // The unit word was taken from this line, so its text occurs in it; an earlier occurrence can only
    // begin within the amount ("100 0 Kasse 1" finds the unit word 0 at position 1).
    found.unit_position = line.find(entry.unit.view());
    return static_cast<std::int16_t>(found.unit_position) < haben_column ? entry_side::debit : entry_side::credit;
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

}  // namespace ledger
