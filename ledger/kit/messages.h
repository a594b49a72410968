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
// The console hands over typed input by the line, so Ctrl+Z takes effect only after the Enter key;
// hence the text names two keys.
inline constexpr std::string_view end_of_typed_input = "Strg+Z und Eingabetaste";
#else
// Ctrl+D is the usual end-of-input key of a Unix terminal. The text fills the last slot of
// chart_from_terminal, so both branches have to define the same name.
inline constexpr std::string_view end_of_typed_input = "Strg+D";
#endif
// Every program that remembers the account files of a run (account_file_set.h), when it can remember no
// more: it aborts, since it would count a file twice.
inline constexpr std::string_view out_of_memory =
    "Zu wenig Speicher fuer die Liste der Kontendateien dieses Laufs; Abbruch\n";
// Any other memory that a run cannot have (kit/out_of_memory.h): it aborts.
inline constexpr std::string_view memory_exhausted = "Zu wenig Speicher; Abbruch\n";
// The chart names an account file that this run has already taken apart: the chart line's account name
// and the account file's name.
inline constexpr std::string_view file_already_closed = "Konto %s: Datei %s ist schon abgeschlossen\n";

// The options of the programs that take them.
inline constexpr std::string_view unknown_option = "Unbekannte Option %s\n";
// The slot is meant for the bare name: for a second "--betrag=5" read_options gives "--betrag" as
// the culprit, without the value.
inline constexpr std::string_view option_twice = "Option %s mehrfach angegeben\n";

// konten
inline constexpr std::string_view konten_usage =
    "Aufruf: konten < kontenrahmen\n"
    "\n"
    "Legt im aktuellen Verzeichnis fuer jede Zeile des Kontenrahmens (Name und Nummer) die Kontendatei\n"
    "Name.hb an (die ersten 8 Zeichen des Namens), mit Kopfzeile und Spaltenueberschrift. Eine Datei,\n"
    "die es schon gibt, bleibt unveraendert.\n"
    "\n"
    "Exit-Status: 0 fertig; 1 fehlerhafte Zeile im Kontenrahmen (der Rest wird nicht gelesen) oder\n"
    "Konten mit verschiedenen Nummern, die dieselbe Datei ergaeben (dann wird keine Datei angelegt);\n"
    "2 eine Kontendatei konnte nicht angelegt werden.\n"
    "\n"
    "Mehr dazu: man konten\n";
// The message ends with the chart line, which has no line end of its own: it ends without a line end.
inline constexpr std::string_view bad_chart_line = "Fehler im Kontenrahmen: %s";
// A notice rather than a failure: by konten_usage a file that is there already stays unchanged,
// and this case is not among the reasons listed there for status 1 or 2.
inline constexpr std::string_view file_exists = "Datei %s existiert. Ich lege keine neue an\n";
// The case of status 2 in konten_usage, in contrast to file_exists, where the file is there and is
// kept.
inline constexpr std::string_view cannot_create_file = "Kann Datei %s nicht anlegen\n";
// Two chart lines whose accounts would share a file: the later line, the file, then the earlier line.
inline constexpr std::string_view chart_lines_clash =
    "Zeile %ld: Konto %s (%ld) ergibt dieselbe Datei %s wie Zeile %ld: Konto %s (%ld)\n";
// The clash comes from the cut to 8 characters: Bankkonto1 and Bankkonto2 would both give
// Bankkont.hb. The limit is written out in this text and in konten_usage, so both change together.
inline constexpr std::string_view no_file_for_clashing_chart =
    "Keine Datei angelegt: jedes Konto braucht einen Namen, der sich in den ersten 8 Zeichen unterscheidet\n";
// konten_usage promises that a clash leaves no file behind, so the whole chart has to be known
// before the first file is made. This text is for an input that cannot be gone over a second time;
// here too no file is made.
inline constexpr std::string_view chart_not_read_twice =
    "Standardeingabe: der Kontenrahmen laesst sich nicht zweimal lesen; keine Datei angelegt\n";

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
// One account without a file is reported, but it is not the case of status 1: abschluss_usage
// keeps that for a run that found no account file, which no_account_file_found tells.
inline constexpr std::string_view missing_account = "Konto %s fehlt. Kann keinen Saldo bilden\n";
// The case of status 3 (exit_stopped_at_file). "Abbruch" tells the user that the rest of the chart
// was not read; chart_account_without_column_head describes the same state of a file without that
// word.
inline constexpr std::string_view closing_without_column_head = "Konto %s: Datei %s hat keine Spaltenueberschrift. Abbruch\n";
// abschluss, pruefen and vortragen, last, when the chart names account files but none of them opened.
inline constexpr std::string_view no_account_file_found = "Keine Kontendatei gefunden: ist dies das Verzeichnis der Buecher?\n";
// Slots: amount, unit, account number, as in "Saldo 12.50 DM auf falschem Konto 8100". pruefen has
// a text of its own for this, balance_in_no_report, which also names the number ranges.
inline constexpr std::string_view misplaced_balance = "Saldo %.2f %s auf falschem Konto %ld\n";
// A heading that ends in a colon; the two figures that disagree follow in reports_disagree_by.
inline constexpr std::string_view reports_disagree = "Fehler in Bilanz oder GuV:\n";
// The profit line and the disagreement lines are in the books' unit (books_unit.h).
inline constexpr std::string_view reports_disagree_by = "Bilanzgewinn %10.2f %s  GuVGewinn %10.2f %s\n";
// Where the output has no file name, standard_output_name is the noun for the slot: "Fehler beim
// Schreiben von Standardausgabe".
inline constexpr std::string_view write_failed = "Fehler beim Schreiben von %s\n";
inline constexpr std::string_view standard_output_name = "Standardausgabe";
// The width of 10 sets 602.65 with four blanks in front, so that profit lines below each other end
// their amounts in the same column.
inline constexpr std::string_view profit_line = "Gewinn %10.2f %s\n";

// vortragen
inline constexpr std::string_view vortragen_usage =
    "Aufruf: vortragen [--vortrag KONTO] [--gewinn KONTO] [--datum JJJJ-MM-TT] ZIEL < kontenrahmen\n"
    "\n"
    "Legt das neue Verzeichnis ZIEL mit den Buechern des naechsten Jahres an: jede Kontendatei des\n"
    "Kontenrahmens, wie konten sie anlegt, und die Eroeffnungsbuchungen. Jedes Bestandskonto mit einem\n"
    "Saldo bekommt ihn als Saldenvortrag gegen das Vortragskonto (--vortrag, sonst das erste Konto 9000\n"
    "bis 9099 des Kontenrahmens); der Gewinn geht vom Vortragskonto auf das Konto von --gewinn, ebenso\n"
    "die Salden der Privatkonten (2100 bis 2799). Die Erfolgskonten und die Privatkonten beginnen leer.\n"
    "Ein Konto kann auch mit seiner Nummer angegeben werden. Die Buecher im aktuellen Verzeichnis\n"
    "bleiben, wie sie sind. Haben sie ein Journal, bekommt ZIEL ein neues, das an dessen letzten Hash\n"
    "anschliesst, mit den Eroeffnungsbuchungen am 1. Januar nach dem letzten Belegdatum (--datum nennt\n"
    "einen anderen ersten Tag; ohne altes Journal entsteht nur mit --datum eines).\n"
    "\n"
    "Exit-Status: 0 fertig; 1 abgelehnt (nichts angelegt); 2 eine Datei konnte nicht gelesen oder\n"
    "geschrieben werden (nichts angelegt).\n"
    "\n"
    "Mehr dazu: man vortragen\n";
// The same call line that opens vortragen_usage, short enough to stand behind an error message
// without burying it. An option added to one has to be added to the other.
inline constexpr std::string_view vortragen_call = "Aufruf: vortragen [--vortrag KONTO] [--gewinn KONTO] [--datum JJJJ-MM-TT] ZIEL < kontenrahmen\n";
inline constexpr std::string_view option_without_account = "Option %s braucht ein Konto\n";
inline constexpr std::string_view target_missing = "Es fehlt das Ziel, das neue Verzeichnis\n";
inline constexpr std::string_view argument_too_many = "Zu viele Argumente: %s\n";
inline constexpr std::string_view target_exists = "Ziel %s existiert\n";
inline constexpr std::string_view target_no_folder_name = "Ziel %s nennt kein neues Verzeichnis\n";
inline constexpr std::string_view target_too_long = "Ziel %s ist zu lang\n";
// bad_chart_line brings no line end, so a program that needs one behind the quoted chart line has
// to write this after it.
inline constexpr std::string_view chart_line_end = "\n";
// The counterpart of write_failed; standard_input_name fills the slot where the input has no file
// name.
inline constexpr std::string_view read_failed = "Fehler beim Lesen von %s\n";
inline constexpr std::string_view standard_input_name = "Standardeingabe";
inline constexpr std::string_view chart_account_without_column_head = "Konto %s: Datei %s hat keine Spaltenueberschrift\n";
// The largest balance that passes is 9999999999999.99. Its 13 + 2 = 15 digits are as many decimal
// digits as a double carries without loss; amount_too_large sets the same limit for a single
// booking.
inline constexpr std::string_view balance_too_big = "Konto %s: Saldo %.2f %s hat mehr als 13 Stellen vor dem Punkt\n";
// The first slot is the option and the second the word typed for it: "--gewinn Kapital: das Konto
// steht nicht im Kontenrahmen".
inline constexpr std::string_view option_account_not_in_chart = "%s %s: das Konto steht nicht im Kontenrahmen\n";
inline constexpr std::string_view option_account_not_balance_sheet = "%s %s: Konto %ld ist kein Bestandskonto\n";
// Without --vortrag the first account from 9000 to 9099 is taken, as vortragen_usage says. This is
// for a chart that has none, so the message ends with the way to name one.
inline constexpr std::string_view no_carry_forward_account =
    "Kein Vortragskonto: der Kontenrahmen hat kein Konto 9000 bis 9099; --vortrag KONTO nennt eines\n";
