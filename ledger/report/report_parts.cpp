/*
 * Turns figures and heading into the report's titles, column heads and notes. The functions keep
 * no state; those for accounts use one index for both the chart and this year's books, and
 * moved_note joins their results with the fixed texts into one sentence.
 */
#include "report_parts.h"

#include "report_format.h"
#include "report_texts.h"

namespace ledger::report {

// The sign of this year's sum alone picks the part of a result's title, even with a prior year
// beside it: for "A/B" a sum of -1 gives "B", and zero or more gives "A". A title without a slash
// is kept whole.
std::string item_title(const report_item& item, const item_figures& figures)
{
    if (item.kind != item_kind::result)
        return item.title;
    std::size_t slash = item.title.find('/');
    if (slash == std::string::npos)
        return item.title;
    return figures.sum[this_year] < 0 ? item.title.substr(slash + 1) : item.title.substr(0, slash);
}

std::string unit_sign(std::string_view unit)
{
    return unit == "EUR" ? std::string("€") : std::string(unit);
}

// The index must be valid in the chart and in the books alike; close_year keeps one entry per
// chart line.
std::string account_number(const report_input& report, std::size_t account)
{
    // An account that only the year before had is shown as the chart writes it.
    if (!report.books.accounts[account].closed)
        return report.chart[account].number_text;
    return shown_number(report.chart[account], report.books.accounts[account]);
}

const std::string& account_title(const report_input& report, std::size_t account)
{
    return report.chart[account].title;
}

std::string moved_note(const report_input& report, const moved_balance& moved, std::string_view unit)
{
    const report_item& to = report.mapping.items[moved.to];
    const report_item& from = report.mapping.items[moved.from];
    std::string note = moved.year == prior_year ? std::string(texts::prior_note) : std::string();
    note += texts::account_word;
    note += account_number(report, moved.account) + " " + account_title(report, moved.account);
    // The side of the item it went to names the balance: Passiva means a credit balance, anything
    // else a debit balance.
    note += to.side == report_side::passiva ? texts::credit_balance_of : texts::debit_balance_of;
    note += german_amount(moved.cents) + " " + std::string(unit);
    note += texts::stands_under;
    note += std::string(side_name(to.side)) + " " + to.key + " " + to.title;
    note += texts::not_under;
    note += std::string(side_name(from.side)) + " " + from.key + ".";
    return note;
}

std::string report_heading_title(const report_heading& heading)
{
    std::string title(texts::report_title);
    if (heading.year != 0)
        title += " " + std::to_string(heading.year);
    return title;
}

std::string balance_sheet_title(const report_heading& heading)
{
    if (heading.year == 0)
        return std::string(texts::balance_sheet);
    return std::string(texts::balance_sheet_at) + std::to_string(heading.year);
}

std::string income_statement_title(const report_heading& heading)
{
    std::string title(texts::income_statement);
    if (heading.year != 0)
        title += " " + std::to_string(heading.year);
    return title;
}

std::string year_column(const report_heading& heading, bool balance_sheet, std::size_t year)
{
    if (heading.year == 0)
        return std::string(year == this_year ? texts::amount_column : texts::prior_column);
    std::string column = balance_sheet ? std::string(texts::year_end) : std::string();
    // For 2026 the prior column reads "31.12.2025" in the balance sheet and "2025" otherwise.
    return column + std::to_string(heading.year - (year == prior_year ? 1 : 0));
}

std::string_view balance_mark(std::int64_t cents) noexcept
{
    // Balances are credits minus debits, so -500 is marked S and 500 is marked H.
    return cents < 0 ? texts::debit_mark : cents > 0 ? texts::credit_mark : std::string_view();
}

// The closed flag is not tested here, so entries without a closed file must hold zero in both
// sums.
trial_totals trial_balance_totals(const year_books& books) noexcept
{
    trial_totals totals;
    for (const account_figures& figures : books.accounts) {
        totals.debits += figures.debit_cents;
        totals.credits += figures.credit_cents;
    }
    return totals;
}

std::int64_t magnitude_of(std::int64_t cents) noexcept { return cents < 0 ? -cents : cents; }

std::string journal_state_count(const report_heading& heading)
{
    return std::string(texts::journal_state) + std::to_string(heading.bookings) +
           std::string(heading.bookings == 1 ? texts::one_booking : texts::bookings);
}

std::string journal_state_hash(const report_heading& heading)
{
    // This text starts with a comma and a blank so that it can follow the count directly. The
    // plain text report cuts off these two bytes to begin a new line, so the two must change
    // together.
    return std::string(texts::checksum) + heading.last_hash;
}

}  // namespace ledger::report
