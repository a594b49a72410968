// The fixed texts of the year-end report (UTF-8: the report is read by people, in German). The messages
// of bericht on standard error are in messages.h, with those of the other programs.
#pragma once

#include <string_view>

namespace ledger::report::texts {

inline constexpr std::string_view report_title = "Jahresabschluss";
inline constexpr std::string_view dated = "Bericht vom ";
inline constexpr std::string_view amounts_in = "Beträge in ";
inline constexpr std::string_view balance_sheet = "Bilanz";
inline constexpr std::string_view balance_sheet_at = "Bilanz zum 31.12.";
inline constexpr std::string_view year_end = "31.12.";
inline constexpr std::string_view income_statement = "Gewinn- und Verlustrechnung";
inline constexpr std::string_view accounts_column = "Konten";
inline constexpr std::string_view amount_column = "Betrag";
inline constexpr std::string_view prior_column = "Vorjahr";
inline constexpr std::string_view total_of = "Summe ";
inline constexpr std::string_view notes = "Anmerkungen";
inline constexpr std::string_view unmapped = "Nicht zugeordnet";
inline constexpr std::string_view trial_balance = "Summen- und Saldenliste";
inline constexpr std::string_view account_column = "Konto";
inline constexpr std::string_view title_column = "Bezeichnung";
inline constexpr std::string_view debit_column = "Soll";
inline constexpr std::string_view credit_column = "Haben";
inline constexpr std::string_view balance_column = "Saldo";
inline constexpr std::string_view total = "Summe";
inline constexpr std::string_view debit_mark = "S";
inline constexpr std::string_view credit_mark = "H";
inline constexpr std::string_view prior_note = "Vorjahr: ";
inline constexpr std::string_view account_word = "Konto ";
inline constexpr std::string_view debit_balance_of = ": der Soll-Saldo von ";
inline constexpr std::string_view credit_balance_of = ": der Haben-Saldo von ";
inline constexpr std::string_view stands_under = " steht unter ";
inline constexpr std::string_view not_under = ", nicht unter ";
// The CSV's head line.
inline constexpr std::string_view csv_head = "Teil;Gliederung;Posten;Konto;Bezeichnung;Betrag;Vorjahr;Einheit\n";
inline constexpr std::string_view csv_unmapped = "nicht zugeordnet";

// The state of the journal behind the Summen- und Saldenliste: "Stand des Journals: 7 Buchungen,
// Prüfsumme 3f…e1".
inline constexpr std::string_view journal_state = "Stand des Journals: ";
inline constexpr std::string_view one_booking = " Buchung";
inline constexpr std::string_view bookings = " Buchungen";
inline constexpr std::string_view checksum = ", Prüfsumme ";

}  // namespace ledger::report::texts