// Two different words can still mean one account, since an account may be given by name or by
// number. The message therefore shows the account file they both lead to.
inline constexpr std::string_view same_carry_forward_and_profit =
    "--vortrag und --gewinn nennen dieselbe Kontendatei %s\n";
// The opening entries are booked against this account and have to cancel out on it. A balance
// brought along from the old year would mix with them.
inline constexpr std::string_view carry_forward_not_zero =
    "Vortragskonto %s hat den Saldo %.2f %s; es muss ausgeglichen sein\n";
// Example: a bank balance of 1000.00 in debit and a capital balance of 900.00 in credit, both
// opened against the carry-forward account, leave 100.00 there. That is the profit, and without
// --gewinn no account is named to take it.
inline constexpr std::string_view profit_without_account =
    "Gewinn %.2f %s: wohin damit? --gewinn KONTO nennt das Konto (zum Beispiel Kapital)\n";
// The closing check on that account: once the balances and the profit are carried, it has to stand
// at 0.00. Slots: the account, the amount left over, the unit.
inline constexpr std::string_view carry_forward_remainder = "Die Vortraege auf %s ergeben %.2f %s statt 0.00\n";
inline constexpr std::string_view entry_not_laid_out = "Kann die Buchung %ld in %s nicht setzen\n";
// "neben" (beside) matters: the folder that cannot be made here is one next to ZIEL, not ZIEL
// itself, so the place to look at is the folder around it.
inline constexpr std::string_view cannot_make_folder = "Kann kein Verzeichnis neben %s anlegen\n";
inline constexpr std::string_view cannot_rename_folder = "Kann das Verzeichnis %s nicht anlegen\n";
// Names a folder that stayed behind, so that the user can find it and remove it by hand; that the
// target was not made is told by not_made.
inline constexpr std::string_view folder_left = "Das Verzeichnis %s ist stehen geblieben\n";
inline constexpr std::string_view not_made = "Ich lege %s nicht an\n";
// Standard output: one line per opening entry, as buchen confirms a booking ("Buchung 1: Kasse an Vortrag
// 602.65 DM"), then the profit.
inline constexpr std::string_view profit_carried = "Gewinn %10.2f %s auf %s\n";
// The texts of the opening entry lines, behind their Nummer.
inline constexpr std::string_view opening_text = "Saldenvortrag";
// This and loss_text are a pair for the entry that moves the year's result: a loss gets its own
// word, so the line need not show a negative profit.
inline constexpr std::string_view profit_text = "Gewinnvortrag";
inline constexpr std::string_view loss_text = "Verlustvortrag";

// The reports of abschluss: each begins with its title line and its column head, then one report line
// per balance, written in pieces: 15 blanks before a credit balance's amount, the amount and unit word,
// 15 blanks behind a debit balance's, then the account's name and number.
inline constexpr std::string_view balance_sheet_name = "Bilanz";
// The underscores show the column widths: 8 blanks, then "_______Aktiva" and "______Passiva" with
// 13 characters each, "Konto___" with 8 and "Nummer" with 6, with 2 blanks between the columns.
// report_amount, report_side_shift and report_account are built on the same widths, so a change
// here needs a change there.
inline constexpr std::string_view balance_sheet_head =
    "        Bilanz\n\n        _______Aktiva  ______Passiva  Konto___  Nummer\n\n";
inline constexpr std::string_view income_statement_name = "GuV";
// "_________Soll" and "________Haben" have 13 characters each, as Aktiva and Passiva do, so the
// same report line formats serve both reports.
inline constexpr std::string_view income_statement_head =
    "        GuV\n\n        _________Soll  ________Haben  Konto___  Nummer\n\n";
// One amount column and the gap behind it, 13 + 2. In front of a credit amount the blanks move its
// end from character 21 to 36, under Passiva or Haben. Behind a debit amount they fill the empty
// credit column, so the account's name starts at the same place either way.
inline constexpr std::size_t report_side_shift = 15;
// 8 blanks, 10 characters of amount, a blank and a unit word of two letters such as DM make 21,
// which is where the heading of the first column ends.
inline constexpr std::string_view report_amount = "        %10.2f %s";
// Continues the line from character 36: 2 + 8 for the name, left-aligned, and 2 + 6 for the
// number, right-aligned, end at 54 like the heading. Eight is also the length to which konten cuts
// an account's name for its file.
inline constexpr std::string_view report_account = "  %-8s  %6ld\n";

// buchen
inline constexpr std::string_view buchen_usage =
    "Aufruf: buchen [--datum JJJJ-MM-TT] [--beleg WORT] [--nummer N] [--einheit WORT] [--ust SATZ [--steuerkonto NUMMER]]\n"
    "               SOLLKONTO HABENKONTO BETRAG [TEXT ...]\n"
    "       buchen --storno N [--datum JJJJ-MM-TT] [--beleg WORT] [--nummer N] [TEXT ...]\n"
    "\n"
    "Bucht BETRAG von HABENKONTO auf SOLLKONTO (\"SOLLKONTO an HABENKONTO\"): eine Zeile unter \"Soll\" in\n"
    "der Kontendatei des Sollkontos und eine unter \"Haben\" in der des Habenkontos, beide mit derselben\n"
    "Nummer (der Belegnummer der Buchung) und dem TEXT dahinter. Beide Kontendateien muessen im aktuellen\n"
    "Verzeichnis stehen (konten legt sie an). Ein Konto kann auch mit seiner Nummer angegeben werden\n"
    "(buchen 1800 4400 119.00): die Kontendatei, deren Kopfzeile diese Nummer traegt. Der Betrag hat einen\n"
    "Dezimalpunkt und hoechstens zwei Nachkommastellen, zum Beispiel 480.50. Die Optionen duerfen ueberall\n"
    "vor einem -- stehen, auch hinter BETRAG; ein TEXT, der mit -- beginnt, steht hinter einem --.\n"
    "\n"
    "  --datum D       das Belegdatum JJJJ-MM-TT (sonst das heutige Datum)\n"
    "  --beleg WORT    der Beleg, 1 bis 36 Zeichen ohne Leerzeichen (sonst keiner)\n"
    "  --storno N      bucht die genaue Umkehrung der Buchung N des Journals (\"Storno zu N\" und TEXT)\n"
    "  --nummer N      die Nummer der Buchung, noch nicht im Journal (sonst eins mehr als\n"
    "                  die letzte Nummer des Journals; ohne Journal eins mehr als die hoechste Nummer in\n"
    "                  den Kontendateien *.hb des Verzeichnisses, 1 fuer die erste Buchung)\n"
    "  --ust SATZ      BETRAG ist brutto: bucht netto und die Steuer zu SATZ (19, 7; 16, 5) als zwei\n"
    "                  Buchungen, die Steuer auf das Steuerkonto (Verkauf 3806/3801, Einkauf 1406/1401)\n"
    "  --steuerkonto NUMMER  das Steuerkonto, wo die Konten weder Verkauf noch Einkauf zeigen\n"
    "  --einheit WORT  die Einheit des Betrags (sonst die der Umgebungsvariablen BUCHHALTUNG_EINHEIT, sonst\n"
    "                  die der letzten Buchungszeile des Sollkontos, sonst des Habenkontos, sonst EUR)\n"
    "\n"
    "Exit-Status: 0 gebucht; 1 fehlerhafte Angabe oder Kontendatei (nichts geschrieben);\n"
    "2 eine Datei konnte nicht gelesen, geschrieben oder gesperrt werden (nichts geaendert).\n"
    "\n"
    "Mehr dazu: man buchen\n";
// Repeats the three call lines at the top of buchen_usage word for word; the two texts have to be
// changed together.
inline constexpr std::string_view buchen_call =
    "Aufruf: buchen [--datum JJJJ-MM-TT] [--beleg WORT] [--nummer N] [--einheit WORT] [--ust SATZ [--steuerkonto NUMMER]]\n"
    "               SOLLKONTO HABENKONTO BETRAG [TEXT ...]\n"
    "       buchen --storno N [--datum JJJJ-MM-TT] [--beleg WORT] [--nummer N] [TEXT ...]\n";
