#include "books/account_read.h"
#include "books/entry_run.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::int16_t debit = ledger::sign_of(ledger::entry_side::debit);
constexpr std::int16_t credit = ledger::sign_of(ledger::entry_side::credit);

const std::string made_by_setup = "      Kasse                  1000\r\n\r\n"
                                  "      _________Soll  ________Haben  Konto___  Nummer\r\n\r\n";

struct head {
    std::int16_t haben_column;
    std::string name;
    std::int32_t number;
    std::string line;  // what the line buffer holds afterwards
};

head read_head(const std::string& bytes)
{
    test::reader_over input(bytes);
    ledger::line_buffer line;
    ledger::word name;
    ledger::scan_word("Chartname", name);
    std::int32_t number = 99;
    std::int16_t column = ledger::read_account_head(input.reader, line, name, number);
    EXPECT_EQ(line.text[line.length], '\0');
    return {column, std::string(name.view()), number, std::string(line.view())};
}

TEST(ReadAccountHead, FindsNameNumberAndHabenColumn)
{
    struct row {
        std::string bytes;
        std::int16_t column;
        std::string name;
        std::int32_t number;
    };
    const row rows[] = {
        {made_by_setup, 29, "Kasse", 1000},
        {"", 0, "", 0},
        {"\n   \n\t\nKasse 1000\nSoll Haben\n", 5, "Kasse", 1000},
        {"Kasse\nSoll Haben\n", 5, "Kasse", 0},
        {"1000 Kasse\nSoll Haben\n", 5, "1000", 0},
        {"Kasse 1000 Bargeld\nSoll Haben\n", 5, "Kasse", 1000},
        {"Kasse 1000 Soll Haben\n", 0, "Kasse", 1000},              // the head line is never the column head
        {"      _________Soll  ________Haben\n", 0, "_________Soll", 0},
        {"Kasse 1000\nSoll\nHaben\nSOLL HABEN\n", 0, "Kasse", 1000},
        {"Kasse 1000\nSollwert Habenseite\n", 9, "Kasse", 1000},   // longer words hold the titles too
        {"Kasse 1000\n  Haben Soll Haben\n", 2, "Kasse", 1000},     // the first Haben, wherever Soll is
        {"Kasse 1000\nHaben Soll\n", 0, "Kasse", 1000},             // Haben at position 0 is no column head
        {"Kasse 1000\r\nSoll\r\n  Haben Soll\r\n", 2, "Kasse", 1000},
        {"Forderungenaus_LuL 1400\nSoll Haben\n", 5, "Forderungenaus_", 1400},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.bytes);
        head h = read_head(r.bytes);
        EXPECT_EQ(h.haben_column, r.column);
        EXPECT_EQ(h.name, r.name);
        EXPECT_EQ(h.number, r.number);
    }
}

TEST(ReadAccountHead, LeavesTheColumnHeadInTheLineBuffer)
{
    struct row {
        std::string bytes;
        std::string line;
    };
    const row rows[] = {
        {made_by_setup + "12.50 DM\r\n", "      _________Soll  ________Haben  Konto___  Nummer\n"},
        {"Kasse 1000\r\n  Soll Haben", "  Soll Haben"},
        {"Kasse 1000\n" + std::string(300, 'x') + "\nSoll Haben\n", "Soll Haben\n"},
        {"Kasse 1000\nSoll\n", ""},  // no column head: the read that found the end leaves the buffer empty
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.bytes);
        EXPECT_EQ(read_head(r.bytes).line, r.line);
    }
}

struct entry {
    std::int16_t side;
    double amount;
    std::string unit;

    bool operator==(const entry&) const = default;
};

void PrintTo(const entry& e, std::ostream* out) { *out << "{" << e.side << ", " << e.amount << ", " << e.unit << "}"; }

// A way of reading every entry line of a file behind its head, as the programs read them.
using entry_loop = void (*)(ledger::text_reader&, ledger::line_buffer&, std::int16_t, ledger::entry_line&,
                            std::vector<entry>&);

void keep(std::vector<entry>& entries, ledger::entry_side side, double amount, const ledger::word& unit)
{
    entries.push_back({static_cast<std::int16_t>(ledger::sign_of(side)), amount, std::string(unit.view())});
}

