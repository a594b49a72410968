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

// The options of the programs that take them.
inline constexpr std::string_view unknown_option = "Unbekannte Option %s\n";
inline constexpr std::string_view option_twice = "Option %s mehrfach angegeben\n";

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
    "Exit-Status: 0 abgeschlossen; 1 keine Kontendatei gefunden; 2 ein Bericht oder die\n"
    "Standardausgabe konnte nicht geschrieben werden (die alten Berichte bleiben); 3 eine Kontendatei\n"
    "ohne Spaltenueberschrift (der Rest wird nicht gelesen).\n"
    "\n"
    "Mehr dazu: man abschluss\n";
inline constexpr std::string_view missing_account = "Konto %s fehlt. Kann keinen Saldo bilden\n";
inline constexpr std::string_view closing_without_column_head = "Konto %s: Datei %s hat keine Spaltenueberschrift. Abbruch\n";
// abschluss, pruefen and vortragen, last, when the chart names account files but none of them opened.
inline constexpr std::string_view no_account_file_found = "Keine Kontendatei gefunden: ist dies das Verzeichnis der Buecher?\n";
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
inline constexpr std::string_view option_without_account = "Option %s braucht ein Konto\n";
inline constexpr std::string_view target_missing = "Es fehlt das Ziel, das neue Verzeichnis\n";
inline constexpr std::string_view argument_too_many = "Zu viele Argumente: %s\n";
inline constexpr std::string_view target_exists = "Ziel %s existiert\n";
inline constexpr std::string_view target_no_folder_name = "Ziel %s nennt kein neues Verzeichnis\n";
inline constexpr std::string_view target_too_long = "Ziel %s ist zu lang\n";
inline constexpr std::string_view chart_line_end = "\n";
inline constexpr std::string_view read_failed = "Fehler beim Lesen von %s\n";
inline constexpr std::string_view standard_input_name = "Standardeingabe";
inline constexpr std::string_view chart_account_without_column_head = "Konto %s: Datei %s hat keine Spaltenueberschrift\n";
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
// Standard output: one line per opening entry, as buchen confirms a booking ("Buchung 1: Kasse an Vortrag
// 602.65 DM"), then the profit.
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

// buchen
inline constexpr std::string_view buchen_usage =
    "Aufruf: buchen [--nummer N] [--einheit WORT] SOLLKONTO HABENKONTO BETRAG [TEXT ...]\n"
    "\n"
    "Bucht BETRAG von HABENKONTO auf SOLLKONTO (\"SOLLKONTO an HABENKONTO\"): eine Zeile unter \"Soll\" in\n"
    "der Kontendatei des Sollkontos und eine unter \"Haben\" in der des Habenkontos, beide mit derselben\n"
    "Nummer (der Belegnummer der Buchung) und dem TEXT dahinter. Beide Kontendateien muessen im aktuellen\n"
    "Verzeichnis stehen (konten legt sie an). Der Betrag hat einen Dezimalpunkt und hoechstens zwei\n"
    "Nachkommastellen, zum Beispiel 480.50.\n"
    "\n"
    "  --nummer N      die Nummer der Buchung (sonst eins mehr als die hoechste Nummer in den\n"
    "                  Kontendateien *.hb des Verzeichnisses, 1 fuer die erste Buchung)\n"
    "  --einheit WORT  die Einheit des Betrags (sonst DM)\n"
    "\n"
    "Exit-Status: 0 gebucht; 1 fehlerhafte Angabe oder Kontendatei (nichts geschrieben);\n"
    "2 eine Datei konnte nicht gelesen, geschrieben oder gesperrt werden (nichts geaendert).\n"
    "\n"
    "Mehr dazu: man buchen\n";
inline constexpr std::string_view buchen_call =
    "Aufruf: buchen [--nummer N] [--einheit WORT] SOLLKONTO HABENKONTO BETRAG [TEXT ...]\n";
inline constexpr std::string_view default_unit = "DM";
inline constexpr std::string_view too_few_arguments = "Zu wenige Angaben\n";
inline constexpr std::string_view option_without_value = "Option %s ohne Wert\n";
inline constexpr std::string_view bad_nummer = "Nummer %s ungueltig: eine ganze Zahl von 1 bis 2147483647 angeben\n";
inline constexpr std::string_view bad_unit =
    "Einheit %s ungueltig: 1 bis 15 Zeichen ohne Leer- und Steuerzeichen und ohne Punkt, vorn keine Ziffer und kein Komma\n";
inline constexpr std::string_view amount_with_comma = "Betrag %s ungueltig: mit Dezimalpunkt schreiben, also %s\n";
inline constexpr std::string_view amount_with_sign =
    "Betrag %s ungueltig: ohne Vorzeichen angeben (fuer die Gegenbuchung die Konten tauschen)\n";