inline constexpr std::string_view too_few_arguments = "Zu wenige Angaben\n";
// For "--nummer" as the last word or in front of another "--" word. An empty value such as
// "--einheit=" is not this case: read_options lets it pass and the check of that option judges it.
inline constexpr std::string_view option_without_value = "Option %s ohne Wert\n";
// 2147483647 is 2^31 - 1, the largest long on Windows, where long has 32 bits; so a Nummer within
// this limit fits the %ld slots on both platforms. The slot here is %s because the word typed may
// be no number at all.
inline constexpr std::string_view bad_nummer = "Nummer %s ungueltig: eine ganze Zahl von 1 bis 2147483647 angeben\n";
// In an account file the unit stands behind the amount as plain text. A unit that began with a
// digit or a comma would look like a piece of the number; comma_in_amount and
// unit_begins_with_digit are pruefen's findings for such lines.
inline constexpr std::string_view bad_unit =
    "Einheit %s ungueltig: 1 bis 15 Zeichen ohne Leer- und Steuerzeichen und ohne Punkt, vorn keine Ziffer und kein Komma\n";
// The second slot is the amount as it should be typed: for 480,50 the message ends with "also
// 480.50".
inline constexpr std::string_view amount_with_comma = "Betrag %s ungueltig: mit Dezimalpunkt schreiben, also %s\n";
// A minus sign would say the same as swapped accounts: 5.00 taken back from "Kasse an Bank" is
// 5.00 booked as "Bank an Kasse". So there is one way to write it, and amounts stay positive.
inline constexpr std::string_view amount_with_sign =
    "Betrag %s ungueltig: ohne Vorzeichen angeben (fuer die Gegenbuchung die Konten tauschen)\n";
// For a word such as 1e3, which the usual number-reading functions of C would take as 1000.
inline constexpr std::string_view amount_with_exponent = "Betrag %s ungueltig: ohne Exponent schreiben\n";
// An amount such as 480.505 is refused and not rounded, so the amount booked is the one that was
// typed.
inline constexpr std::string_view amount_with_decimals = "Betrag %s ungueltig: hoechstens zwei Nachkommastellen\n";
// The limit falls between 9999999999999.99, with 13 digits before the point, and
// 10000000000000.00, with 14.
inline constexpr std::string_view amount_too_large = "Betrag %s ungueltig: hoechstens 13 Stellen vor dem Punkt\n";
inline constexpr std::string_view amount_zero = "Betrag %s ungueltig: muss groesser als 0 sein\n";
// This text would fit 480,50 or 1e3 as well, so it belongs behind the more exact messages above
// and is for words that none of them describes.
inline constexpr std::string_view amount_not_a_number =
    "Betrag %s ungueltig: nur Ziffern, ein Punkt und hoechstens zwei Nachkommastellen, zum Beispiel 480.50\n";
// A line end inside the text would split the booking line in two when the account file is read
// back.
inline constexpr std::string_view text_with_control = "Buchungstext ungueltig: enthaelt Steuerzeichen\n";
inline constexpr std::string_view bad_account_name = "Konto %s ungueltig: kein Name einer Kontendatei\n";
// Slots: the word typed, then the file looked for, as in "Konto Kasse unbekannt: keine Kontendatei
// Kasse.hb". Where the word is a number, account_number_unknown says more.
inline constexpr std::string_view unknown_account = "Konto %s unbekannt: keine Kontendatei %s\n";
inline constexpr std::string_view same_account_file = "Soll- und Habenkonto sind dieselbe Kontendatei %s\n";
// The heading tells where the Soll and Haben columns lie. Without it there is no place to set an
// amount so that it is read back on the right side.
inline constexpr std::string_view account_file_without_column_head = "Kontendatei %s hat keine Spaltenueberschrift mit Soll und Haben\n";
// The closing does not read behind such a mark, as text_behind_end_mark says. A booking line added
// at the end of this file would therefore be missing from the balances.
inline constexpr std::string_view text_behind_mark =
    "Kontendatei %s enthaelt Text hinter einer Dateiende-Marke (Strg+Z); nichts gebucht\n";
// The limit lies below the 254 characters of piece_read_as_entry, beyond which the rest of a line
// is read as an entry of its own. A line within it comes back in one piece.
inline constexpr std::string_view line_too_long =
    "Buchungszeile fuer %s waere laenger als 253 Zeichen; den Buchungstext kuerzen\n";
// The side of an amount follows from its column, so a debit amount has to end to the left of the
// Haben column. One that is too wide for that room could be taken for a credit.
inline constexpr std::string_view debit_out_of_reach =
    "Buchungszeile fuer %s: der Betrag passt nicht links vor die Haben-Spalte\n";
// "wuerde" says that this is found before the line is written: the finished line is read the way
// the readers would read it and compared with the booking that was asked for.
inline constexpr std::string_view read_back_differs =
    "Buchungszeile fuer %s wuerde anders gelesen als gebucht; nichts gebucht\n";
// The next Nummer is the highest one plus 1. When 2147483647 is in use there is no next one,
// although lower numbers may be free; so the user is asked to name one.
inline constexpr std::string_view no_free_nummer = "Keine freie Nummer mehr; die Nummer mit --nummer angeben\n";
// The brackets take one of the reason texts further down, as in the other messages of this group
// that end in "(%s)".
inline constexpr std::string_view cannot_lock = "Kann das Verzeichnis nicht fuer die Buchung sperren (%s)\n";
inline constexpr std::string_view cannot_open_account = "Kann Kontendatei %s nicht oeffnen (%s)\n";
inline constexpr std::string_view cannot_read = "Kann Datei %s nicht lesen (%s)\n";
inline constexpr std::string_view cannot_list_folder = "Kann das Verzeichnis nicht lesen (%s)\n";
// A booking goes into two account files. "nichts gebucht" is true only if a line already written
// to the first file is taken out again; where that does not succeed, cannot_cut_back is the text.
inline constexpr std::string_view cannot_write_account = "Kann Kontendatei %s nicht schreiben (%s); nichts gebucht\n";
// Unlike its neighbours this does not say "nichts gebucht": the file may still hold a part of the
// booking, so the user is asked to look at it.
inline constexpr std::string_view cannot_cut_back =
    "Kann Kontendatei %s nicht auf ihren alten Stand zuruecksetzen (%s); bitte pruefen\n";
// The confirmation counts as a part of the booking: if it cannot be shown, the booking does not
// stand.
inline constexpr std::string_view confirmation_not_written =
    "Fehler beim Schreiben von Standardausgabe; nichts gebucht\n";
// A booking made (buchen) or opened (vortragen).
inline constexpr std::string_view booked = "Buchung %ld: %s an %s %.2f %s\n";

// The reasons that the messages give for a failed call of the system.
inline constexpr std::string_view reason_no_space = "kein Platz mehr auf dem Datentraeger";
// These reasons are bare phrases without a line end, since they stand inside another message:
// "Kann Datei Bank.hb nicht lesen (keine Berechtigung)".
inline constexpr std::string_view reason_no_permission = "keine Berechtigung";
inline constexpr std::string_view reason_read_only = "schreibgeschuetzt";
inline constexpr std::string_view reason_input_output = "Ein-/Ausgabefehler";
inline constexpr std::string_view reason_too_large = "Datei zu gross";
// The remainder, for a failure that none of the reasons above describes.
inline constexpr std::string_view reason_other = "Systemfehler";

// pruefen
inline constexpr std::string_view pruefen_usage =
    "Aufruf: pruefen < kontenrahmen\n"
    "        pruefen --anker\n"
    "\n"
    "Prueft die Konten des Kontenrahmens vor dem Abschluss: liest jede Kontendatei Name.hb im aktuellen\n"
    "Verzeichnis, schreibt die Summen- und Saldenliste auf die Standardausgabe und jeden Befund mit Datei\n"
    "und Zeile auf die Standardfehlerausgabe. Keine Datei wird geschrieben oder veraendert.\n"
    "Hat das Verzeichnis ein Journal, werden auch seine Zeilen und seine Hash-Kette geprueft, und jede\n"
    "seiner Buchungen muss in beiden Kontendateien stehen; --anker schreibt nur den letzten Hash des\n"
    "geprueften Journals auf die Standardausgabe.\n"
    "\n"
    "Exit-Status: 0 kein Befund; 1 Befunde, oder eine unbekannte Option (nichts geprueft); 2 die\n"
    "Standardeingabe, eine Kontendatei oder die Standardausgabe konnte nicht gelesen oder geschrieben werden.\n"
    "\n"
    "Mehr dazu: man pruefen\n";

// The Summen- und Saldenliste of pruefen: one line per account file in chart order, with the account's
// name and number from its head line, the sums of its debits and credits, its balance without sign and
// the side of the balance (one character: S, H, or a blank for a zero balance), and the unit word of its
// last entry line; then the sums over all accounts.
inline constexpr std::string_view trial_balance_head =
    "Summen- und Saldenliste\n\nKonto     Nummer          Soll         Haben         Saldo\n\n";