void keep_short(std::vector<entry>& entries, ledger::entry_side side, double amount, ledger::short_word unit)
{
    ledger::word text;
    ledger::store_short_word(unit, text);
    keep(entries, side, amount, text);
}

template <ledger::entry_side (*read)(ledger::text_reader&, ledger::line_buffer&, std::int16_t,
                                     ledger::entry_line&) noexcept>
void one_at_a_time(ledger::text_reader& reader, ledger::line_buffer& line, std::int16_t column,
                   ledger::entry_line& fields, std::vector<entry>& entries)
{
    for (ledger::entry_side side; (side = read(reader, line, column, fields)) != ledger::entry_side::none;)
        keep(entries, side, fields.amount, fields.unit);
}

// The common lines many in a row and each other line alone, as an account is balanced.
void in_runs_by_sixteen(ledger::text_reader& reader, ledger::line_buffer& line, std::int16_t column,
                        ledger::entry_line& fields, std::vector<entry>& entries)
{
    auto take = [&entries](ledger::entry_side side, double amount, ledger::short_word unit) {
        keep_short(entries, side, amount, unit);
    };
    for (ledger::entry_side side;;) {
        ledger::take_common_entry_lines(reader, column, fields, take);
        if ((side = ledger::read_entry_amount(reader, line, column, fields)) == ledger::entry_side::none)
            return;
        keep(entries, side, fields.amount, fields.unit);
    }
}

#if defined(LEDGER_ENTRY_RUN_AVX2)
[[LEDGER_AVX2_TARGET]] void in_runs_by_thirty_two(ledger::text_reader& reader, ledger::line_buffer& line,
                                                  std::int16_t column, ledger::entry_line& fields,
                                                  std::vector<entry>& entries)
{
    auto take = [&entries](ledger::entry_side side, double amount, ledger::short_word unit) {
        keep_short(entries, side, amount, unit);
    };
    for (ledger::entry_side side;;) {
        ledger::take_common_entry_lines_avx2(reader, column, fields, take);
        if ((side = ledger::read_entry_amount(reader, line, column, fields)) == ledger::entry_side::none)
            return;
        keep(entries, side, fields.amount, fields.unit);
    }
}
#endif

// Every way this processor has.
std::vector<entry_loop> entry_loops()
{
    std::vector<entry_loop> loops = {&one_at_a_time<&ledger::read_entry_line>,
                                     &one_at_a_time<&ledger::read_entry_amount>, &in_runs_by_sixteen};
#if defined(LEDGER_ENTRY_RUN_AVX2)
    if (ledger::processor_has_avx2())
        loops.push_back(&in_runs_by_thirty_two);
#endif
    return loops;
}

std::vector<entry> read_entries(const std::string& entry_lines, std::string& last_unit, entry_loop read)
{
    test::reader_over input(made_by_setup + entry_lines);
    ledger::line_buffer line;
    ledger::word name;
    std::int32_t number = 0;
    std::int16_t column = ledger::read_account_head(input.reader, line, name, number);
    EXPECT_EQ(column, 29);
    std::vector<entry> entries;
    ledger::entry_line entry;
    ledger::scan_word("before", entry.unit);
    read(input.reader, line, column, entry, entries);
    last_unit = entry.unit.view();
    return entries;
}

