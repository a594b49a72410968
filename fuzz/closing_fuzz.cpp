// The whole closing, run in this process in a fresh folder. The input is a chart of accounts and the files
// of the folder, in sections that begin with a line "--- NAME": the text before the first such line is the
// chart (standard input), every section after it is a file of that name with the section's text as its
// content; a NAME that ends with '/' makes a folder instead. Names with another '/', a zero byte, "." and
// ".." are passed over. Invariants:
//   - the exit status is 0, 2 or 3; it is 2 exactly when a folder stands in the place of "Bilanz" or "GuV",
//     and then standard error holds only the message about that report and standard output is empty;
//   - every file and folder of the input is still there, unchanged, except that "Bilanz" and "GuV" were
//     written; nothing else appeared;
//   - each report holds its title line and column head, then report lines in their fixed layout, each in
//     the report that its account number chooses, with an amount that is not 0.00;
//   - standard output holds the profit line after a run that went through (exit status 0), else nothing;
//   - every line on standard error is one of the closing's messages, in its fixed layout; a file that is
//     already closed is named by the first 8 characters of the chart line's name.
#include "closing.h"
#include "fuzz_check.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define FUZZ_WITH_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FUZZ_WITH_SANITIZER 1
#endif
#ifdef FUZZ_WITH_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr std::string_view section_mark = "\n--- ";

struct entry {
    bool folder = false;
    std::string content;
};

using folder_listing = std::map<std::string, entry>;

bool usable_name(std::string_view name)
{
    return !name.empty() && name.size() <= 64 && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

struct books {
    std::string chart;
    folder_listing files;
};

books parse_input(std::string_view input)
{
    books result;
    std::size_t mark = input.find(section_mark);
    result.chart = std::string(input.substr(0, mark));
    int sections = 0;
    while (mark != std::string_view::npos && sections++ < 24) {
        std::size_t start = mark + section_mark.size();
        mark = input.find(section_mark, start);
        std::string_view section = input.substr(start, mark == std::string_view::npos ? mark : mark - start);
        std::size_t line_end = section.find('\n');
        std::string_view name = section.substr(0, line_end);
        entry file;
        if (!name.empty() && name.back() == '/') {
            file.folder = true;
            name.remove_suffix(1);
        } else if (line_end != std::string_view::npos) {
            file.content = std::string(section.substr(line_end + 1));
        }
        if (usable_name(name))
            result.files.emplace(std::string(name), file);
    }
    return result;
}

// The run's surroundings, made once: a folder of its own, and the process's standard streams and folder
// to come back to.
struct surroundings {
    fs::path folder;
    int saved_streams[3];
    int saved_folder;
    int streams[3];  // memory files that stand in for the standard streams during a run
};

surroundings* place = nullptr;

void come_back()
{
    for (int i = 0; i < 3; ++i)
        dup2(place->saved_streams[i], i);
    FUZZ_CHECK(fchdir(place->saved_folder) == 0);
}

void remove_books_folder() { fs::remove_all(place->folder); }

void set_up_surroundings()
{
    place = new surroundings;
    std::string pattern = (fs::temp_directory_path() / "closing-fuzz-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    place->folder = pattern;
    for (int i = 0; i < 3; ++i) {
        place->saved_streams[i] = fcntl(i, F_DUPFD_CLOEXEC, 10);
        place->streams[i] = memfd_create("stream", MFD_CLOEXEC);
        FUZZ_CHECK(place->saved_streams[i] >= 0 && place->streams[i] >= 0);
    }
    place->saved_folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    FUZZ_CHECK(place->saved_folder >= 0);
#ifdef FUZZ_WITH_SANITIZER
    // A sanitizer report during a run goes to the real standard error, not into the run's.
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(place->saved_streams[2])));
#endif
    fuzz::before_failure = come_back;
    std::atexit(remove_books_folder);
}