// The widths add up to the heading's columns: the name ends at 8, the number at 8 + 2 + 6 = 16,
// then three amounts of 12 with 2 blanks in front end at 30, 44 and 58, under the last letters of
// Soll, Haben and Saldo. The side and the unit stand behind that, without a heading.
inline constexpr std::string_view trial_balance_line = "%-8s  %6ld  %12.2f  %12.2f  %12.2f %s %s\n";
inline constexpr std::string_view debit_balance_mark = "S";
inline constexpr std::string_view credit_balance_mark = "H";
// A blank and not an empty text, so that the unit word behind it stays in its column when the
// balance is zero.
inline constexpr std::string_view zero_balance_mark = " ";
// The label and its blanks take 18 characters, which is 8 + 2 + 6 + 2 of trial_balance_line, so
// the two sums end at 30 and 44 under their columns. There is no unit and no sum of the balances.
inline constexpr std::string_view trial_balance_total = "\nSumme             %12.2f  %12.2f\n";

// The findings of pruefen, one line each: the account file's name and the line number, or the file's name
// alone for a finding that belongs to no line, then the finding.
inline constexpr std::string_view finding_at_line = "%s Zeile %ld: ";
inline constexpr std::string_view finding_in_file = "%s: ";
inline constexpr std::string_view amount_without_unit =
    "Betrag ohne Einheit: keine Buchungszeile, der Abschluss uebergeht sie\n";
// "480,50 EUR" is reported as read with 480.00 and the unit ",50": the number ends at the comma,
// so the 50 cents are lost to the sums. The two slots show what was really counted.
inline constexpr std::string_view comma_in_amount =
    "Komma im Betrag: gelesen als %.2f mit der Einheit %s; das Dezimalzeichen ist der Punkt\n";
// This is how a blank between the thousands shows up: "1 234.50 EUR" is read as 1.00 with the unit
// "234.50".
inline constexpr std::string_view unit_begins_with_digit =
    "Einheit beginnt mit einer Ziffer: gelesen als %.2f mit der Einheit %s\n";
// An editor may show a tab as up to 8 blanks, while the reader counts one character. The amount
// can look right on the screen and still be read in another column, so the slot says how it was
// taken.
inline constexpr std::string_view tab_before_unit =
    "Tabulator vor der Einheit (er zaehlt als ein Zeichen): als %s gelesen\n";
// First the unit of this line, then the one that most lines have. The majority is the measure:
// with nine lines in DM and one in EUR, the EUR line is the one to be named.
inline constexpr std::string_view mixed_unit = "Einheit %s, die meisten Buchungszeilen haben %s\n";
// Slots: the other account's file, the side, the amount, the Konto and the Nummer that its line
// would need. For a debit of 50.00 in Kasse.hb against Bank with Nummer 7: "Bank.hb hat keine
// Zeile Haben 50.00 mit Konto Kasse und Nummer 7".
inline constexpr std::string_view counter_entry_missing =
    "Gegenbuchung fehlt: %s hat keine Zeile %s %.2f mit Konto %s und Nummer %ld\n";
// A counter entry is looked for by Konto and Nummer together, as counter_entry_missing shows, so a
// line that lacks one of them gives nothing to search with. It gets this finding or the next
// instead.
inline constexpr std::string_view unpaired_without_konto = "ohne Konto und Nummer: keiner Gegenbuchung zuzuordnen\n";
inline constexpr std::string_view unpaired_without_nummer = "ohne Nummer: keiner Gegenbuchung zuzuordnen\n";
inline constexpr std::string_view unknown_konto = "Konto %s nennt keine Kontendatei des Kontenrahmens\n";
inline constexpr std::string_view chart_lines_clash_found =
    "Zeile %ld: Konto %s (%ld) ergibt dieselbe Datei wie Zeile %ld: Konto %s (%ld); nicht noch einmal gezaehlt\n";
inline constexpr std::string_view file_missing = "Datei fehlt (Konto %s)\n";
// Set apart from file_missing and file_unreadable because the remedy differs: here something of
// that name exists, but it is a folder.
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
// The ranges are what the two reports leave over: below 4000 and 9000 to 9099 belong to the
// Bilanz, 4000 to 7999 to the GuV (see mapping_wrong_kind), so 8000 to 8999 and everything from
// 9100 remain.
inline constexpr std::string_view balance_in_no_report =
    "Saldo %.2f %s auf Konto %ld, das in keinen Bericht gehoert (8000 bis 8999, ab 9100)\n";
inline constexpr std::string_view read_error_in_file = "Lesefehler: der Rest der Datei ist nicht geprueft\n";
// A double ends near 1.8 times 10 to the 308th; a longer number becomes infinity. A sum that takes
// it in stays infinite, or becomes no number at all once an infinity of the other sign is added.
inline constexpr std::string_view amount_not_finite =
    "Betrag zu gross fuer eine Zahl (unendlich): Saldo und Summen werden unbrauchbar\n";
// The same state of a file for which buchen gives text_behind_mark; the two programs have to agree
// on it, as this finding also says what buchen does.
inline constexpr std::string_view text_behind_end_mark =
    "Text hinter der Dateiende-Marke (Strg+Z): der Abschluss liest ihn nicht, buchen bucht hier nicht\n";
inline constexpr std::string_view read_error_in_chart =
    "Standardeingabe: Lesefehler, der Rest des Kontenrahmens ist nicht gelesen\n";
inline constexpr std::string_view profits_differ =
    "Bilanz und GuV: Bilanzgewinn %.2f DM und GuVGewinn %.2f DM stimmen nicht ueberein\n";

// Accounts named by number (account_lookup.h), where no account file has the typed word's name: the word,
// then the file names.
inline constexpr std::string_view account_number_unknown =
    "Konto %s unbekannt: keine Kontendatei %s, und keine Kontendatei traegt diese Nummer\n";
// A number that two files carry is refused instead of settled by taking the first file found,
// since the booking could land in the wrong account. Both file names are shown so that the user
// can choose by name.
inline constexpr std::string_view account_number_twice =
    "Konto %s mehrdeutig: die Kontendateien %s und %s tragen diese Nummer; das Konto mit Namen angeben\n";
// The forms for a number given to an option begin with the option and its word: "--gewinn 2000:
// kein Konto des Kontenrahmens traegt diese Nummer".
inline constexpr std::string_view option_account_number_unknown =
    "%s %s: kein Konto des Kontenrahmens traegt diese Nummer\n";
inline constexpr std::string_view option_account_number_twice =
    "%s %s mehrdeutig: die Kontendateien %s und %s tragen diese Nummer; das Konto mit Namen angeben\n";

// The books' unit (books_unit.h): the unit that buchen takes from the last entry line of an account file
// and that cannot be a booking's unit, then that file.
inline constexpr std::string_view unit_of_last_entry_invalid =
    "Einheit %s der letzten Buchungszeile in %s ungueltig; die Einheit mit --einheit angeben\n";
// The private accounts (2100 to 2799), which vortragen closes into the --gewinn account.
inline constexpr std::string_view private_text = "Privat";
// Private accounts begin the new year empty, as vortragen_usage says, so their old balances need
// an account to go to. Without --gewinn none is named. Slots: the private account's name, then its
// number.
inline constexpr std::string_view private_without_profit_account =
    "Privatkonto %s (%ld) im Kontenrahmen: --gewinn KONTO nennt das Kapitalkonto, in das die Privatkonten "
    "abgeschlossen werden\n";
// The --gewinn account takes up the private accounts' balances. A private account in that place
// would be source and target at once.
inline constexpr std::string_view profit_account_is_private =
    "--gewinn %s: Konto %ld ist ein Privatkonto (2100 bis 2799); das Kapitalkonto angeben\n";

// pruefen refuses an option it does not know.
inline constexpr std::string_view pruefen_call = "Aufruf: pruefen < kontenrahmen\n";