TEST(ReadEntryLine, TheUnitWordsPositionDecidesTheSide)
{
    struct row {
        std::string lines;
        std::vector<entry> entries;
        std::string last_unit;
    };
    const std::string at_28 = std::string(22, ' ') + "500.0 DM\n";  // DM at position 28
    const std::string at_29 = std::string(23, ' ') + "500.0 DM\n";  // DM at position 29
    const row rows[] = {
        {"", {}, "before"},
        {at_28 + at_29, {{debit, 500.0, "DM"}, {credit, 500.0, "DM"}}, "DM"},
        {"\t\t\t100.00 DM\n", {{debit, 100.0, "DM"}}, "DM"},  // position 10, whatever a tab shows as
        {"      500.00 DM\n                       120.00 DM\n", {{debit, 500.0, "DM"}, {credit, 120.0, "DM"}}, "DM"},
        {"12.50\nSumme 12.50 DM\n\n", {}, "before"},
        {"12.50DM\n12.50EUR\n12,50 DM\n", {{debit, 12.5, "DM"}, {debit, 12.5, "UR"}, {debit, 12.0, ",50"}}, ",50"},
        {"2. Quartal\n31.12.1990 Inventur\n", {{debit, 2.0, "Quartal"}, {debit, 31.12, ".1990"}}, ".1990"},
        {std::string(30, ' ') + "100 0 Kasse 1\n", {{credit, 100.0, "0"}}, "0"},
        {std::string(20, ' ') + "100 0 Kasse 1\n", {{debit, 100.0, "0"}}, "0"},  // 0 found inside the amount
        {"1 DM\n  999.99\nSumme\n\n", {{debit, 1.0, "DM"}}, "DM"},
        {"1 Verrechnungseinheit\n", {{debit, 1.0, "Verrechnungsein"}}, "Verrechnungsein"},
        {std::string(254, ' ') + std::string(22, ' ') + "7 DM\n", {{debit, 7.0, "DM"}}, "DM"},  // a piece of its own
        {"1 DM\n\x1a" "2 DM\n", {{debit, 1.0, "DM"}}, "DM"},
        {"1 DM", {{debit, 1.0, "DM"}}, "DM"},
        // Beside the common entry line, which is read without the general scanners.
        {"   -12.5 EUR x 1\n   +.5 DM x 1\n", {{debit, -12.5, "EUR"}, {debit, 0.5, "DM"}}, "DM"},
        {"12.50eur x 1\n12.50 eur x 1\n12.50 .DM x 1\n", {{debit, 12.5, "ur"}, {debit, 12.5, "eur"}, {debit, 12.5, ".DM"}}, ".DM"},
        {"1.12345678 DM x 1\n12345678.5 DM x 1\n", {{debit, 1.12345678, "DM"}, {debit, 12345678.5, "DM"}}, "DM"},
        {"7 DM\x01x 1\n7 \xe4\xf6 x 1\n", {{debit, 7.0, "DM\x01x"}, {debit, 7.0, "\xe4\xf6"}}, "\xe4\xf6"},
        {std::string(22, ' ') + "3 Verrechnung x 1\n", {{debit, 3.0, "Verrechnung"}}, "Verrechnung"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.lines);
        for (entry_loop read : entry_loops()) {
            std::string last_unit;
            EXPECT_EQ(read_entries(r.lines, last_unit, read), r.entries);
            EXPECT_EQ(last_unit, r.last_unit);
        }
    }
}