void write_whole(int file, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = write(file, bytes.data(), bytes.size());
        FUZZ_CHECK(written > 0);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string file_content(const fs::path& path)
{
    int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    FUZZ_CHECK(file >= 0);
    std::string bytes;
    char chunk[4096];
    ssize_t got;
    while ((got = read(file, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<std::size_t>(got));
    FUZZ_CHECK(got == 0);
    close(file);
    return bytes;
}

std::string memory_file_content(int file)
{
    off_t size = lseek(file, 0, SEEK_END);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    FUZZ_CHECK(pread(file, bytes.data(), bytes.size(), 0) == size);
    return bytes;
}

void reset_memory_file(int file, std::string_view content)
{
    FUZZ_CHECK(ftruncate(file, 0) == 0 && lseek(file, 0, SEEK_SET) == 0);
    write_whole(file, content);
    FUZZ_CHECK(lseek(file, 0, SEEK_SET) == 0);
}

folder_listing list_folder(const fs::path& folder)
{
    folder_listing listing;
    for (const auto& item : fs::directory_iterator(folder)) {
        entry found;
        found.folder = item.is_directory();
        FUZZ_CHECK(found.folder || item.is_regular_file());
        if (!found.folder)
            found.content = file_content(item.path());
        listing.emplace(item.path().filename().string(), found);
    }
    return listing;
}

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

void check_messages(std::string_view errors, int status)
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
        } else if (line == "Fehler in Bilanz oder GuV:") {
            // Once, at the end of a run that went through, and followed by the two profits.
            FUZZ_CHECK(status == 0 && i + 2 == lines.size());
            std::string_view profits = lines[i + 1];
            std::size_t middle = profits.find(" DM  GuVGewinn ");
            FUZZ_CHECK(middle != std::string_view::npos);
            FUZZ_CHECK(is_profit_line(profits.substr(0, middle + 3), "Bilanzgewinn ", " DM"));
            FUZZ_CHECK(is_profit_line(profits.substr(middle + 5), "GuVGewinn ", " DM"));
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
    if (place == nullptr)
        set_up_surroundings();
    books input = parse_input(std::string_view(reinterpret_cast<const char*>(data), size));

    for (const auto& item : fs::directory_iterator(place->folder))
        fs::remove_all(item.path());
    for (const auto& [name, file] : input.files) {
        fs::path path = place->folder / name;
        if (file.folder) {
            FUZZ_CHECK(mkdir(path.c_str(), 0755) == 0);
            continue;
        }
        int made = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        FUZZ_CHECK(made >= 0);
        write_whole(made, file.content);
        close(made);
    }

    reset_memory_file(place->streams[0], input.chart);
    reset_memory_file(place->streams[1], "");
    reset_memory_file(place->streams[2], "");
    for (int i = 0; i < 3; ++i)
        FUZZ_CHECK(dup2(place->streams[i], i) == i);
    FUZZ_CHECK(chdir(place->folder.c_str()) == 0);
    int status = abschluss::close_books();
    come_back();
    std::string output = memory_file_content(place->streams[1]);
    std::string errors = memory_file_content(place->streams[2]);

    FUZZ_CHECK(status == 0 || status == 2 || status == 3);
    auto given = [&](const char* name) {
        auto found = input.files.find(name);
        return found == input.files.end() ? nullptr : &found->second;
    };
    const entry* given_balance_sheet = given("Bilanz");
    const entry* given_income_statement = given("GuV");
    bool balance_sheet_blocked = given_balance_sheet != nullptr && given_balance_sheet->folder;
    bool income_statement_blocked = given_income_statement != nullptr && given_income_statement->folder;

    folder_listing after = list_folder(place->folder);
    for (const auto& [name, file] : input.files) {
        auto found = after.find(name);
        FUZZ_CHECK(found != after.end());
        FUZZ_CHECK(found->second.folder == file.folder);
        if (name != "Bilanz" && name != "GuV")
            FUZZ_CHECK(found->second.content == file.content);
    }
    for (const auto& [name, file] : after)
        FUZZ_CHECK(input.files.count(name) == 1 || name == "Bilanz" || name == "GuV");

    if (balance_sheet_blocked || income_statement_blocked) {
        FUZZ_CHECK(status == 2);
        FUZZ_CHECK(output.empty());
        FUZZ_CHECK(errors == (balance_sheet_blocked ? "Kann Datei Bilanz nicht anlegen\r\n"
                                                    : "Kann Datei GuV nicht anlegen\r\n"));
        if (!balance_sheet_blocked)
            FUZZ_CHECK(after.at("Bilanz").content == balance_sheet_head);
        return 0;
    }
    FUZZ_CHECK(status != 2);
    check_report(after.at("Bilanz").content, balance_sheet_head, report_kind::balance_sheet);
    check_report(after.at("GuV").content, income_statement_head, report_kind::income);
    if (status == 0)
        FUZZ_CHECK(is_profit_line(output, "Gewinn ", " DM\r\n"));
    else
        FUZZ_CHECK(output.empty());
    check_messages(errors, status);
    return 0;
}
