#include "books/account_balance.h"

#include "books/account_file.h"
#include "books/closing_rules.h"
#include "text/exact_sum.h"
#include "text/field_write.h"
#include "kit/messages.h"

namespace ledger {

balance_outcome balance_account(read_ahead& files, line_buffer& line, const account_file_name& file_name,
                                account_balance& out, unit_tally* units) noexcept
{
    text_reader* opened = nullptr;
    switch (open_read_ahead(files, file_name, opened)) {
    case open_result::opened:
        break;
    case open_result::unreadable:
        out.read_failed = true;  // there, but not to be read: no missing file
        return balance_outcome::unopened;
    case open_result::missing:
    case open_result::is_folder:
    case open_result::not_regular:
        return balance_outcome::missing;
    }
    text_reader& reader = *opened;
    std::int16_t haben_column = read_account_head(reader, line, out.name, out.number);
    out.haben_column = haben_column;
    if (haben_column == no_column_head) {
        // A read error before the column head is no missing column head: the file could not be read.
        out.read_failed = reader.failed;
        close_read_ahead(files, reader);
        return out.read_failed ? balance_outcome::balanced : balance_outcome::without_column_head;
    }
    exact_sum balance;
    entry_line entry;
    entry_side side;
    same_unit_lines lines_of_unit;
    double side_sums[2] = {out.debits, out.credits};  // by side: debit, credit
    while ((side = read_entry_amount(reader, line, haben_column, entry)) != entry_side::none) {
        balance.add_times(sign_of(side), entry.amount);
        if (units != nullptr)
            lines_of_unit.take(entry.unit, *units);
        side_sums[side == entry_side::credit] += entry.amount;
    }
    out.debits = side_sums[0];
    out.credits = side_sums[1];
    if (units != nullptr)
        lines_of_unit.count_into(*units);
    out.read_failed = reader.failed;
    close_read_ahead(files, reader);
    out.balance = after_zero_rule(balance.value());
    out.unit = entry.unit;
    return balance_outcome::balanced;
}

void write_missing_account(text_writer& errors, std::string_view chart_name) noexcept
{
    char missing[word_capacity + account_file_ending.size()];
    std::size_t length = 0;
    for (char c : chart_name.substr(0, word_capacity - 1))
        missing[length++] = c;
    for (char c : account_file_ending)
        missing[length++] = c;
    write_message(errors, messages::missing_account, std::string_view(missing, length));
}

}  // namespace ledger
