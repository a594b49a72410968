// The whole closing, run in this process in an in-memory folder (ledger/system/memory_folder.h, installed through
// the seam of the test build), so that no input costs a system call. The input is a chart of accounts and
// the files of the folder (closing_input.h says how they are written). Invariants:
//   - the exit status is 0, 1, 2 or 3; it is 2 exactly when a folder stands in the place of "Bilanz" or
//     "GuV", and then standard error holds only the message about that report and standard output is
//     empty; it is 1 when the chart names account files but none opened, and then standard error ends
//     with the message that no account file was found;
//   - every file and folder of the input is still there, unchanged, except that "Bilanz" and "GuV" were
//     replaced after a run with exit status 0 or 3; nothing else appeared (no temporary report stays);
//   - each report holds its title line and column head, then report lines in their fixed layout, each in
//     the report that its account number chooses, with an amount that is not 0.00;
//   - standard output holds the profit line after a run that went through (exit status 0), else nothing;
//   - every line on standard error is one of the closing's messages, in its fixed layout; a file that is
//     already closed is named by the first 8 characters of the chart line's name.
#include "closing.h"
#include "closing_input.h"
#include "fuzz_check.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzz::entry;
using fuzz::folder_listing;

// The folder of every run, installed at the first.
ledger::seam::memory_folder* folder = nullptr;

// ---- the layouts of what the closing writes

bool white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool is_word(std::string_view text, std::size_t longest = 15)
{
    if (text.empty() || text.size() > longest)
        return false;
    for (char c : text)
        if (white(c))
            return false;
    return true;
}

// An amount as "%.2f" writes it: -?digits.dd, or inf, -inf, nan.
bool is_amount(std::string_view text, bool with_sign)
{
    if (text == "inf" || text == "nan" || (with_sign && text == "-inf"))
        return true;
    if (with_sign && !text.empty() && text[0] == '-')
        text.remove_prefix(1);
    std::size_t point = text.find('.');
    if (point == std::string_view::npos || point == 0 || text.size() != point + 3)
        return false;
    if (text[0] == '0' && point != 1)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != point && (text[i] < '0' || text[i] > '9'))
            return false;
    return true;
}

bool is_integer(std::string_view text, std::int64_t& value)
{
    bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty() || text.size() > 10 || (text[0] == '0' && (text.size() > 1 || negative)))
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (negative)
        value = -value;
    return value >= INT32_MIN && value <= INT32_MAX;
}