// The lines that the run takes and those just beside them, each with enough text behind it to be looked at
// in a window of 64 bytes, and also without it.
TEST(ReadEntryLine, CommonLinesInARowAndTheLinesBesideThem)
{
    struct row {
        std::string line;
        std::vector<entry> entries;
    };
    const row rows[] = {
        {"        65114.63 DM                 An000251    3246\r\n", {{debit, 65114.63, "DM"}}},
        {std::string(24, ' ') + "5362.90 DM  Ko000464    8782\r\n", {{credit, 5362.9, "DM"}}},
        {"-0.01 DM x 1\r\n", {{debit, -0.01, "DM"}}},
        {"+7 DM x 1\r\n", {{debit, 7.0, "DM"}}},
        {"5. DM x 1\r\n", {{debit, 5.0, "DM"}}},
        {".5 DM x 1\r\n", {{debit, 0.5, "DM"}}},
        {"-. DM x 1\r\n", {}},
        {"+ 5 DM x 1\r\n", {}},
        {"1234567.12 DM x 1\r\n", {{debit, 1234567.12, "DM"}}},  // more than eight digits in all
        {"1234567.1234567 DM x 1\r\n", {{debit, 1234567.1234567, "DM"}}},
        {"99999999 DM x 1\r\n", {{debit, 99999999.0, "DM"}}},
        {"1e5 DM x 1\r\n", {{debit, 100000.0, "DM"}}},
        {"5 ABCDEFG x 1\r\n", {{debit, 5.0, "ABCDEFG"}}},
        {"5 ABCDEFGH x 1\r\n", {{debit, 5.0, "ABCDEFGH"}}},
        {"5 DM\tKasse 1\r\n", {{debit, 5.0, "DM"}}},
        {"5 DM\r\n", {{debit, 5.0, "DM"}}},
        {"5 DM\rx 1\r\n", {{debit, 5.0, "DM"}}},
        // A unit word whose text stands in the amount already: its side is that of the amount's place.
        {std::string(22, ' ') + "5      5 x 1\r\n", {{debit, 5.0, "5"}}},
        {std::string(22, ' ') + "-5      -5 x 1\r\n", {{debit, -5.0, "-5"}}},
        {std::string(22, ' ') + "+5      +5 x 1\r\n", {{debit, 5.0, "+5"}}},
        {std::string(22, ' ') + "5.5     .5 x 1\r\n", {{debit, 5.5, ".5"}}},
        {"5 ,50 x 1\r\n", {{debit, 5.0, ",50"}}},
        {"5 /x x 1\r\n", {{debit, 5.0, "/x"}}},
        {"5 \x01" "DM x 1\r\n", {{debit, 5.0, "\x01" "DM"}}},
        {"  5 D\xe4 x 1\r\n", {{debit, 5.0, "D\xe4"}}},
        {std::string(54, ' ') + "5 DM x\r\n", {{credit, 5.0, "DM"}}},  // the unit word at byte 56
        {std::string(55, ' ') + "5 DM x\r\n", {{credit, 5.0, "DM"}}},
        {"5 DM" + std::string(58, ' ') + "\r\n", {{debit, 5.0, "DM"}}},  // the line feed at byte 63
        {"5 DM" + std::string(59, ' ') + "\r\n", {{debit, 5.0, "DM"}}},
        {"5 DM" + std::string(60, ' ') + "\n", {{debit, 5.0, "DM"}}},
    };
    const std::string text_behind(70, '\n');
    std::string all_lines;
    std::vector<entry> all_entries;
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        for (const std::string& behind : {std::string(), text_behind}) {
            for (entry_loop read : entry_loops()) {
                std::string last_unit;
                EXPECT_EQ(read_entries(r.line + behind, last_unit, read), r.entries);
                EXPECT_EQ(last_unit, r.entries.empty() ? "before" : r.entries.back().unit);
            }
        }
        all_lines += r.line;
        all_entries.insert(all_entries.end(), r.entries.begin(), r.entries.end());
    }
    // All of them in a row, and in a row twice.
    for (entry_loop read : entry_loops()) {
        std::string last_unit;
        EXPECT_EQ(read_entries(all_lines + text_behind, last_unit, read), all_entries);
        std::vector<entry> twice = all_entries;
        twice.insert(twice.end(), all_entries.begin(), all_entries.end());
        EXPECT_EQ(read_entries(all_lines + all_lines + text_behind, last_unit, read), twice);
        EXPECT_EQ(last_unit, "DM");
    }
}

// Long files of the two lines that the books' own lines are made of, one for each side, with a line that
// differs from them in one place among them: every way of reading gives what read_entry_line gives, for
// the lines alike and for the one that differs, wherever it stands.
std::string debit_line(const std::string& amount, const std::string& rest = std::string(17, ' ') + "Ab000084      71\r\n")
{
    return std::string(16 - amount.size(), ' ') + amount + " DM" + rest;
}

std::string credit_line(const std::string& amount, const std::string& rest = "  An000064     649\r\n")
{
    return std::string(31 - amount.size(), ' ') + amount + " DM" + rest;
}

// Lines that differ from the books' own lines in their amount, their unit word or where they end.
std::vector<std::string> lines_that_differ()
{
    return {
        "",
        debit_line("12345678.90"),  // eight digits in front of the point
        credit_line("12345678.90"),
        debit_line("-72.26"),
        debit_line("+72.26"),
        debit_line("72.265"),
        debit_line("72.2") + " ",
        debit_line("7226") + "   ",
        debit_line("0.00"),
        debit_line("0000072.26"),
        debit_line("7 2.26"),
        debit_line("7x.26"),
        debit_line("72.2x"),
        debit_line("72:26"),
        "\t" + debit_line("72.26").substr(1),
        "           72.26 EU" + std::string(17, ' ') + "Ab000084      71\r\n",
        "           72.26 DMX" + std::string(16, ' ') + "Ab000084      71\r\n",
        "           72.26  DM" + std::string(16, ' ') + "Ab000084      71\r\n",
        "           72.26\tDM" + std::string(17, ' ') + "Ab000084      71\r\n",
        debit_line("72.26", std::string(17, ' ') + "Ab0000841      71\r\n"),  // a byte longer
        debit_line("72.26", std::string(17, ' ') + "Ab00008      71\r\n"),   // a byte shorter
        debit_line("72.26", std::string(17, ' ') + "Ab000084      71\n"),     // no carriage return
        debit_line("72.26", std::string(17, ' ') + "Ab000\n084      71\r\n"),   // a line feed within
        debit_line("72.26", "\n"),
        debit_line("72.26", "    \n    5.00 DM  Ko00001      12\r\n"),  // two lines where one stands
        credit_line("5.00", "  An000064\n"),
        std::string(24, ' ') + "5362.90 DM  Ko000464    8782\r\n",  // a credit a byte to the left
        "Summe\r\n",
        "\r\n",
        debit_line("72.26", std::string(17, ' ') + "Ab000084      71\r\n\x1a"),  // the end of the input
    };
}