// bericht
inline constexpr std::string_view bericht_usage =
    "Aufruf: bericht [--firma NAME] [--jahr JJJJ] [--vorjahr ORDNER] [--html DATEI] [--text DATEI]\n"
    "               [--csv DATEI] [--zuordnung DATEI] < kontenrahmen\n"
    "\n"
    "Schliesst die Konten des Kontenrahmens ab wie abschluss (ohne Bilanz, GuV oder eine Kontendatei zu\n"
    "schreiben) und schreibt den Jahresabschluss: die Bilanz nach 266 HGB, die Gewinn- und\n"
    "Verlustrechnung nach 275 Abs. 2 HGB, jeden Posten mit seinen Konten und seiner Summe, und als Anhang\n"
    "die Summen- und Saldenliste. Die Zuordnung der Kontonummern zu den Posten steht in einer Tabelle\n"
    "(sonst die mitgelieferte fuer den SKR04).\n"
    "\n"
    "  --firma NAME       der Name der Firma in der Ueberschrift\n"
    "  --jahr JJJJ        das Geschaeftsjahr in der Ueberschrift (sonst das Jahr des Journals)\n"
    "  --vorjahr ORDNER   die Buecher des Vorjahres (derselbe Kontenrahmen): eine Spalte Vorjahr\n"
    "  --text DATEI       der Bericht als Text (UTF-8)\n"
    "  --html DATEI       der Bericht als HTML-Seite zum Drucken (A4)\n"
    "  --csv DATEI        die Posten und Summen fuer eine Tabellenkalkulation\n"
    "  --zuordnung DATEI  die Tabelle der Zuordnung\n"
    "Ohne --text, --html und --csv geht der Text auf die Standardausgabe. Jede Datei wird ganz ersetzt.\n"
    "\n"
    "Exit-Status: 0 fertig; 1 eine Zahl geht nicht auf (Bilanzsummen, ein Konto ohne Posten, fehlende\n"
    "Konten) oder eine fehlerhafte Angabe; 2 eine Datei konnte nicht gelesen oder geschrieben werden.\n"
    "\n"
    "Mehr dazu: man bericht\n";
inline constexpr std::string_view bericht_call =
    "Aufruf: bericht [--firma NAME] [--jahr JJJJ] [--vorjahr ORDNER] [--html DATEI] [--text DATEI] [--csv DATEI] [--zuordnung DATEI] < kontenrahmen\n";
inline constexpr std::string_view bad_year = "Jahr %s ungueltig: vier Ziffern angeben, zum Beispiel 2026\n";
// A report replaces its file as a whole, as bericht_usage says. A name such as Bank.hb behind
// --text would wipe out that account's bookings, so it is refused.
inline constexpr std::string_view report_over_account_file =
    "Datei %s ist der Name einer Kontendatei; der Bericht geht in eine andere Datei\n";
inline constexpr std::string_view mapping_unreadable = "Kann die Zuordnung %s nicht lesen\n";
// The last slot takes one of the phrases below, which for that reason have no line end of their
// own: "Zuordnung tabelle.txt Zeile 12: der Posten hat keinen Titel".
inline constexpr std::string_view mapping_bad_line = "Zuordnung %s Zeile %ld: %s\n";
// The brackets list the words that a line of the table can begin with; a new kind of line has to
// be added here too.
inline constexpr std::string_view mapping_unknown_line = "unbekannte Zeile (posten, ergebnis, summe, konten)";
inline constexpr std::string_view mapping_bad_side = "die Seite ist Aktiva, Passiva oder GuV";
inline constexpr std::string_view mapping_bad_key = "die Gliederung fehlt oder ist laenger als 15 Zeichen";
inline constexpr std::string_view mapping_item_twice = "der Posten steht schon in einer frueheren Zeile";
inline constexpr std::string_view mapping_no_title = "der Posten hat keinen Titel";
// The table is read from the top, so the order of its lines matters: a higher item comes before
// those under it, and an item before the line that gives it accounts (mapping_unknown_item).
inline constexpr std::string_view mapping_no_parent = "der uebergeordnete Posten fehlt davor";
// VON equal to BIS is allowed and names a single account number, such as 1800 to 1800.
inline constexpr std::string_view mapping_bad_range = "VON und BIS sind Kontonummern, VON nicht groesser als BIS";
inline constexpr std::string_view mapping_unknown_item = "der Posten ist nicht davor als posten genannt";
inline constexpr std::string_view mapping_text_behind = "Text hinter dem Posten";
inline constexpr std::string_view mapping_wrong_kind =
    "die Nummern gehoeren nicht alle zur Seite des Postens (Bilanz unter 4000 und 9000 bis 9099, GuV 4000 bis 7999)";
// An account has to lead to one item. With 1800 to 1899 on one line and 1850 to 1950 on another,
// the numbers 1850 to 1899 would belong to two.
inline constexpr std::string_view mapping_overlap = "die Nummern ueberschneiden sich mit einer anderen Zeile";
// For an item under Aktiva the counter item has to lie under Passiva, and the other way round, and
// it must be one that has accounts itself.
inline constexpr std::string_view mapping_bad_counter =
    "der Gegenposten ist kein Posten mit Konten auf der anderen Seite der Bilanz";
inline constexpr std::string_view cannot_enter_folder = "Kann das Verzeichnis %s nicht lesen\n";
// The line in front of the messages about the year before's books: "Im Vorjahr (ORDNER):".
inline constexpr std::string_view prior_year_heading_start = "Im Vorjahr (";
inline constexpr std::string_view prior_year_heading_end = "):\n";
// The balance of such an account would be missing from the report's totals. The number is shown
// beside the name because the table goes by numbers.
inline constexpr std::string_view account_not_mapped = "Konto %s (Nummer %ld) gehoert zu keinem Posten der Zuordnung\n";
inline constexpr std::string_view balance_beyond_report = "Konto %s: Saldo %.2f %s ist zu gross fuer den Bericht\n";
// Slots: the account, its unit, then the unit of the books. Amounts in different units cannot be
// added up into one total.
inline constexpr std::string_view unit_differs = "Konto %s hat die Einheit %s, die Buecher %s\n";
inline constexpr std::string_view totals_differ = "Bilanz geht nicht auf: Summe Aktiva %.2f, Summe Passiva %.2f\n";
inline constexpr std::string_view prior_totals_differ =
    "Vorjahr: Bilanz geht nicht auf: Summe Aktiva %.2f, Summe Passiva %.2f\n";
// The booking record (journal/booking_record.h): buchen taking back a booking that was not finished, and
// what the readers say of one and of a booking that runs.
inline constexpr std::string_view booking_taken_back =
    "Buchung %ld war nicht zu Ende geschrieben und ist zurueckgenommen\n";
// Taking the booking back means cutting the file to its old length. If something was changed after
// the interruption, that would be cut away too, so the file is left alone and the user has to
// decide.
inline constexpr std::string_view booking_file_changed_since =
    "Kontendatei %s ist seit der nicht zu Ende geschriebenen Buchung %ld veraendert worden und bleibt, wie sie ist; bitte pruefen\n";
// The old booking has to be out of the files before a new one goes in, so this failure stops the
// new one too. The Nummer named is that of the old booking, not of the one just asked for.
inline constexpr std::string_view booking_not_taken_back =
    "Kann die nicht zu Ende geschriebene Buchung %ld in Kontendatei %s nicht zuruecknehmen (%s); nichts gebucht\n";
// The record is what a later run uses to take back an interrupted booking. Without it a break
// between the two account files could not be undone, so the booking is not begun.
inline constexpr std::string_view cannot_record_booking =
    "Kann die Buchung nicht in Datei %s festhalten (%s); nichts gebucht\n";
// A record that stays behind marks its booking as unfinished, and the next run of buchen would
// take it back. So the booking cannot count as made while the file is still there.
inline constexpr std::string_view cannot_remove_record = "Kann Datei %s nicht entfernen (%s); nichts gebucht\n";
// The lock on one account file, in contrast to cannot_lock, which is about the folder.
inline constexpr std::string_view cannot_lock_account = "Kann Kontendatei %s nicht fuer die Buchung sperren (%s)\n";
// Not an error: it tells the user why the program seems to stand still.
inline constexpr std::string_view waiting_for_booking = "Warte auf das Ende einer laufenden Buchung\n";
// pruefen's finding (behind finding_in_file with the record's name) and vortragen's refusal.
inline constexpr std::string_view booking_left_finding =
    "eine Buchung ist nicht zu Ende geschrieben; der naechste Aufruf von buchen nimmt sie zurueck\n";
// vortragen refuses where pruefen only reports: a booking that stands in one account file and not
// in the other would carry false balances into the new books.
inline constexpr std::string_view booking_left_refused =
    "Eine Buchung ist nicht zu Ende geschrieben (Datei %s); erst buchen aufrufen, das sie zuruecknimmt\n";

// journal: the listing of the journal, the Kontoblatt of one account, their CSV, and the problems of the
// journal's lines.
inline constexpr std::string_view journal_usage =
    "Aufruf: journal [--von JJJJ-MM-TT] [--bis JJJJ-MM-TT] [--konto KONTO] [--csv]\n"
    "\n"
    "Zeigt die Buchungen des Journals im aktuellen Verzeichnis in der Reihenfolge ihrer Erfassung, mit\n"
    "den Summen je Einheit; mit --konto das Kontoblatt des Kontos (jede seiner Buchungen mit Gegenkonto\n"
    "und laufendem Saldo; KONTO ist der Name oder die Nummer des Kontos). --von und --bis zeigen nur die\n"
    "Buchungen mit einem Belegdatum von bis (je einschliesslich); --csv schreibt dasselbe als CSV fuer\n"
    "Tabellenkalkulationen (Semikolon, Dezimalkomma). Prueft dabei jede Zeile und die Hash-Kette des\n"
    "Journals; aendert nichts.\n"
    "\n"
    "Exit-Status: 0 fertig; 1 das Journal besteht die Pruefung nicht, oder der Aufruf ist fehlerhaft;\n"
    "2 das Journal konnte nicht gelesen oder die Ausgabe nicht geschrieben werden.\n"
    "\n"
    "Mehr dazu: man journal\n";
