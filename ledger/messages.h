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
// Every program that remembers the account files of a run (account_file_set.h), when it can remember no
// more: it aborts, since it would count a file twice.
inline constexpr std::string_view out_of_memory =
    "Zu wenig Speicher fuer die Liste der Kontendateien dieses Laufs; Abbruch\n";
// The chart names an account file that this run has already taken apart: the chart line's account name
// and the account file's name.
inline constexpr std::string_view file_already_closed = "Konto %s: Datei %s ist schon abgeschlossen\n";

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

}  // namespace ledger::messages