// Gives check each line that differs among twelve times the lines alike: between them, in front of them
// and behind them, and then all of them in a row, the lines alike between each two.
template <class Check>
void check_among_lines_alike(const std::string& lines_alike, const std::vector<std::string>& differing, Check check)
{
    std::string twelve_times;
    for (int i = 0; i < 12; ++i)
        twelve_times += lines_alike;
    std::string all_of_them = twelve_times;
    for (const std::string& differs : differing) {
        SCOPED_TRACE(differs);
        all_of_them += differs + twelve_times;
        for (const std::string& text : {twelve_times + differs + twelve_times, differs + twelve_times,
                                        twelve_times + differs})
            check(text);
    }
    check(all_of_them);
}

TEST(ReadEntryLine, LinesOfTheBooksOwnShapeAndTheOneThatDiffers)
{
    const std::string lines_alike = debit_line("4.86") + credit_line("803898.10") + credit_line("2.92") +
                                    debit_line("72.26") + debit_line("1234567.00") + credit_line("0.01");
    check_among_lines_alike(lines_alike, lines_that_differ(), [](const std::string& text) {
        std::string want_unit;
        const std::vector<entry> want = read_entries(text, want_unit, &one_at_a_time<&ledger::read_entry_line>);
        for (entry_loop read : entry_loops()) {
            std::string last_unit;
            EXPECT_EQ(read_entries(text, last_unit, read), want);
            EXPECT_EQ(last_unit, want_unit);
        }
    });
}

// An entry line as pruefen reads it: with its Konto word and Nummer where it has all four fields.
struct whole_entry {
    std::int16_t side;
    double amount;
    std::string unit;
    std::string konto;
    std::int32_t nummer;

    bool operator==(const whole_entry&) const = default;
};

void PrintTo(const whole_entry& e, std::ostream* out)
{
    *out << "{" << e.side << ", " << e.amount << ", " << e.unit << ", " << e.konto << ", " << e.nummer << "}";
}

void keep_whole(std::vector<whole_entry>& entries, const ledger::entry_run::whole_common_line& line)
{
    ledger::word unit;
    ledger::store_short_word(line.unit, unit);
    entries.push_back({static_cast<std::int16_t>(ledger::sign_of(line.side)), line.amount, std::string(unit.view()),
                       std::string(line.konto.view()), line.nummer});
}

using whole_run = void (*)(ledger::text_reader&, std::int16_t, std::vector<whole_entry>&);

void whole_lines_by_sixteen(ledger::text_reader& reader, std::int16_t column, std::vector<whole_entry>& entries)
{
    ledger::take_whole_common_entry_lines(
        reader, column, [&entries](const ledger::entry_run::whole_common_line& line) { keep_whole(entries, line); });
}

#if defined(LEDGER_ENTRY_RUN_AVX2)
[[LEDGER_AVX2_TARGET]] void whole_lines_by_thirty_two(ledger::text_reader& reader, std::int16_t column,
                                                      std::vector<whole_entry>& entries)
{
    ledger::take_whole_common_entry_lines_avx2(
        reader, column, [&entries](const ledger::entry_run::whole_common_line& line) { keep_whole(entries, line); });
}
#endif

