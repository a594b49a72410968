// Every text that the kit's programs show: the messages on standard error, the lines on standard output
// and the layout of the reports, each written once here. The texts are German and 7-bit ASCII; each is a
// format literal of field_write.h, so a use whose arguments do not match its conversions does not compile.
// A new program's texts belong here too.
#pragma once

#include <cstddef>
#include <string_view>

namespace ledger::messages {

// Every program
inline constexpr std::string_view chart_from_terminal =
    "%s: liest den Kontenrahmen von der Standardeingabe (%s < kontenrahmen); Ende der Eingabe mit %s\n";
#ifdef _WIN32
inline constexpr std::string_view end_of_typed_input = "Strg+Z und Eingabetaste";
#else
inline constexpr std::string_view end_of_typed_input = "Strg+D";
#endif

// konten
inline constexpr std::string_view konten_usage =
    "Aufruf: konten < kontenrahmen\n"
    "\n"
    "Legt im aktuellen Verzeichnis fuer jede Zeile des Kontenrahmens (Name und Nummer) die Kontendatei\n"
    "Name.hb an (die ersten 8 Zeichen des Namens), mit Kopfzeile und Spaltenueberschrift. Eine Datei,\n"
    "die es schon gibt, bleibt unveraendert.\n"
    "\n"
    "Exit-Status: 0 fertig; 1 fehlerhafte Zeile im Kontenrahmen (der Rest wird nicht gelesen);\n"
    "2 eine Kontendatei konnte nicht angelegt werden.\n"
    "\n"
    "Mehr dazu: man konten\n";
// The message ends with the chart line, which has no line end of its own: it ends without a line end.
inline constexpr std::string_view bad_chart_line = "Fehler im Kontenrahmen: %s";
inline constexpr std::string_view file_exists = "Datei %s existiert. Ich lege keine neue an\n";
inline constexpr std::string_view cannot_create_file = "Kann Datei %s nicht anlegen\n";

// abschluss
inline constexpr std::string_view abschluss_usage =
    "Aufruf: abschluss < kontenrahmen\n"
    "\n"
    "Schliesst die Konten des Kontenrahmens ab: liest jede Kontendatei Name.hb im aktuellen Verzeichnis,\n"
    "schreibt die Salden in die Berichte Bilanz und GuV (neu angelegt) und den Gewinn auf die\n"
    "Standardausgabe. Fehlende Konten und Abweichungen stehen auf der Standardfehlerausgabe.\n"
    "\n"
    "Exit-Status: 0 abgeschlossen; 2 ein Bericht oder die Standardausgabe konnte nicht geschrieben\n"
    "werden; 3 eine Kontendatei ohne Spaltenueberschrift (der Rest wird nicht gelesen).\n"
    "\n"
    "Mehr dazu: man abschluss\n";
inline constexpr std::string_view missing_account = "Konto %s fehlt. Kann keinen Saldo bilden\n";
inline constexpr std::string_view misplaced_balance = "Saldo %.2f %s auf falschem Konto %ld\n";
inline constexpr std::string_view reports_disagree = "Fehler in Bilanz oder GuV:\n";
inline constexpr std::string_view reports_disagree_by = "Bilanzgewinn %10.2f DM  GuVGewinn %10.2f DM\n";
inline constexpr std::string_view write_failed = "Fehler beim Schreiben von %s\n";
inline constexpr std::string_view standard_output_name = "Standardausgabe";
inline constexpr std::string_view profit_line = "Gewinn %10.2f DM\n";

// The reports of abschluss: each begins with its title line and its column head, then one report line
// per balance, written in pieces: 15 blanks before a credit balance's amount, the amount and unit word,
// 15 blanks behind a debit balance's, then the account's name and number.
inline constexpr std::string_view balance_sheet_name = "Bilanz";
inline constexpr std::string_view balance_sheet_head =
    "        Bilanz\n\n        _______Aktiva  ______Passiva  Konto___  Nummer\n\n";
inline constexpr std::string_view income_statement_name = "GuV";
inline constexpr std::string_view income_statement_head =
    "        GuV\n\n        _________Soll  ________Haben  Konto___  Nummer\n\n";
inline constexpr std::size_t report_side_shift = 15;
inline constexpr std::string_view report_amount = "        %10.2f %s";
inline constexpr std::string_view report_account = "  %-8s  %6ld\n";

// pruefen
inline constexpr std::string_view pruefen_usage =
    "Aufruf: pruefen < kontenrahmen\n"
    "\n"
    "Prueft die Konten des Kontenrahmens vor dem Abschluss: liest jede Kontendatei Name.hb im aktuellen\n"
    "Verzeichnis, schreibt die Summen- und Saldenliste auf die Standardausgabe und jeden Befund mit Datei\n"
    "und Zeile auf die Standardfehlerausgabe. Keine Datei wird geschrieben oder veraendert.\n"
    "\n"
    "Exit-Status: 0 kein Befund; 1 Befunde; 2 die Standardeingabe, eine Kontendatei oder die\n"
    "Standardausgabe konnte nicht gelesen oder geschrieben werden.\n"
    "\n"
    "Mehr dazu: man pruefen\n";

// The Summen- und Saldenliste of pruefen: one line per account file in chart order, with the account's
// name and number from its head line, the sums of its debits and credits, its balance without sign and
// the side of the balance (one character: S, H, or a blank for a zero balance), and the unit word of its
// last entry line; then the sums over all accounts.
inline constexpr std::string_view trial_balance_head =
    "Summen- und Saldenliste\n\nKonto     Nummer          Soll         Haben         Saldo\n\n";
inline constexpr std::string_view trial_balance_line = "%-8s  %6ld  %12.2f  %12.2f  %12.2f %s %s\n";
inline constexpr std::string_view debit_balance_mark = "S";
inline constexpr std::string_view credit_balance_mark = "H";
inline constexpr std::string_view zero_balance_mark = " ";
inline constexpr std::string_view trial_balance_total = "\nSumme             %12.2f  %12.2f\n";

// The findings of pruefen, one line each: the account file's name and the line number, or the file's name
// alone for a finding that belongs to no line, then the finding.
inline constexpr std::string_view finding_at_line = "%s Zeile %ld: ";
inline constexpr std::string_view finding_in_file = "%s: ";
inline constexpr std::string_view amount_without_unit =
    "Betrag ohne Einheit: keine Buchungszeile, der Abschluss uebergeht sie\n";
inline constexpr std::string_view comma_in_amount =
    "Komma im Betrag: gelesen als %.2f mit der Einheit %s; das Dezimalzeichen ist der Punkt\n";
inline constexpr std::string_view unit_begins_with_digit =
    "Einheit beginnt mit einer Ziffer: gelesen als %.2f mit der Einheit %s\n";
inline constexpr std::string_view tab_before_unit =
    "Tabulator vor der Einheit (er zaehlt als ein Zeichen): als %s gelesen\n";
inline constexpr std::string_view mixed_unit = "Einheit %s, die meisten Buchungszeilen haben %s\n";
inline constexpr std::string_view counter_entry_missing =
    "Gegenbuchung fehlt: %s hat keine Zeile %s %.2f mit Konto %s und Nummer %ld\n";
inline constexpr std::string_view unpaired_without_konto = "ohne Konto und Nummer: keiner Gegenbuchung zuzuordnen\n";
inline constexpr std::string_view unpaired_without_nummer = "ohne Nummer: keiner Gegenbuchung zuzuordnen\n";
inline constexpr std::string_view unknown_konto = "Konto %s nennt keine Kontendatei des Kontenrahmens\n";
inline constexpr std::string_view file_named_again =
    "Konto %s nennt dieselbe Datei wie eine fruehere Zeile des Kontenrahmens; nicht noch einmal gezaehlt\n";
inline constexpr std::string_view file_missing = "Datei fehlt (Konto %s)\n";
inline constexpr std::string_view file_is_folder = "ist ein Verzeichnis, keine Kontendatei (Konto %s)\n";
inline constexpr std::string_view file_unreadable = "nicht lesbar (Konto %s)\n";
inline constexpr std::string_view name_makes_no_file = "Konto %s ergibt keinen Dateinamen im aktuellen Verzeichnis\n";
inline constexpr std::string_view no_head_line =
    "keine Kopfzeile: nicht geprueft (der Abschluss hielte hier an)\n";
inline constexpr std::string_view no_column_head =
    "keine Spaltenueberschrift mit Soll und Haben: nicht geprueft (der Abschluss hielte hier an)\n";
inline constexpr std::string_view haben_begins_column_head =
    "Spaltenueberschrift beginnt mit Haben: nicht geprueft (der Abschluss hielte hier an)\n";
inline constexpr std::string_view piece_read_as_entry =
    "Zeile laenger als 254 Zeichen: ihr Rest wird als eigene Buchungszeile gelesen\n";
inline constexpr std::string_view balance_in_no_report =
    "Saldo %.2f %s auf Konto %ld, das in keinen Bericht gehoert (8000 bis 8999, ab 9100)\n";
inline constexpr std::string_view read_error_in_file = "Lesefehler: der Rest der Datei ist nicht geprueft\n";
inline constexpr std::string_view read_error_in_chart =
    "Standardeingabe: Lesefehler, der Rest des Kontenrahmens ist nicht gelesen\n";
inline constexpr std::string_view profits_differ =
    "Bilanz und GuV: Bilanzgewinn %.2f DM und GuVGewinn %.2f DM stimmen nicht ueberein\n";

}  // namespace ledger::messages
