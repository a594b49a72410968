#include "account_reader.h"

#include "account_file.h"

namespace abschluss {

using ledger::line_buffer;
using ledger::text_reader;
using ledger::word;

std::int16_t read_account_head(text_reader& file, line_buffer& line, word& name, std::int32_t& number)
{
    name = word{};
    number = 0;
    while (ledger::read_bounded_line(file, line) > 0) {
        std::string_view text = line.view();
        if (name.length == 0) {
            // The first line that holds a word is the head line, whatever it holds; it is never the
            // column head as well.
            ledger::scan_name_and_number(text, name, number);
            continue;
        }
        if (text.find(ledger::debit_title) == std::string_view::npos)
            continue;
        std::size_t haben = text.find(ledger::credit_title);
        if (haben != std::string_view::npos)
            return static_cast<std::int16_t>(haben);
    }
    return no_column_head;
}

std::int16_t read_entry_line(text_reader& file, line_buffer& line, std::int16_t haben_column, double& amount,
                             word& unit, word& konto, std::int32_t& nummer)
{
    while (ledger::read_bounded_line(file, line) > 0) {
        std::string_view text = line.view();
        if (ledger::scan_entry_fields(text, amount, unit, konto, nummer) < 2)
            continue;
        // The unit word was taken from this line, so its text occurs in it; an earlier occurrence can only
        // begin within the amount ("100 0 Kasse 1" finds the unit word 0 at position 1).
        auto position = static_cast<std::int16_t>(text.find(unit.view()));
        return position < haben_column ? debit : credit;
    }
    return no_more_entries;
}

}  // namespace abschluss