inline constexpr std::string_view journal_call =
    "Aufruf: journal [--von JJJJ-MM-TT] [--bis JJJJ-MM-TT] [--konto KONTO] [--csv]\n";
inline constexpr std::string_view unexpected_argument = "Unerwartete Angabe %s\n";
// For a word of the wrong form, such as 14.03.2026. A word of the right form that names no day,
// such as 2026-02-30, gets date_no_such_day.
inline constexpr std::string_view date_bad_form = "Datum %s ungueltig: JJJJ-MM-TT schreiben, etwa 2026-03-14\n";
inline constexpr std::string_view date_no_such_day = "Datum %s gibt es nicht im Kalender\n";
inline constexpr std::string_view journal_missing = "Kein Journal: die Datei Journal fehlt in diesem Verzeichnis\n";
inline constexpr std::string_view journal_is_folder = "Journal ist ein Verzeichnis, keine Datei\n";
inline constexpr std::string_view journal_read_error = "Lesefehler im Journal nach Zeile %ld: der Rest ist nicht gelesen\n";
// The journal can still be shown without the hash, only its chain stays unchecked. buchen has to
// refuse in the same case (no_sha256), because a new journal line needs a hash.
inline constexpr std::string_view journal_without_hash = "SHA-256 ist nicht verfuegbar: die Kette des Journals ist nicht geprueft\n";
inline constexpr std::string_view sum_too_large = "Summe zu gross: die Summen fehlen\n";
// Both slots take the same number, the limit on units.
inline constexpr std::string_view too_many_units = "Mehr als %ld Einheiten: Summen nur der ersten %ld\n";
// The problems of the journal's lines, each with the line's number (the head is line 1).
inline constexpr std::string_view journal_bad_head =
    "Journal Zeile %ld: keine Kopfzeile Journal 1 mit einem Anker aus 64 Hexadezimalziffern\n";
inline constexpr std::string_view journal_line_too_long = "Journal Zeile %ld: laenger als %ld Zeichen\n";
inline constexpr std::string_view journal_text_too_long = "Journal Zeile %ld: Text laenger als %ld Zeichen\n";
inline constexpr std::string_view journal_field_missing = "Journal Zeile %ld: %s fehlt\n";
// Slots: the line, the field's name, then what stands in the field. journal_field_missing is for a
// field that is not there, so it has nothing to quote.
inline constexpr std::string_view journal_field_bad = "Journal Zeile %ld: %s ungueltig: %s\n";
inline constexpr std::string_view journal_no_such_day = "Journal Zeile %ld: Belegdatum %s ist kein Kalendertag\n";
inline constexpr std::string_view journal_text_control = "Journal Zeile %ld: Text mit Steuerzeichen\n";
// A line's hash covers the line and the hash before it, so a change breaks the chain at that
// place. The hash cannot tell whether a line was changed, removed or added, so the message names
// all three.
inline constexpr std::string_view journal_chain_broken =
    "Journal Zeile %ld: Hash folgt nicht aus der Zeile davor (Zeile geaendert, entfernt oder eingefuegt)\n";
// The listing: one line per booking, columns of 6, 10, 12, 8, 8 and 13 characters, then the unit and the
// text; a sum line per unit under the amounts.
inline constexpr std::string_view listing_head =
    "Journal\n"
    "\n"
    "Nummer  Belegdatum  Beleg         Soll      Haben            Betrag      Text\n"
    "\n";
// The columns with their gaps of 2 put the amount's start at 6 + 2 + 10 + 2 + 12 + 2 + 8 + 2 + 8 +
// 2 = 54 and its end at 67. The format has no line end, since the unit and the text follow. The
// date has no width of its own: JJJJ-MM-TT is 10 characters.
inline constexpr std::string_view listing_line = "%6ld  %s  %-12s  %-8s  %-8s  %13s ";
// 54 is the start of the amount in listing_line, so the sum ends at 67 too, under the amounts. A
// change of a column width there has to be carried over to this number and to the next format.
inline constexpr std::string_view listing_sum = "%-54s%13s %s\n";
inline constexpr std::string_view listing_sum_of_nothing = "%-54s%13s\n";  // no booking shown: no unit
inline constexpr std::string_view sum_label = "Summe";
// The Kontoblatt: one line per booking of the account, columns of 10, 6, 12, 10 and three of 13
// characters, the side of the balance (S, H or a blank for zero) and the unit; then the sums.
inline constexpr std::string_view account_sheet_head =
    "Kontoblatt %s\n"
    "\n"
    "Belegdatum  Nummer  Beleg         Gegenkonto           Soll          Haben          Saldo\n"
    "\n";
// Debit starts at 10 + 2 + 6 + 2 + 12 + 2 + 10 + 2 = 46, credit ends at 74, and the two blanks
// behind it lead to 76, where account_sheet_balance takes over. Both amounts are texts, so the
// side that is not used can stay blank.
inline constexpr std::string_view account_sheet_line = "%s  %6ld  %-12s  %-10s  %13s  %13s  ";
// 76 is the full width of account_sheet_line, so the opening balance comes to stand in the column
// of the running balance.
inline constexpr std::string_view account_sheet_opening = "%-76s";
inline constexpr std::string_view opening_label = "Anfangssaldo";
// 46 + 13 + 2 + 13 + 2 is 76 again: the sums stand under Soll and Haben, and the closing balance
// lies under the balances above.
inline constexpr std::string_view account_sheet_sum = "\n%-46s%13s  %13s  ";
// The balance behind each of the three: the amount, the side and the unit.
inline constexpr std::string_view account_sheet_balance = "%13s %s %s\n";
// (the side of the balance: debit_balance_mark, credit_balance_mark, zero_balance_mark as in pruefen)
// The same as CSV: fields separated by ';', amounts with a decimal comma.
inline constexpr std::string_view csv_listing_head = "Nummer;Belegdatum;Beleg;Soll;Haben;Betrag;Einheit;Text\n";
// The side of the balance has a field of its own (S/H), just as the printed sheet sets it behind
// the amount. Semicolons part the fields because the comma is the decimal mark: 480,50 would
// otherwise fall into two fields.
inline constexpr std::string_view csv_account_sheet_head =
    "Belegdatum;Nummer;Beleg;Gegenkonto;Soll;Haben;Saldo;S/H;Einheit\n";
// ustva: the VAT return (Umsatzsteuer-Voranmeldung) of a month, a quarter or a span of days, from the
// journal; its cross-check against the tax accounts.
inline constexpr std::string_view ustva_usage =
    "Aufruf: ustva --monat JJJJ-MM | --quartal JJJJ-Q | --von JJJJ-MM-TT --bis JJJJ-MM-TT [--csv]\n"
    "\n"
    "Zeigt die Zeilen der Umsatzsteuer-Voranmeldung fuer den Zeitraum, nach dem Belegdatum der Buchungen\n"
    "im Journal des aktuellen Verzeichnisses: die Umsaetze zu 19 % (Kz 81) und 7 % (Kz 86) in vollen Euro\n"
    "und ihre Steuer, die Vorsteuer (Kz 66) und die Vorauszahlung (Kz 83, ein Ueberschuss mit Minus).\n"
    "Steuer, die ohne Steuerfeld auf den Steuerkonten gebucht ist, zaehlt mit und wird genannt. Prueft die\n"
    "Steuer gegen die Buchungen auf den Steuerkonten; --csv schreibt dasselbe als CSV (Semikolon,\n"
    "Dezimalkomma). Aendert nichts.\n"
    "\n"
    "Exit-Status: 0 fertig; 1 eine Differenz zu den Steuerkonten, das Journal besteht die Pruefung nicht,\n"
    "oder der Aufruf ist fehlerhaft; 2 das Journal oder das Verzeichnis konnte nicht gelesen oder die\n"
    "Ausgabe nicht geschrieben werden.\n"
    "\n"
    "Mehr dazu: man ustva\n";
inline constexpr std::string_view ustva_call =
    "Aufruf: ustva --monat JJJJ-MM | --quartal JJJJ-Q | --von JJJJ-MM-TT --bis JJJJ-MM-TT [--csv]\n";
inline constexpr std::string_view ustva_month_bad = "Monat %s ungueltig: JJJJ-MM schreiben, etwa 2026-03\n";
// The digit behind the dash is the quarter, so 2026-1 is January to March, while --monat writes
// the month with two digits: 2026-01 is January.
inline constexpr std::string_view ustva_quarter_bad = "Quartal %s ungueltig: JJJJ-Q schreiben, etwa 2026-1\n";
// --von and --bis together count as one period. The message covers none as well as more than one.
inline constexpr std::string_view ustva_one_period =
    "Genau einen Zeitraum angeben: --monat, --quartal oder --von mit --bis\n";