// Reads every entry line behind the head: in runs of whole common lines where run is given (none begins
// behind a piece that did not end its line), each other line by read_entry_line.
std::vector<whole_entry> read_whole_entries(const std::string& entry_lines, whole_run run)
{
    test::reader_over input(made_by_setup + entry_lines);
    ledger::line_buffer line;
    ledger::word name;
    std::int32_t number = 0;
    const std::int16_t column = ledger::read_account_head(input.reader, line, name, number);
    EXPECT_EQ(column, 29);
    std::vector<whole_entry> entries;
    ledger::entry_line fields;
    ledger::entry_scan found;
    bool piece_open = false;
    for (ledger::entry_side side;;) {
        if (run != nullptr && !piece_open)
            run(input.reader, column, entries);
        if ((side = ledger::read_entry_line(input.reader, line, column, fields, found)) == ledger::entry_side::none)
            break;
        piece_open = line.length == 0 || line.text[line.length - 1] != '\n';
        const bool whole = found.fields == 4;
        entries.push_back({static_cast<std::int16_t>(ledger::sign_of(side)), fields.amount,
                           std::string(fields.unit.view()), whole ? std::string(fields.konto.view()) : std::string(),
                           whole ? fields.nummer : 0});
    }
    return entries;
}

std::vector<whole_run> whole_runs()
{
    std::vector<whole_run> runs = {&whole_lines_by_sixteen};
#if defined(LEDGER_ENTRY_RUN_AVX2)
    if (ledger::processor_has_avx2())
        runs.push_back(&whole_lines_by_thirty_two);
#endif
    return runs;
}

// The same for pruefen's runs, which take the Konto word and the Nummer as well: long files of lines in
// one layout of the Konto word and the Nummer, with a line that differs from them in one place, in the
// amount's columns or behind the unit word.
TEST(ReadWholeEntryLine, LinesOfTheBooksOwnShapeAndTheOneThatDiffers)
{
    auto alike = [](const std::string& debit_rest, const std::string& credit_rest) {
        return debit_line("4.86", debit_rest) + credit_line("803898.10", credit_rest) +
               credit_line("2.92", credit_rest) + debit_line("72.26", debit_rest) +
               debit_line("1234567.00", debit_rest) + credit_line("0.01", credit_rest);
    };
    const std::string debit_gap(17, ' ');
    const std::string layouts[] = {
        debit_line("4.86") + credit_line("803898.10") + credit_line("2.92") + debit_line("72.26") +
            debit_line("72.26", debit_gap + "Zz999999 1234567\r\n") +  // the Nummer's column full
            debit_line("1234567.00", debit_gap + "\xe4\xf6" "000084 0000071\r\n") + credit_line("0.01"),
        // A Konto word of five characters with a wider column for the Nummer, and one of more than eight.
        alike(debit_gap + "Kasse          71\r\n", "  Kasse     64917\r\n"),
        alike(debit_gap + "Forderungen   71\r\n", "  Verbindlichk 649\r\n"),
        // A narrow column for the Nummer.
        alike(debit_gap + "Ab000084  71\r\n", "  An000064 649\r\n"),
    };
    std::vector<std::string> differing = lines_that_differ();
    const std::string in_columns[] = {
        "Ab00008       71\r\n",   // a Konto word a byte shorter, the line as long
        "Ab0000841     71\r\n",   // a byte longer
        "Ab00\x01" "084      71\r\n",  // a control character in it
        "Ab000084\t     71\r\n",  // a tab behind it
        " Ab00008      71\r\n",   // the Konto word a byte to the right
        "Ab000084     7 1\r\n",   // a blank among the Nummer's digits
        "Ab000084      7x\r\n",
        "Ab000084     -71\r\n",
        "Ab000084     +71\r\n",
        "Ab000084        \r\n",   // no Nummer
        "Ab000084      71x\n",
        "Ab000084      71\r\r",
        "Ab000084      71 \n",
        "Kasse    12345678\r\n",  // eight digits: beyond what the reading of a Nummer here takes
        "Kasse 99999999999\r\n",
    };
    for (const std::string& columns : in_columns) {
        differing.push_back(debit_line("72.26", debit_gap + columns));
        differing.push_back(credit_line("72.26", "  " + columns));
    }
    differing.push_back(debit_line("72.26", std::string(14, ' ') + "x  Ab000084      71\r\n"));  // behind the unit
    differing.push_back(credit_line("72.26", " xAb000084      71\r\n"));
    differing.push_back(debit_line("72.26", debit_gap + "Ab0000841171\r\n"));  // no blank behind the Konto word
    differing.push_back(credit_line("72.26", "  An0000641649\r\n"));
    for (const std::string& lines_alike : layouts) {
        check_among_lines_alike(lines_alike, differing, [](const std::string& text) {
            const std::vector<whole_entry> want = read_whole_entries(text, nullptr);
            for (whole_run run : whole_runs())
                EXPECT_EQ(read_whole_entries(text, run), want);
        });
    }
}

