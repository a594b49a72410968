#include "books/whole_entry_line.h"

#include "system/fast_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The reader takes lines where the processor has SSE2 and the build has the fast paths.
#if defined(__SSE2__)
constexpr bool reads_whole_lines = ledger::fast_paths;
#else
constexpr bool reads_whole_lines = false;
#endif

// Which lines the whole-line reader takes, and that what it stores from them is what the general reading
// format stores; a line it does not take is left to scan_entry_line, with nothing stored. Each line lies
// in a heap block of its exact size, so that the sanitizer build finds a read past it.
TEST(ScanWholeCommonEntry, TakesTheCommonLineAndLeavesTheOthersUntouched)
{
    struct row {
        std::string line;
        bool taken;
    };
    const std::string debit_gap(17, ' ');
    const row rows[] = {
        {"            4.86 DM" + debit_gap + "Ab000084      71\n", true},
        {"                      803898.10 DM  An000064     649\n", true},
        {"  1234567.1234567 DM  Kasse  1234567\n", true},    // seven digits and seven, seven of the Nummer
        {"  12345678.5 DM  Kasse  1\n", false},              // eight digits in front of the point
        {"  1.12345678 DM  Kasse  1\n", false},
        {"  1 DM  Kasse  12345678\n", false},                 // eight digits of the Nummer
        {"   -.5 ,50  Kasse  7\n", false},                    // a misread amount: a comma or digit begins the unit
        {"   -.5 50  Kasse  7\n", false},
        {"   -.5 ;50  Kasse  7\n", true},
        {"   +5. DM  Kasse  7\n", true},
        {"   12.50EUR Kasse 7\n", false},                     // an exponent
        {"   12.50 .DM Kasse 7\n", false},                    // a unit word that could stand in the amount
        {"   12.5.3 DM Kasse 7\n", false},
        {"   12.50DM  Kasse  7\n", false},                    // a unit word right behind the amount
        {"   12.50\tDM  Kasse  7\n", false},                  // a tab in front of the unit word
        {"\t  12.50 DM  Kasse  7\n", false},
        {"   12.50 DM  Kasse\t7\n", false},                   // other white space is left to the general reading
        {"   12.50 DM\tKasse  7\n", false},
        {"   12.50 DM  Kas\x01se  7\n", false},               // a control character within a word
        {"   12.50 D\x01M  Kasse  7\n", false},
        {"   12.50 DM  \xe4\xf6ko  7\n", true},
        {"   12.50 DM  ABCDEFGHIJKLMNO  7\n", true},          // a Konto word of 15 characters
        {"   12.50 DM  ABCDEFGHIJKLMNOP  7\n", false},
        {"   12.50 ABCDEFGHIJKLMNO  Kasse  7\n", true},
        {"   12.50 DM  Kasse  17abc\n", true},                // the integer ends at the first byte that is no digit
        {"   12.50 DM  Kasse  17 Miete Januar\n", true},
        {"   12.50 DM  Kasse           17", true},            // the Nummer at the line's end
        {"   12.50 DM  Kasse  -5        \n", false},
        {"   12.50 DM  Kasse           \n", false},           // no Nummer
        {"1 DM Kasse 17\n", false},                           // shorter than 16 bytes
        {"1 DM Kasse   17\n", true},                          // the words close to the line's end
        {"1 DM  ABCDEFGHIJKLMNO 1\n", true},
        {std::string(45, ' ') + "1 DM  Kasse  17\n", true},    // the fields within the first 64 bytes
        {std::string(49, ' ') + "1 DM  Kasse  17\n", true},    // the Nummer begins within them
        {std::string(51, ' ') + "1 DM  Kasse  17\n", false},   // it begins behind them
        {std::string(48, ' ') + "1 DM  Kasse  1234567  Miete\n", true},
        {std::string(20, ' ') + "1 DM" + std::string(30, ' ') + "Kasse  17 Miete Januar\n", true},
        {std::string(16, ' '), false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        std::unique_ptr<char[]> block(new char[r.line.size()]);
        std::memcpy(block.get(), r.line.data(), r.line.size());
        const std::string_view line(block.get(), r.line.size());
        ledger::entry_line fast;
        fast.amount = -1.0;
        fast.nummer = -1;
        std::size_t position = 1000;
        const bool taken = r.taken && reads_whole_lines;
        const bool took = ledger::scan_whole_common_entry(line, fast, position);
        EXPECT_EQ(took, taken);
        if (!took) {
            EXPECT_EQ(fast.amount, -1.0);
            EXPECT_EQ(fast.nummer, -1);
            EXPECT_EQ(fast.unit.length + fast.konto.length, 0);
            EXPECT_EQ(position, 1000u);
            continue;
        }
        ledger::entry_line general;
        ASSERT_EQ(ledger::scan_entry_fields(line, general.amount, general.unit, general.konto, general.nummer), 4);
        EXPECT_EQ(std::memcmp(&fast.amount, &general.amount, sizeof fast.amount), 0);
        EXPECT_EQ(fast.unit.view(), general.unit.view());
        EXPECT_EQ(fast.konto.view(), general.konto.view());
        EXPECT_EQ(fast.nummer, general.nummer);
        EXPECT_EQ(position, line.find(general.unit.view()));
        EXPECT_EQ(std::string(fast.unit.text.data() + fast.unit.length, 16 - fast.unit.length),
                  std::string(16 - fast.unit.length, '\0'));
        EXPECT_EQ(std::string(fast.konto.text.data() + fast.konto.length, 16 - fast.konto.length),
                  std::string(16 - fast.konto.length, '\0'));
    }
}

TEST(ScanWholeCommonEntry, GivesTheFieldsOfTheLineAsLaidOut)
{
    if (!reads_whole_lines)
        GTEST_SKIP() << "no whole-line reading in this build";
    ledger::entry_line entry;
    std::size_t position = 0;
    ASSERT_TRUE(ledger::scan_whole_common_entry("           72.26 DM                 Be000033    1702\n", entry,
                                                position));
    EXPECT_EQ(entry.amount, 72.26);
    EXPECT_EQ(entry.unit.view(), "DM");
    EXPECT_EQ(position, 17u);
    EXPECT_EQ(entry.konto.view(), "Be000033");
    EXPECT_EQ(entry.nummer, 1702);
}

}  // namespace