// The end comes first in the slots: "--bis 2026-01-31 liegt vor --von 2026-02-01". The same day in
// both is not backwards, since "vor" means earlier.
inline constexpr std::string_view ustva_span_backwards = "Zeitraum leer: --bis %s liegt vor --von %s\n";
// A tax account is known by its number. With two files for one number it would be open whose
// bookings the return is to be checked against.
inline constexpr std::string_view ustva_tax_account_twice =
    "Steuerkonto %ld steht in zwei Kontodateien: %s und %s\n";
// Slots: the figure that differs, the tax from the tax fields, the account's number and name, the
// tax booked on it. Example: 19.00 by the tax field but 0.00 on account 3806.
inline constexpr std::string_view ustva_difference =
    "Differenz %s: Steuer laut Steuerfeld %s, auf dem Steuerkonto %ld (%s) gebucht %s\n";
// Fits the brackets of ustva_difference, where the name would stand, when no account file has the
// number: "auf dem Steuerkonto 3806 (fehlt)".
inline constexpr std::string_view ustva_no_tax_account = "fehlt";
// The return: a heading with the period, then one line per figure: the Kz in 4 columns, the label in 58,
// the base in 20 and the tax in 15.
inline constexpr std::string_view ustva_head =
    "Umsatzsteuer-Voranmeldung %s bis %s\n"
    "\n"
    "Kz  Bezeichnung                                                Bemessungsgrundlage         Steuer\n"
    "\n";
// 4 + 58 + 20 + 15 = 97 characters, as long as the heading, with both amounts right-aligned. The
// amounts are texts, so a figure without a base or without a tax can leave that column blank.
inline constexpr std::string_view ustva_line = "%-4s%-58s%20s%15s\n";
inline constexpr std::string_view ustva_csv_head = "Kz;Bezeichnung;Bemessungsgrundlage;Steuer\n";
// The per cent sign is plain text here. The label has to go in as an argument of ustva_line; taken
// as a format, the sign would begin a conversion.
inline constexpr std::string_view ustva_label_81 = "Umsaetze zum Steuersatz von 19 %";
inline constexpr std::string_view ustva_label_86 = "Umsaetze zum Steuersatz von 7 %";
// One row for two Kz: the base belongs to 35 and the tax to 36. The Kz column names one of them,
// so the label has to name the other.
inline constexpr std::string_view ustva_label_35 = "Umsaetze zu anderen Steuersaetzen (16 %, 5 %), Steuer Kz 36";
// Tax that was booked straight to a tax account carries no rate and no net amount, so no base can
// be given for it.
inline constexpr std::string_view ustva_label_output_by_hand = "Umsatzsteuer ohne Steuerfeld, von Hand gebucht";
inline constexpr std::string_view ustva_label_66 = "Vorsteuerbetraege aus Rechnungen von anderen Unternehmern";
// "davon" means that this amount is already contained in Kz 66 and must not be subtracted once
// more. With 190.00 of output tax and 50.00 in Kz 66, of which 10.00 by hand, Kz 83 is 140.00 and
// not 130.00.
inline constexpr std::string_view ustva_label_input_by_hand = "davon Vorsteuer ohne Steuerfeld, von Hand gebucht";
// Output tax less input tax: 190.00 less 250.00 gives -60.00, a surplus in the taxpayer's favour,
// which the minus in the brackets points to.
inline constexpr std::string_view ustva_label_83 = "Verbleibende Umsatzsteuer-Vorauszahlung (Ueberschuss: -)";
// bericht and the folder's journal: the report's year where the journal's bookings span several, and a
// journal that fails its check (the report then names no state of the journal).
inline constexpr std::string_view journal_years_differ =
    "Die Buchungen des Journals sind aus den Jahren %ld bis %ld: der Bericht nennt kein Jahr; --jahr JJJJ nennt es\n";
inline constexpr std::string_view journal_not_anchored =
    "Das Journal besteht die Pruefung nicht: der Bericht nennt keinen Stand des Journals\n";
// pruefen and the folder's journal: its bookings judged together and against the account files. The
// journal's findings name their journal line; that of an account line stands behind finding_at_line.
inline constexpr std::string_view journal_nummer_twice = "Journal Zeile %ld: Nummer %ld steht schon in Zeile %ld\n";
inline constexpr std::string_view journal_reverses_nothing =
    "Journal Zeile %ld: Storno zu %ld, aber keine Buchung traegt diese Nummer\n";
// Slots: the line of the second reversal, the Nummer it reverses, the line of the first. A second
// reversal would turn the booking round: 50.00 booked and twice reversed leaves 50.00 on the wrong
// side.
inline constexpr std::string_view journal_reversed_twice =
    "Journal Zeile %ld: Storno zu %ld, aber die Buchung ist schon in Zeile %ld storniert\n";
// The Nummer comes twice, as the booking's and as that of the account line sought: "Journal Zeile
// 5: Buchung 4 fehlt: Kasse.hb hat keine Zeile Soll 50.00 mit Konto Bank und Nummer 4".
inline constexpr std::string_view journal_booking_not_in_file =
    "Journal Zeile %ld: Buchung %ld fehlt: %s hat keine Zeile %s %s mit Konto %s und Nummer %ld\n";
// The last reason in the brackets covers a doubled line: a booking accounts for one line in an
// account file, so a second line with the same accounts, side and amount is left over.
inline constexpr std::string_view line_not_of_journal_booking =
    "gehoert nicht zur Buchung %ld des Journals (Journal Zeile %ld: andere Konten, Seite oder Betrag, oder schon eine Zeile dafuer)\n";
}  // namespace ledger::messages

