// What the three forms of the report share: the texts built from the figures (an item's title, a note on
// a moved balance, the headings), written once for all of them.
#pragma once

#include "report_write.h"

#include <string>
#include <string_view>

namespace ledger::report {

// "Konto 1800 Bank: der Haben-Saldo von 500,00 DM steht unter Passiva C.2 Verbindlichkeiten gegenüber
// Kreditinstituten, nicht unter Aktiva B.IV." (with "Vorjahr: " in front for the year before).
std::string moved_note(const report_input& report, const moved_balance& moved, std::string_view unit);

// "Jahresabschluss 2026", "Bilanz zum 31.12.2026", "Gewinn- und Verlustrechnung 2026"; without a year
// the titles alone.
std::string report_heading_title(const report_heading& heading);
std::string balance_sheet_title(const report_heading& heading);
std::string income_statement_title(const report_heading& heading);

// The heads of the amount columns: "31.12.2026" and "31.12.2025" for the balance sheet, "2026" and "2025"
// for the income statement; without a year "Betrag" and "Vorjahr".
std::string year_column(const report_heading& heading, bool balance_sheet, std::size_t year);

// The number and title of a chart line's account ("1200", "Forderungen aus Lieferungen und Leistungen").
std::string account_number(const report_input& report, std::size_t account);
const std::string& account_title(const report_input& report, std::size_t account);

// The side mark of a balance in the Summen- und Saldenliste: S for a debit balance, H for a credit
// balance, nothing for zero.
std::string_view balance_mark(std::int64_t cents) noexcept;

// The sums of the debits and of the credits of every account file closed this year: the last line of the
// Summen- und Saldenliste.
struct trial_totals {
    std::int64_t debits = 0;
    std::int64_t credits = 0;
};
trial_totals trial_balance_totals(const year_books& books) noexcept;

// The magnitude of an amount.
std::int64_t magnitude_of(std::int64_t cents) noexcept;

}  // namespace ledger::report
