// The year-end report's own rules: the German amounts, the wrapping of titles, the report's date, and the
// reading of an item table with the line and reason of each fault.
#include "hgb_mapping.h"
#include "kit/messages.h"
#include "report_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace ledger::report;
namespace text = ledger::messages;

TEST(GermanAmount, MarksThousandsAndKeepsTheSign)
{
    // With thousands off only the points go: 123456 gives "1234,56", and the decimal comma stays.
    struct row {
        std::int64_t cents;
        bool thousands;
        const char* text;
    };
    // The small amounts need padding, so 5 cents is "0,05", and -5 keeps its sign although its
    // whole part is 0. The smallest int64 has no positive counterpart in its own type, so its
    // digits cannot be had by simply negating the amount.
    const row rows[] = {
        {0, true, "0,00"},
        {5, true, "0,05"},
        {-5, true, "-0,05"},
        {99999, true, "999,99"},
        {100000, true, "1.000,00"},
        {123456, false, "1234,56"},
        {-900000, true, "-9.000,00"},
        {123456789012, true, "1.234.567.890,12"},
        {std::numeric_limits<std::int64_t>::min(), true, "-92.233.720.368.547.758,08"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.cents);
        EXPECT_EQ(german_amount(r.cents, r.thousands), r.text);
    }
}

TEST(ReportDate, CountsDaysInTheGregorianCalendar)
{
    struct row {
        std::int64_t seconds;
        const char* date;
    };
    // 86399 is the last second of day 0. Second -1 must round down to the day before, where a
    // division that truncates toward zero would still give 01.01.1970. 2000 is a leap year because
    // 400 divides it, 2100 is not, so one day (86400 seconds) after 28.02.2100 comes 01.03.2100.
    const row rows[] = {
        {0, "01.01.1970"},
        {86399, "01.01.1970"},
        {-1, "31.12.1969"},
        {951782400, "29.02.2000"},
        {4107456000, "28.02.2100"},
        {4107542400, "01.03.2100"},
        {1798675200, "31.12.2026"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.seconds);
        EXPECT_EQ(date_of_epoch(r.seconds), r.date);
    }
}

