#include "books/account_balance.h"

#include "books/account_file.h"
#include "books/closing_rules.h"
#include "books/entry_run.h"
#include "text/exact_sum.h"
#include "text/field_write.h"
#include "kit/messages.h"

namespace ledger {

namespace {

// The sums of one account file's entry lines as they are read.
struct entry_sums {
    exact_sum balance;
    double side_sums[2];  // by side: debit, credit
    same_unit_lines lines_of_unit;
    unit_tally* units;

    void take(entry_side side, double amount, const word& unit) noexcept
    {
        balance.add_times(sign_of(side), amount);
        if (units != nullptr)
            lines_of_unit.take(unit, *units);
        side_sums[side == entry_side::credit] += amount;
    }
    [[gnu::always_inline]] void take(entry_side side, double amount, short_word unit) noexcept
    {
        balance.add_times(sign_of(side), amount);
        if (units != nullptr)
            lines_of_unit.take_short(unit, *units);
        side_sums[side == entry_side::credit] += amount;
    }
};

void take_common_lines(text_reader& reader, std::int16_t haben_column, entry_line& entry, entry_sums& sums) noexcept
{
    take_common_entry_lines(reader, haben_column, entry,
                            [&sums](entry_side side, double amount, short_word unit) { sums.take(side, amount, unit); });
}

#if defined(LEDGER_ENTRY_RUN_AVX2)
[[LEDGER_AVX2_TARGET]] void take_common_lines_avx2(text_reader& reader, std::int16_t haben_column, entry_line& entry,
                                                   entry_sums& sums) noexcept
{
    take_common_entry_lines_avx2(reader, haben_column, entry, [&sums](entry_side side, double amount, short_word unit) {
        sums.take(side, amount, unit);
    });
}
#endif

}  // namespace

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
    entry_sums sums{{}, {out.debits, out.credits}, {}, units};
    entry_line entry;
#if defined(LEDGER_ENTRY_RUN_AVX2)
    const bool avx2 = processor_has_avx2();
#endif
    // The common lines many in a row, and each other line (or one near the end of the text at hand) alone.
    for (;;) {
#if defined(LEDGER_ENTRY_RUN_AVX2)
        if (avx2)
            take_common_lines_avx2(reader, haben_column, entry, sums);
        else
#endif
            take_common_lines(reader, haben_column, entry, sums);
        const entry_side side = read_entry_amount(reader, line, haben_column, entry);
        if (side == entry_side::none)
            break;
        sums.take(side, entry.amount, entry.unit);
    }
    out.debits = sums.side_sums[0];
    out.credits = sums.side_sums[1];
    if (units != nullptr)
        sums.lines_of_unit.count_into(*units);
    out.read_failed = reader.failed;
    close_read_ahead(files, reader);
    out.balance = after_zero_rule(sums.balance.value());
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