TEST(ScanEntryLine, ReadsTheKontoWordAndTheNummer)
{
    struct row {
        std::string line;
        int fields;
        std::string konto;
        std::int32_t nummer;
    };
    const std::string debit_gap(17, ' ');  // the blanks under the Haben column behind a debit's unit word
    const row rows[] = {
        {"           72.26 DM" + debit_gap + "Be000033    1702\r\n", 4, "Be000033", 1702},
        {"       803898.10 DM  An000064     649\r\n", 4, "An000064", 649},
        {"1 DM Kasse 17", 4, "Kasse", 17},      // the Nummer at the line's end
        {"1 DM Kasse 0042\r\n", 4, "Kasse", 42},
        {"1 DM Kasse 17abc\r\n", 4, "Kasse", 17},  // the integer ends at the first byte that is no digit
        {"1 DM Kasse 17 Miete Januar\r\n", 4, "Kasse", 17},
        {"1 DM Kasse 1234567\r\n", 4, "Kasse", 1234567},
        {"1 DM Kasse 12345678\r\n", 4, "Kasse", 12345678},
        {"1 DM Kasse 4294967297\r\n", 4, "Kasse", 1},  // wraps modulo 2^32
        {"1 DM Kasse -5\r\n", 4, "Kasse", -5},
        {"1 DM Kasse +5\r\n", 4, "Kasse", 5},
        {"1 DM Kasse\t17\r\n", 4, "Kasse", 17},
        {"1 DM\tKasse 17\r\n", 4, "Kasse", 17},
        {"1 DM Kasse\v17\r\n", 4, "Kasse", 17},
        {"1 DM Kas\x01se 5\r\n", 4, "Kas\x01se", 5},  // a control character is part of the word
        {"1 DM \xe4\xf6ko 3\r\n", 4, "\xe4\xf6ko", 3},
        {"1 DM ABCDEFGH 5\r\n", 4, "ABCDEFGH", 5},
        {"1 DM ABCDEFGHI 5\r\n", 4, "ABCDEFGHI", 5},
        {"1 DM ABCDEFGHIJKLMNO 5\r\n", 4, "ABCDEFGHIJKLMNO", 5},
        {"1 DM ABCDEFGHIJKLMNOP 5\r\n", 4, "ABCDEFGHIJKLMNO", 5},  // only 15 characters are kept
        {"1 DM" + std::string(32, ' ') + "Kasse 5\r\n", 4, "Kasse", 5},
        {"1 DM" + std::string(33, ' ') + "Kasse 5\r\n", 4, "Kasse", 5},
        {"1 DM" + std::string(60, ' ') + "Kasse 5\r\n", 4, "Kasse", 5},
        // The Nummer across the 48th byte behind the unit word, with more of the line behind it.
        {"1 DM  ABCDEFGHIJKLMNO" + std::string(27, ' ') + "123456 Miete\r\n", 4, "ABCDEFGHIJKLMNO", 123456},
        {"1 DM  ABCDEFGHIJKLMNO" + std::string(27, ' ') + "123456\r\n", 4, "ABCDEFGHIJKLMNO", 123456},
        {"1 DM" + std::string(32, ' ') + "ABCDEFGHIJKLMNO 5\r\n", 4, "ABCDEFGHIJKLMNO", 5},
        {"1 DM Kasse\r\n", 3, "Kasse", 0},
        {"1 DM Kasse", 3, "Kasse", 0},
        {"1 DM Kasse x 5\r\n", 3, "Kasse", 0},
        {"1 DM Kasse\x01" "5\r\n", 3, "Kasse\x01" "5", 0},
        {"1 DM \r\n", 2, "", 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        ledger::entry_line entry;
        ledger::entry_scan found;
        ledger::scan_entry_line(r.line, 10, entry, found);
        EXPECT_EQ(found.fields, r.fields);
        EXPECT_EQ(entry.konto.view(), r.konto);
        EXPECT_EQ(entry.konto.text[entry.konto.length], '\0');
        EXPECT_EQ(entry.nummer, r.nummer);
    }
}

}  // namespace