// datev: the year handed to the tax adviser as a Buchungsstapel.
namespace ledger::messages {
inline constexpr std::string_view datev_usage =
    "Aufruf: datev --berater N --mandant N [--von JJJJ-MM-TT] [--bis JJJJ-MM-TT] [--wj-beginn JJJJ-MM-TT]\n"
    "             [--sachkontenlaenge 4..8] [--festschreiben] [--benutzer NAME] [--ersetzen] [--ausgabe DATEI]\n"
    "       datev --konten --berater N --mandant N [...] < KONTENRAHMEN\n"
    "\n"
    "Schreibt die Buchungen des Journals im aktuellen Verzeichnis als Buchungsstapel fuer den\n"
    "Steuerberater (EXTF_Buchungsstapel.csv, Windows-1252) auf die Standardausgabe oder mit --ausgabe in\n"
    "die Datei; mit --konten die Kontenbeschriftungen (EXTF_Sachkontobeschriftungen.csv). Der Zeitraum\n"
    "liegt in einem Wirtschaftsjahr (ohne Angabe das Jahr der ersten Buchung). Aendert nichts.\n"
    "\n"
    "Exit-Status: 0 geschrieben, 1 abgelehnt, 2 Lese- oder Schreibfehler.\n";
inline constexpr std::string_view datev_call =
    "Aufruf: datev --berater N --mandant N [--von JJJJ-MM-TT] [--bis JJJJ-MM-TT] [--wj-beginn JJJJ-MM-TT]"
    " [--sachkontenlaenge 4..8] [--festschreiben] [--benutzer NAME] [--ersetzen] [--ausgabe DATEI] [--konten]\n";
inline constexpr std::string_view datev_option_missing = "Angabe %s fehlt\n";
// Slots: the option, the word typed, the lowest and the highest value: "--sachkontenlaenge 9
// ungueltig: eine Zahl von 4 bis 8".
inline constexpr std::string_view datev_bad_number = "%s %s ungueltig: eine Zahl von %ld bis %ld\n";
inline constexpr std::string_view datev_user_too_long = "--benutzer %s ungueltig: hoechstens 25 Zeichen Windows-1252\n";
// The rows carry day and month without a year, so the reader has to take the year from the fiscal
// year. In a period that reached over two of them, 14 March could mean either.
inline constexpr std::string_view datev_period_outside =
    "Zeitraum %s bis %s liegt nicht in einem Wirtschaftsjahr ab %s: das Belegdatum traegt kein Jahr\n";
inline constexpr std::string_view datev_too_many_rows =
    "%ld Buchungen im Zeitraum, hoechstens 99999 je Stapel: kuerzere Zeitraeume mit --von und --bis ausgeben\n";
inline constexpr std::string_view datev_no_number = "Journal Zeile %ld: Konto %s hat keine Kontonummer\n";
// Slots: the line, the number, the account's name, the length asked for. With a length of 4,
// account 18000 has one digit too many.
inline constexpr std::string_view datev_number_too_long =
    "Journal Zeile %ld: Kontonummer %ld von %s ist laenger als die Sachkontenlaenge %ld\n";
// The ending .hb is part of this text, so the slot takes the bare name; file_missing and its like
// stand behind a front that takes the whole file name.
inline constexpr std::string_view datev_account_unreadable = "Journal Zeile %ld: Kontodatei %s.hb nicht lesbar\n";
// The last slot takes datev_beleg_characters, so the list of allowed characters is written in one
// place.
inline constexpr std::string_view datev_bad_beleg =
    "Journal Zeile %ld: Beleg %s ungueltig fuer Belegfeld 1: nur %s\n";
// A Cyrillic letter, for example, has no place in Windows-1252. By default the booking is named
// here; with --ersetzen a question mark is written in its place and datev_replaced gives the
// number of them.
inline constexpr std::string_view datev_no_windows1252 =
    "Journal Zeile %ld: Zeichen ohne Windows-1252 im Text (mit --ersetzen als ?)\n";
// A notice and not a refusal: the row is written with the first 60 characters of its text.
inline constexpr std::string_view datev_text_cut = "Journal Zeile %ld: Buchungstext nach 60 Zeichen gekuerzt\n";
// The per cent sign belongs to the list. The text has to stay an argument of datev_bad_beleg,
// since as a format the sign would begin a conversion.
inline constexpr std::string_view datev_beleg_characters = "A-Z 0-9 $ & % * + - /";
inline constexpr std::string_view datev_replaced = "%ld Zeichen ohne Windows-1252 als ? geschrieben\n";
// A booking with tax is two journal lines, the net line and directly behind it the tax line. This
// is for the first without the second, datev_tax_line_alone for the second without the first.
inline constexpr std::string_view datev_tax_line_missing =
    "Journal Zeile %ld: Steuerbuchung fehlt: die Buchung danach ist nicht ihre Steuerzeile\n";
inline constexpr std::string_view datev_tax_line_alone = "Journal Zeile %ld: Steuerzeile ohne ihre Nettobuchung davor\n";
inline constexpr std::string_view datev_rate_without_key =
    "Journal Zeile %ld: fuer %s ist kein BU-Schluessel bekannt: diese Buchung mit dem Berater klaeren\n";
inline constexpr std::string_view datev_name_no_windows1252 = "Konto %ld: Name ohne Windows-1252 (mit --ersetzen als ?)\n";
inline constexpr std::string_view datev_output_failed = "%s nicht geschrieben\n";
// As with report_over_account_file: --ausgabe Bank.hb would put the export in the place of an
// account's bookings.
inline constexpr std::string_view datev_output_is_account = "--ausgabe %s ungueltig: der Name einer Kontodatei\n";

// buchen and the journal
// (the dates: date_bad_form and date_no_such_day, as journal tells them)
inline constexpr std::string_view bad_beleg =
    "Beleg %s ungueltig: 1 bis 36 Zeichen ohne Leer- und Steuerzeichen, nicht nur -\n";
// The Nummer is how a reversal finds its booking and how account lines are matched to the journal,
// so two bookings must not share one.
inline constexpr std::string_view nummer_not_free = "Nummer %ld steht schon im Journal; nichts gebucht\n";
inline constexpr std::string_view journal_ends_in_mark =
    "Das Journal enthaelt eine Dateiende-Marke (Strg+Z) in seinen letzten Zeilen; nichts gebucht\n";
// A new line's hash is built on the hash of the line before it, so a last line that cannot be read
// gives the chain nothing to go on from.
inline constexpr std::string_view journal_last_line_bad =
    "Die letzte Zeile des Journals ist keine Buchungszeile (pruefen zeigt, was ihr fehlt); nichts gebucht\n";
inline constexpr std::string_view journal_without_head =
    "Das Journal beginnt nicht mit seiner Kopfzeile \"Journal 1 ANKER\"; nichts gebucht\n";
inline constexpr std::string_view cannot_write_journal = "Kann das Journal nicht schreiben (%s); nichts gebucht\n";
// Like cannot_cut_back this leaves out "nichts gebucht", since a piece of the new line may still
// stand in the journal.
inline constexpr std::string_view cannot_cut_back_journal =
    "Kann das Journal nicht auf seinen alten Stand zuruecksetzen (%s); bitte pruefen\n";
inline constexpr std::string_view booking_field_bad = "Die Buchung passt nicht ins Journal: %s %s ungueltig\n";
inline constexpr std::string_view no_sha256 = "SHA-256 ist nicht verfuegbar; nichts gebucht\n";
inline constexpr std::string_view storno_needs_journal = "Ohne Journal gibt es keine Buchung %ld zu stornieren\n";
inline constexpr std::string_view storno_not_found = "Buchung %ld steht nicht im Journal; nichts gebucht\n";
// First the booking asked for, then the one it reverses: "Buchung 9 ist selbst ein Storno (zu
// Buchung 4)". To undo a reversal, the booking is entered anew.
inline constexpr std::string_view storno_of_storno =
    "Buchung %ld ist selbst ein Storno (zu Buchung %ld) und wird nicht storniert\n";
// The second slot is the Nummer of the reversal, so that the user can look it up.
inline constexpr std::string_view storno_twice = "Buchung %ld ist schon storniert (durch Buchung %ld)\n";
inline constexpr std::string_view storno_with_unit =
    "Option --einheit passt nicht zu --storno: der Storno hat die Einheit der stornierten Buchung\n";
inline constexpr std::string_view storno_text_front = "Storno zu ";  // and the Nummer reversed
// buchen --ust: a gross amount booked as its net line and its tax line
inline constexpr std::string_view ust_rate_bad =
    "Steuersatz %s ungueltig: 19 oder 7 angeben (16 oder 5 fuer die zweite Haelfte 2020)\n";
// The reversal of a booking with tax takes its amounts and accounts from the two journal lines, so
// there is no rate left to give.
inline constexpr std::string_view ust_with_storno =
    "Option --ust passt nicht zu --storno: der Storno einer Steuerbuchung storniert ihre beiden Buchungen\n";
inline constexpr std::string_view tax_account_without_ust = "Option --steuerkonto gilt nur zusammen mit --ust\n";
inline constexpr std::string_view ust_tax_zero =
    "Betrag %s ergibt mit %ld Prozent keine Steuer (netto %s, Steuer 0.00); nichts gebucht\n";
// The numbers decide: a credit account from 4000 to 4999 means a sale, a debit account from 0000
// to 1999 or 5000 to 7999 a purchase. "1800 an 4400" is a sale by its credit account, "6800 an
// 1800" a purchase, and "2100 an 1800" neither, so the tax account has to be named.
inline constexpr std::string_view ust_pair_unknown =
    "Weder Verkauf noch Einkauf: %s an %s (Haben kein Erloeskonto 4000-4999, Soll kein Konto 0000-1999 oder\n"
    "5000-7999); das Steuerkonto mit --steuerkonto NUMMER angeben\n";
inline constexpr std::string_view ust_tax_account_missing =
    "Steuerkonto %ld fuer %s fehlt: keine Kontendatei mit dieser Nummer; nichts gebucht\n";
// Slots: the account, its number, the rate, then the two accounts that fit the rate. For 19 per
// cent those are 3806 for output tax and 1406 for input tax, for 7 per cent 3801 and 1401, as
// buchen_usage lists them.
inline constexpr std::string_view ust_tax_account_not_tax =
    "Steuerkonto %s ungueltig: Nummer %ld ist keines der Steuerkonten zu %ld Prozent (%ld Umsatzsteuer, %ld Vorsteuer)\n";
// The tax would then be booked from an account to itself, or mixed with the net amount on one
// account.
inline constexpr std::string_view ust_tax_account_booked = "Steuerkonto %s ist zugleich Soll- oder Habenkonto\n";
// The two halves of a booking with tax are reversed together. If the neighbour named in the second
// slot is not the other half, reversing one alone would leave net and tax at odds.
inline constexpr std::string_view ust_storno_partner_missing =
    "Buchung %ld ist eine Steuerbuchung, aber Buchung %ld ist nicht ihr Gegenstueck im Journal; nichts gebucht\n";
// pruefen: the VAT bookings of the journal
inline constexpr std::string_view journal_tax_off_rate =
    "Journal Zeile %ld: Steuer %s passt nicht zu %s von netto %s (erwartet %s)\n";
// The tax line quotes the net amount it was worked out from, and the line directly before it has
// to be the booking with that net amount; the slots name what was expected there.
inline constexpr std::string_view journal_tax_line_alone =
    "Journal Zeile %ld: Steuerzeile %s ohne ihre Nettobuchung (Nummer %ld, netto %s) direkt davor\n";
// vortragen and the journal
inline constexpr std::string_view old_journal_unsound =
    "Das Journal der alten Buecher besteht die Pruefung nicht (pruefen zeigt, wo)\n";
// The first day is normally the 1 January after the last Belegdatum: 2025-11-30 gives 2026-01-01.
// A journal without bookings has no such date, so the day has to be given.
inline constexpr std::string_view opening_date_unknown =
    "Das Journal hat keine Buchung: --datum JJJJ-MM-TT nennt den ersten Tag des neuen Jahres\n";
inline constexpr std::string_view opening_not_in_journal = "Eine Eroeffnungsbuchung passt nicht ins Journal\n";
}  // namespace ledger::messages