inline constexpr std::string_view amount_with_exponent = "Betrag %s ungueltig: ohne Exponent schreiben\n";
inline constexpr std::string_view amount_with_decimals = "Betrag %s ungueltig: hoechstens zwei Nachkommastellen\n";
inline constexpr std::string_view amount_too_large = "Betrag %s ungueltig: hoechstens 13 Stellen vor dem Punkt\n";
inline constexpr std::string_view amount_zero = "Betrag %s ungueltig: muss groesser als 0 sein\n";
inline constexpr std::string_view amount_not_a_number =
    "Betrag %s ungueltig: nur Ziffern, ein Punkt und hoechstens zwei Nachkommastellen, zum Beispiel 480.50\n";
inline constexpr std::string_view text_with_control = "Buchungstext ungueltig: enthaelt Steuerzeichen\n";
inline constexpr std::string_view bad_account_name = "Konto %s ungueltig: kein Name einer Kontendatei\n";
inline constexpr std::string_view unknown_account = "Konto %s unbekannt: keine Kontendatei %s\n";
inline constexpr std::string_view same_account_file = "Soll- und Habenkonto sind dieselbe Kontendatei %s\n";
inline constexpr std::string_view no_column_head = "Kontendatei %s hat keine Spaltenueberschrift mit Soll und Haben\n";
inline constexpr std::string_view text_behind_mark =
    "Kontendatei %s enthaelt Text hinter einer Dateiende-Marke (Strg+Z); nichts gebucht\n";
inline constexpr std::string_view line_too_long =
    "Buchungszeile fuer %s waere laenger als 253 Zeichen; den Buchungstext kuerzen\n";
inline constexpr std::string_view debit_out_of_reach =
    "Buchungszeile fuer %s: der Betrag passt nicht links vor die Haben-Spalte\n";
inline constexpr std::string_view read_back_differs =
    "Buchungszeile fuer %s wuerde anders gelesen als gebucht; nichts gebucht\n";
inline constexpr std::string_view no_free_nummer = "Keine freie Nummer mehr; die Nummer mit --nummer angeben\n";
inline constexpr std::string_view cannot_lock = "Kann das Verzeichnis nicht fuer die Buchung sperren (%s)\n";
inline constexpr std::string_view cannot_open_account = "Kann Kontendatei %s nicht oeffnen (%s)\n";
inline constexpr std::string_view cannot_read = "Kann Datei %s nicht lesen (%s)\n";
inline constexpr std::string_view cannot_list_folder = "Kann das Verzeichnis nicht lesen (%s)\n";
inline constexpr std::string_view cannot_write_account = "Kann Kontendatei %s nicht schreiben (%s); nichts gebucht\n";
inline constexpr std::string_view cannot_cut_back =
    "Kann Kontendatei %s nicht auf ihren alten Stand zuruecksetzen (%s); bitte pruefen\n";
inline constexpr std::string_view confirmation_not_written =
    "Fehler beim Schreiben von Standardausgabe; nichts gebucht\n";
// A booking made (buchen) or opened (vortragen).
inline constexpr std::string_view booked = "Buchung %ld: %s an %s %.2f %s\n";

// The reasons that the messages give for a failed call of the system.
inline constexpr std::string_view reason_no_space = "kein Platz mehr auf dem Datentraeger";
inline constexpr std::string_view reason_no_permission = "keine Berechtigung";
inline constexpr std::string_view reason_read_only = "schreibgeschuetzt";
inline constexpr std::string_view reason_input_output = "Ein-/Ausgabefehler";
inline constexpr std::string_view reason_too_large = "Datei zu gross";
inline constexpr std::string_view reason_other = "Systemfehler";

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
inline constexpr std::string_view unchecked_without_column_head =
    "keine Spaltenueberschrift mit Soll und Haben: nicht geprueft (der Abschluss hielte hier an)\n";
inline constexpr std::string_view haben_begins_column_head =
    "Spaltenueberschrift beginnt mit Haben: nicht geprueft (der Abschluss hielte hier an)\n";
inline constexpr std::string_view piece_read_as_entry =
    "Zeile laenger als 254 Zeichen: ihr Rest wird als eigene Buchungszeile gelesen\n";
inline constexpr std::string_view balance_in_no_report =
    "Saldo %.2f %s auf Konto %ld, das in keinen Bericht gehoert (8000 bis 8999, ab 9100)\n";
inline constexpr std::string_view read_error_in_file = "Lesefehler: der Rest der Datei ist nicht geprueft\n";
inline constexpr std::string_view amount_not_finite =
    "Betrag zu gross fuer eine Zahl (unendlich): Saldo und Summen werden unbrauchbar\n";
inline constexpr std::string_view text_behind_end_mark =
    "Text hinter der Dateiende-Marke (Strg+Z): der Abschluss liest ihn nicht, buchen bucht hier nicht\n";
inline constexpr std::string_view read_error_in_chart =
    "Standardeingabe: Lesefehler, der Rest des Kontenrahmens ist nicht gelesen\n";
inline constexpr std::string_view profits_differ =
    "Bilanz und GuV: Bilanzgewinn %.2f DM und GuVGewinn %.2f DM stimmen nicht ueberein\n";

}  // namespace ledger::messages