TEST(Wrap, BreaksAtBlanksAndCutsOnlyAWordTooLong)
{
    struct row {
        const char* text;
        std::size_t width;
        std::vector<std::string> lines;
    };
    // An empty text still gives one line, an empty one. "a b" fills the width of 3 exactly, and
    // the blank at the break belongs to neither line. "Löhne und" fits 9 characters although it
    // takes 10 bytes in UTF-8. The 17 letters of the long word are cut 5, 5, 5 and 2, and a run of
    // blanks shrinks to one.
    const row rows[] = {
        {"", 5, {""}},
        {"Kasse", 5, {"Kasse"}},
        {"a b c", 3, {"a b", "c"}},
        {"Löhne und Gehälter", 9, {"Löhne und", "Gehälter"}},  // ö and ä are one character each
        {"Verbindlichkeiten", 5, {"Verbi", "ndlic", "hkeit", "en"}},
        {"Zinsen  fuer das", 20, {"Zinsen fuer das"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(wrap(r.text, r.width), r.lines);
    }
}

TEST(ItemTable, FindsTheItemOfANumberAndTheLabelOfAKey)
{
    hgb_mapping mapping;
    mapping_problem problem;
    // The text mixes both line ends with a comment and an empty line, and names the range from
    // 1600 before the one from 1000, so the lookup may not rely on the order of the lines.
    ASSERT_EQ(read_mapping_text("# Kopf\n"
                                "posten Aktiva B - Umlaufvermögen\r\n"
                                "posten Aktiva B.IV - Kasse\n"
                                "\n"
                                "posten GuV 5 - Materialaufwand\n"
                                "posten GuV 5.a - Roh-, Hilfs- und Betriebsstoffe\n"
                                "posten GuV _V - Ergebnisverwendung\n"
                                "konten 1600 1699 Aktiva:B.IV\n"
                                "konten 1000 1099 Aktiva:B\n"
                                "konten 5000 5899 GuV:5.a\n",
                                mapping, problem),
              mapping_outcome::read);
    // Fatal on a mismatch, because the checks below index up to item 4.
    ASSERT_EQ(mapping.items.size(), 5u);
    // The label comes from the last part of the key alone: "B.IV" gives "IV.", "5.a" gives "a)",
    // and "_V" gives none.
    EXPECT_EQ(mapping.items[1].label, "IV.");
    // The parent is an index into items, here 0 for Aktiva B.
    EXPECT_EQ(mapping.items[1].parent, 0u);
    EXPECT_EQ(mapping.items[1].depth, 2u);
    EXPECT_EQ(mapping.items[3].label, "a)");
    EXPECT_EQ(mapping.items[4].label, "");
    struct row {
        std::int32_t number;
        std::size_t item;
    };
    // Both ends of a range belong to it, and a number in a gap, such as 1100, has no item.
    const row rows[] = {{999, no_item}, {1000, 0}, {1099, 0}, {1100, no_item}, {1600, 1},
                        {1699, 1},      {1700, no_item}, {5000, 3}, {5899, 3}, {-1, no_item}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.number);
        EXPECT_EQ(item_of_number(mapping, r.number), r.item);
    }
}

TEST(ItemTable, NamesTheLineAndTheReasonOfAFault)
{
    struct row {
        const char* text;
        std::size_t line;
        std::string_view reason;
    };
    // Lines count from 1. Ranges that share a single number, here 0199 or 0200, already overlap,
    // and the fault is put on the later line whichever range is lower. The last three rows refuse
    // a counter item that is not declared, one on the item's own side, and a GuV one for an Aktiva
    // item.
    const row rows[] = {
        {"posten Aktiva A - T\nbuchen 1 2\n", 2, text::mapping_unknown_line},
        {"posten Links A - T\n", 1, text::mapping_bad_side},
        {"posten Aktiva A - T\nposten Aktiva A - T\n", 2, text::mapping_item_twice},
        {"posten Aktiva A.I - T\n", 1, text::mapping_no_parent},
        {"posten Aktiva A -\n", 1, text::mapping_no_title},
        {"posten Aktiva A - T\nkonten 0100 0050 Aktiva:A\n", 2, text::mapping_bad_range},
        {"posten Aktiva A - T\nkonten 01x0 0150 Aktiva:A\n", 2, text::mapping_bad_range},
        {"posten Aktiva A - T\nkonten 0100 0199 Passiva:A\n", 2, text::mapping_unknown_item},
        {"posten Aktiva A - T\nkonten 0100 0199 Aktiva:A mehr\n", 2, text::mapping_text_behind},
        {"posten Aktiva A - T\nkonten 3900 4100 Aktiva:A\n", 2, text::mapping_wrong_kind},
        {"posten GuV 1 - T\nkonten 1000 1100 GuV:1\n", 2, text::mapping_wrong_kind},
        {"posten Aktiva A - T\nkonten 8000 8100 Aktiva:A\n", 2, text::mapping_wrong_kind},
        {"posten Aktiva A - T\nkonten 0100 0199 Aktiva:A\nkonten 0199 0299 Aktiva:A\n", 3, text::mapping_overlap},
        {"posten Aktiva A - T\nkonten 0200 0299 Aktiva:A\nkonten 0100 0200 Aktiva:A\n", 3, text::mapping_overlap},
        {"posten Aktiva A - T\nposten Aktiva B Passiva:X T\n", 2, text::mapping_bad_counter},
        {"posten Aktiva A - T\nposten Aktiva B Aktiva:A T\n", 2, text::mapping_bad_counter},
        {"posten GuV 1 - T\nposten Aktiva A GuV:1 T\n", 2, text::mapping_bad_counter},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        // Both are new for each row, so no item, line or reason of an earlier table can affect the
        // checks.
        hgb_mapping mapping;
        mapping_problem problem;
        EXPECT_EQ(read_mapping_text(r.text, mapping, problem), mapping_outcome::bad_line);
        EXPECT_EQ(problem.line, r.line);
        EXPECT_EQ(problem.reason, r.reason);
    }
}

}  // namespace
