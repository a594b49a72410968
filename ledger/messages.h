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

// vortragen
inline constexpr std::string_view vortragen_usage =
    "Aufruf: vortragen [--vortrag KONTO] [--gewinn KONTO] ZIEL < kontenrahmen\n"
    "\n"
    "Legt das neue Verzeichnis ZIEL mit den Buechern des naechsten Jahres an: jede Kontendatei des\n"
    "Kontenrahmens, wie konten sie anlegt, und die Eroeffnungsbuchungen. Jedes Bestandskonto mit einem\n"
    "Saldo bekommt ihn als Saldenvortrag gegen das Vortragskonto (--vortrag, sonst das erste Konto 9000\n"
    "bis 9099 des Kontenrahmens); der Gewinn geht vom Vortragskonto auf das Konto von --gewinn. Die\n"
    "Erfolgskonten beginnen leer. Die Buecher im aktuellen Verzeichnis bleiben, wie sie sind.\n"
    "\n"
    "Exit-Status: 0 fertig; 1 abgelehnt (nichts angelegt); 2 eine Datei konnte nicht gelesen oder\n"
    "geschrieben werden (nichts angelegt).\n"
    "\n"
    "Mehr dazu: man vortragen\n";
inline constexpr std::string_view vortragen_call = "Aufruf: vortragen [--vortrag KONTO] [--gewinn KONTO] ZIEL < kontenrahmen\n";
inline constexpr std::string_view unknown_option = "Unbekannte Option %s\n";
inline constexpr std::string_view option_without_account = "Option %s braucht ein Konto\n";
inline constexpr std::string_view option_twice = "Option %s steht zweimal da\n";
inline constexpr std::string_view target_missing = "Es fehlt das Ziel, das neue Verzeichnis\n";
inline constexpr std::string_view argument_too_many = "Zu viele Argumente: %s\n";
inline constexpr std::string_view target_exists = "Ziel %s existiert\n";
inline constexpr std::string_view target_no_folder_name = "Ziel %s nennt kein neues Verzeichnis\n";
inline constexpr std::string_view target_too_long = "Ziel %s ist zu lang\n";
inline constexpr std::string_view chart_line_end = "\n";
inline constexpr std::string_view read_failed = "Fehler beim Lesen von %s\n";
inline constexpr std::string_view standard_input_name = "Standardeingabe";
inline constexpr std::string_view already_closed = "Konto %s: Datei %s ist schon abgeschlossen\n";
inline constexpr std::string_view no_column_head = "Konto %s: Datei %s hat keine Spaltenueberschrift\n";
inline constexpr std::string_view balance_too_big = "Konto %s: Saldo %.2f %s hat mehr als 13 Stellen vor dem Punkt\n";
inline constexpr std::string_view option_account_not_in_chart = "%s %s: das Konto steht nicht im Kontenrahmen\n";
inline constexpr std::string_view option_account_not_balance_sheet = "%s %s: Konto %ld ist kein Bestandskonto\n";
inline constexpr std::string_view no_carry_forward_account =
    "Kein Vortragskonto: der Kontenrahmen hat kein Konto 9000 bis 9099; --vortrag KONTO nennt eines\n";
inline constexpr std::string_view same_carry_forward_and_profit =
    "--vortrag und --gewinn nennen dieselbe Kontendatei %s\n";
inline constexpr std::string_view carry_forward_not_zero =
    "Vortragskonto %s hat den Saldo %.2f %s; es muss ausgeglichen sein\n";
inline constexpr std::string_view profit_without_account =
    "Gewinn %.2f DM: wohin damit? --gewinn KONTO nennt das Konto (zum Beispiel Kapital)\n";
inline constexpr std::string_view carry_forward_remainder = "Die Vortraege auf %s ergeben %.2f DM statt 0.00\n";
inline constexpr std::string_view entry_not_laid_out = "Kann die Buchung %ld in %s nicht setzen\n";
inline constexpr std::string_view cannot_make_folder = "Kann kein Verzeichnis neben %s anlegen\n";
inline constexpr std::string_view cannot_rename_folder = "Kann das Verzeichnis %s nicht anlegen\n";
inline constexpr std::string_view folder_left = "Das Verzeichnis %s ist stehen geblieben\n";
inline constexpr std::string_view not_made = "Ich lege %s nicht an\n";
// Standard output: one line per opening entry ("Buchung 1: Kasse an Vortrag 602.65 DM"), then the profit.
inline constexpr std::string_view opening_entry = "Buchung %ld: %s an %s %.2f %s\n";
inline constexpr std::string_view profit_carried = "Gewinn %10.2f DM auf %s\n";
// The texts of the opening entry lines, behind their Nummer.
inline constexpr std::string_view opening_text = "Saldenvortrag";
inline constexpr std::string_view profit_text = "Gewinnvortrag";
inline constexpr std::string_view loss_text = "Verlustvortrag";
inline constexpr std::string_view profit_unit = "DM";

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
