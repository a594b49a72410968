#include "books/chart_clash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using ledger::chart_account;
using ledger::chart_clash_table;
using ledger::file_name_rules;

chart_account account(std::int32_t line, std::string_view name, std::int32_t number)
{
    chart_account a;
    a.line = line;
    a.number = number;
    for (char c : name.substr(0, ledger::word_capacity - 1))
        a.name.text[a.name.length++] = c;
    return a;
}

// What entering a later line gives after Umsatzerloese7 4300 on line 1 and Kasse 1600 on line 2:
// the first line of its file (0: none), and whether the two clash.
TEST(ChartClashTable, LaterLinesAgainstTheFirstOfTheirFile)
{
    struct row {
        std::string name;
        std::int32_t number;
        file_name_rules rules;
        std::int32_t earlier_line;
        bool clash;
    };
    const row rows[] = {
        {"Umsatzerloese19", 4400, file_name_rules::posix, 1, true},    // the same first 8 characters
        {"Umsatzer", 4300, file_name_rules::posix, 1, false},          // the same number: a repeat
        {"Kasse", 1600, file_name_rules::posix, 2, false},
        {"Kasse", -1600, file_name_rules::posix, 2, true},
        {"KASSE", 1601, file_name_rules::posix, 0, false},             // another file on POSIX
        {"KASSE", 1601, file_name_rules::windows, 2, true},            // the same file on Windows
        {"kasse", 1600, file_name_rules::windows, 2, false},
        {"Umsatzerl\xf6se", 4400, file_name_rules::posix, 1, true},    // a byte past the 8th counts for nothing
        {"Umsatze", 4400, file_name_rules::posix, 0, false},           // 7 characters: another file
        {"Bank", 1800, file_name_rules::posix, 0, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        chart_clash_table table(r.rules);
        EXPECT_EQ(table.enter(account(1, "Umsatzerloese7", 4300)), nullptr);
        EXPECT_EQ(table.enter(account(2, "Kasse", 1600)), nullptr);
        chart_account later = account(3, r.name, r.number);
        const chart_account* earlier = table.enter(later);
        if (r.earlier_line == 0) {
            EXPECT_EQ(earlier, nullptr);
            EXPECT_EQ(table.size(), 3u);
            continue;
        }
        ASSERT_NE(earlier, nullptr);
        EXPECT_EQ(earlier->line, r.earlier_line);
        EXPECT_EQ(ledger::accounts_clash(later, *earlier), r.clash);
        EXPECT_EQ(table.size(), 2u);
    }
}

// A third line of a file is held against the file's first line, not against the second.
TEST(ChartClashTable, ThreeLinesOfOneFile)
{
    chart_clash_table table(file_name_rules::posix);
    table.enter(account(1, "Forderungen", 1200));
    const chart_account* second = table.enter(account(2, "ForderungenLuL", 1210));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->line, 1);
    const chart_account* third = table.enter(account(3, "Forderun", 1210));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->line, 1);
    EXPECT_EQ(third->number, 1200);
    EXPECT_EQ(third->name.view(), "Forderungen");
}

// The table grows with the files, not with the lines: a chart that names few files many times keeps it
// small, and many files stay apart through every growth.
TEST(ChartClashTable, MemoryFollowsTheFiles)
{
    chart_clash_table table(file_name_rules::posix);
    for (std::int32_t line = 1; line <= 100000; ++line)
        table.enter(account(line, line % 2 == 0 ? "Kasse" : "Bank", 1000 + line % 2));
    EXPECT_EQ(table.size(), 2u);
    EXPECT_LE(table.slot_count(), 64u);

    chart_clash_table many(file_name_rules::posix);
    for (std::int32_t i = 0; i < 5000; ++i)
        EXPECT_EQ(many.enter(account(i + 1, "K" + std::to_string(i), i)), nullptr);
    for (std::int32_t i = 0; i < 5000; ++i) {
        const chart_account* earlier = many.enter(account(i + 5001, "K" + std::to_string(i), i + 1));
        ASSERT_NE(earlier, nullptr);
        EXPECT_EQ(earlier->number, i);
    }
    EXPECT_EQ(many.size(), 5000u);
    EXPECT_LE(many.slot_count(), 4u * 5000u);
}

}  // namespace
