#include "books/account_balance.h"

#include "books/account_file.h"
#include "books/closing_rules.h"
#include "books/entry_run.h"
#include "text/exact_sum.h"
#include "text/field_write.h"
#include "kit/messages.h"

#include <bit>
#include <cstdint>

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
};

// The sums of one run of common lines, which the loop keeps in registers, handed to entry_sums at the run's
// end: the balance's terms as exact integers where they are amounts of cents (every other term goes to the
// balance at once), the side sums in the lines' order, and the lines of one unit word in a row.
struct run_sums {
    entry_sums& sums;
    exact_run_sum balance;
    double debits;
    double credits;
    short_word unit = 0;
    std::uint64_t unit_lines = 0;

    explicit run_sums(entry_sums& into) noexcept : sums(into), debits(into.side_sums[0]), credits(into.side_sums[1]) {}

    // Any common line.
    [[gnu::always_inline]] void operator()(entry_side side, double amount, short_word line_unit) noexcept
    {
        if (!balance.add_times(sign_of(side), amount))
            sums.balance.add_times(sign_of(side), amount);
        take_side(amount, side == entry_side::credit ? std::uint64_t{1} << 63 : 0);
        take_unit_lines(line_unit, 1);
    }
    // A line whose amount has two decimals and fewer than eight digits in front of the point, credit_bit
    // bit 63 for a credit and 0 for a debit; its unit word is told with those of the lines beside it by
    // take_unit_lines.
    [[gnu::always_inline]] void take_cents(double amount, std::uint64_t credit_bit) noexcept
    {
        // A debit is subtracted.
        balance.add_cents(amount, credit_bit ^ (std::uint64_t{1} << 63));
        take_side(amount, credit_bit);
    }
    // A row of such lines: amounts[i] the amount of line i, bit 63 of read[i] set for a credit.
    [[gnu::always_inline]] void take_cents_row(const double* amounts, const std::uint64_t* read, std::size_t count) noexcept
    {
        balance.add_cents_row(amounts, read, count);
        for (std::size_t i = 0; i < count; ++i)
            take_side(amounts[i], read[i] & (std::uint64_t{1} << 63));
    }
    [[gnu::always_inline]] void take_unit_lines(short_word line_unit, std::uint64_t lines) noexcept
    {
        if (line_unit == unit) {
            unit_lines += lines;
        } else {
            count_unit_lines();
            unit = line_unit;
            unit_lines = lines;
        }
    }
    // The other side adds minus zero, which leaves any sum as it is; chosen by bits rather than by a branch.
    [[gnu::always_inline]] void take_side(double amount, std::uint64_t credit_bit) noexcept
    {
        const auto credit = static_cast<std::uint64_t>(static_cast<std::int64_t>(credit_bit) >> 63);
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(amount);
        constexpr std::uint64_t minus_zero = std::uint64_t{1} << 63;
        debits += std::bit_cast<double>((bits & ~credit) | (minus_zero & credit));
        credits += std::bit_cast<double>((bits & credit) | (minus_zero & ~credit));
    }
    void count_unit_lines() const noexcept
    {
        if (unit_lines > 0 && sums.units != nullptr)
            sums.lines_of_unit.take_short_lines(unit, unit_lines, *sums.units);
    }
    void hand_over() const noexcept
    {
        sums.balance.add_run(balance);
        sums.side_sums[0] = debits;
        sums.side_sums[1] = credits;
        count_unit_lines();
    }
};

// A run never holds more lines than the reader's buffer holds bytes, and a row no more than the run's exact
// sum takes at once.
static_assert(sizeof(text_reader::buffer) < exact_run_sum::most_terms);
#if defined(__SSE2__)
static_assert(entry_run::row_lines <= exact_run_sum::row_terms);
#endif

void take_common_lines(text_reader& reader, std::int16_t haben_column, entry_line& entry, entry_sums& sums) noexcept
{
    run_sums run(sums);
    take_common_entry_lines(reader, haben_column, entry, run);
    run.hand_over();
}

#if defined(LEDGER_ENTRY_RUN_AVX2)
[[LEDGER_AVX2_TARGET]] void take_common_lines_avx2(text_reader& reader, std::int16_t haben_column, entry_line& entry,
                                                   entry_sums& sums) noexcept
{
    run_sums run(sums);
    take_common_entry_lines_avx2(reader, haben_column, entry, run);
    run.hand_over();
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