std::string padded_left(std::string_view text, std::size_t width)
{
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

std::string padded_right(std::string_view text, std::size_t width)
{
    return std::string(text) + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// Splits text into the lines that end with CR LF; false when text does not end with one.
bool split_lines(std::string_view text, std::vector<std::string_view>& lines)
{
    while (!text.empty()) {
        std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos)
            return false;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    return true;
}

std::vector<std::string_view> blank_separated(std::string_view line)
{
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = line.find(' ', at);
        if (end == std::string_view::npos)
            end = line.size();
        tokens.push_back(line.substr(at, end - at));
        at = end;
    }
    return tokens;
}

enum class report_kind { balance_sheet, income, misplaced };

report_kind kind_of(std::int64_t number)
{
    if (number < 4000 || (number >= 9000 && number < 9100))
        return report_kind::balance_sheet;
    return number < 8000 ? report_kind::income : report_kind::misplaced;
}

void check_report(std::string_view content, std::string_view head, report_kind kind)
{
    FUZZ_CHECK(content.substr(0, head.size()) == head);
    std::vector<std::string_view> lines;
    FUZZ_CHECK(split_lines(content.substr(head.size()), lines));
    for (std::string_view line : lines) {
        // amount, unit word, account name, account number: four pieces without blanks.
        std::vector<std::string_view> pieces = blank_separated(line);
        FUZZ_CHECK(pieces.size() == 4);
        std::string_view amount = pieces[0], unit = pieces[1], name = pieces[2];
        std::int64_t number = 0;
        FUZZ_CHECK(is_amount(amount, false) && amount != "0.00");
        FUZZ_CHECK(is_word(unit) && is_word(name));
        FUZZ_CHECK(is_integer(pieces[3], number));
        FUZZ_CHECK(kind_of(number) == kind);
        std::string middle = "        " + padded_left(amount, 10) + " " + std::string(unit);
        std::string tail = "  " + padded_right(name, 8) + "  " + padded_left(pieces[3], 6);
        std::string debit = middle + std::string(15, ' ') + tail;
        std::string credit = std::string(15, ' ') + middle + tail;
        std::string neither = middle + tail;  // a balance that is not a number is neither side
        FUZZ_CHECK(line == debit || line == credit || (amount == "nan" && line == neither));
    }
}

bool starts_with(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

bool ends_with(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool is_profit_line(std::string_view line, std::string_view before, std::string_view after)
{
    if (!starts_with(line, before) || !ends_with(line, after) || line.size() < before.size() + after.size())
        return false;
    std::string_view field = line.substr(before.size(), line.size() - before.size() - after.size());
    std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    std::string_view amount = field.substr(first);
    return is_amount(amount, true) && field == padded_left(amount, 10);
}

// "Gewinn     12.50 EUR": the profit line's amount field, then one blank and the books' unit, a word.
bool is_profit_in_unit(std::string_view line, std::string_view before, std::string_view& unit)
{
    std::size_t blank = line.rfind(' ');
    if (blank == std::string_view::npos)
        return false;
    unit = line.substr(blank + 1);
    return is_word(unit) && is_profit_line(line.substr(0, blank), before, "");
}

void check_messages(std::string_view errors, int status, std::string_view books_unit)
{
    std::vector<std::string_view> lines;
    FUZZ_CHECK(split_lines(errors, lines));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (starts_with(line, "Konto ") && ends_with(line, ".hb fehlt. Kann keinen Saldo bilden")) {
            std::string_view name = line.substr(6, line.size() - 6 - 35);
            FUZZ_CHECK(is_word(name));
        } else if (starts_with(line, "Konto ") && ends_with(line, ".hb ist schon abgeschlossen")) {
            // "Konto NAME: Datei SHORT.hb ist ...", where SHORT is NAME's first 8 characters.
            std::string_view names = line.substr(6, line.size() - 6 - 27);
            std::size_t colon = names.find(": Datei ");
            FUZZ_CHECK(colon != std::string_view::npos);
            std::string_view name = names.substr(0, colon);
            FUZZ_CHECK(is_word(name) && names.substr(colon + 8) == name.substr(0, 8));
        } else if (starts_with(line, "Saldo ")) {
            std::vector<std::string_view> pieces = blank_separated(line);
            std::int64_t number = 0;
            FUZZ_CHECK(pieces.size() == 7 && pieces[3] == "auf" && pieces[4] == "falschem" && pieces[5] == "Konto");
            FUZZ_CHECK(is_amount(pieces[1], true) && is_word(pieces[2]) && is_integer(pieces[6], number));
            FUZZ_CHECK(line == "Saldo " + std::string(pieces[1]) + " " + std::string(pieces[2]) +
                                   " auf falschem Konto " + std::string(pieces[6]));
            FUZZ_CHECK(kind_of(number) == report_kind::misplaced);
        } else if (starts_with(line, "Konto ") && ends_with(line, " hat keine Spaltenueberschrift. Abbruch")) {
            // The last message of a run that stops: "Konto NAME: Datei SHORT.hb hat ...".
            FUZZ_CHECK(status == 3 && i + 1 == lines.size());
            std::string_view names = line.substr(6, line.size() - 6 - 39);
            std::size_t colon = names.find(": Datei ");
            FUZZ_CHECK(colon != std::string_view::npos);
            std::string_view name = names.substr(0, colon);
            FUZZ_CHECK(is_word(name) && names.substr(colon + 8) == std::string(name.substr(0, 8)) + ".hb");
        } else if (line == "Keine Kontendatei gefunden: ist dies das Verzeichnis der Buecher?") {
            FUZZ_CHECK(status == 1 && i + 1 == lines.size());
        } else if (line == "Fehler in Bilanz oder GuV:") {
            // Once, at the end of a run that went through, and followed by the two profits.
            FUZZ_CHECK(status == 0 && i + 2 == lines.size());
            std::string_view profits = lines[i + 1];
            std::size_t middle = profits.find("  GuVGewinn ");
            FUZZ_CHECK(middle != std::string_view::npos);
            std::string_view first_unit, second_unit;
            FUZZ_CHECK(is_profit_in_unit(profits.substr(0, middle), "Bilanzgewinn ", first_unit));
            FUZZ_CHECK(is_profit_in_unit(profits.substr(middle + 2), "GuVGewinn ", second_unit));
            FUZZ_CHECK(first_unit == books_unit && second_unit == books_unit);
            return;
        } else {
            FUZZ_CHECK(!"a line on standard error that is none of the closing's messages");
        }
    }
}

constexpr std::string_view balance_sheet_head =
    "        Bilanz\r\n\r\n        _______Aktiva  ______Passiva  Konto___  Nummer\r\n\r\n";
constexpr std::string_view income_statement_head =
    "        GuV\r\n\r\n        _________Soll  ________Haben  Konto___  Nummer\r\n\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (folder == nullptr) {
        folder = new ledger::seam::memory_folder;
        ledger::seam::install(*folder);
    }
    fuzz::books input = fuzz::parse_input(std::string_view(reinterpret_cast<const char*>(data), size));

    // What the folder takes in a run it gives back at the end of the run, so that libFuzzer's leak check
    // finds every allocation freed and never runs an input a second time to look for a leak.
    struct emptied_at_end {
        ~emptied_at_end() { folder->clear(); }
    } emptied;
    int status = fuzz::close_books_in(*folder, input);
    const std::string& output = folder->standard_output();
    const std::string& errors = folder->standard_error();

    FUZZ_CHECK(status == 0 || status == 1 || status == 2 || status == 3);
    auto given = [&](const char* name) {
        auto found = input.files.find(name);
        return found == input.files.end() ? nullptr : &found->second;
    };
    // The reports' temporary names: a file of that name is what a killed run left, and is removed; a folder
    // of that name blocks the report as a folder of the report's own name does.
    auto temporary_report = [](const std::string& name) { return name == ".Bilanz.abschluss" || name == ".GuV.abschluss"; };
    auto blocks = [&](const char* name, const char* temporary) {
        const entry* report = given(name);
        const entry* left = given(temporary);
        return (report != nullptr && report->folder) || (left != nullptr && left->folder);
    };
    bool balance_sheet_blocked = blocks("Bilanz", ".Bilanz.abschluss");
    bool income_statement_blocked = blocks("GuV", ".GuV.abschluss");

    folder_listing after = folder->list();
    bool replaced = status == 0 || status == 3;
    for (const auto& [name, file] : input.files) {
        auto found = after.find(name);
        if (temporary_report(name) && !file.folder)
            continue;
        FUZZ_CHECK(found != after.end());
        FUZZ_CHECK(found->second.folder == file.folder);
        if (!replaced || (name != "Bilanz" && name != "GuV"))
            FUZZ_CHECK(found->second.content == file.content);
    }
    for (const auto& [name, file] : after)
        FUZZ_CHECK(input.files.count(name) == 1 || (replaced && (name == "Bilanz" || name == "GuV")));

    if (balance_sheet_blocked || income_statement_blocked) {
        FUZZ_CHECK(status == 2);
        FUZZ_CHECK(output.empty());
        FUZZ_CHECK(errors == (balance_sheet_blocked ? "Kann Datei Bilanz nicht anlegen\r\n"
                                                    : "Kann Datei GuV nicht anlegen\r\n"));
        return 0;
    }
    FUZZ_CHECK(status != 2);
    if (status == 1) {
        FUZZ_CHECK(output.empty());
        check_messages(errors, status, "DM");  // no account file opened: no entry line, DM books
        FUZZ_CHECK(ends_with(errors, "Keine Kontendatei gefunden: ist dies das Verzeichnis der Buecher?\r\n"));
        return 0;
    }
    check_report(after.at("Bilanz").content, balance_sheet_head, report_kind::balance_sheet);
    check_report(after.at("GuV").content, income_statement_head, report_kind::income);
    std::string_view books_unit;
    if (status == 0)
        FUZZ_CHECK(ends_with(output, "\r\n") &&
                   is_profit_in_unit(std::string_view(output).substr(0, output.size() - 2), "Gewinn ", books_unit));
    else
        FUZZ_CHECK(output.empty());
    check_messages(errors, status, books_unit);
    return 0;
}
