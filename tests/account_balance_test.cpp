// Balancing an account file as the programs do (balance_account, with its runs of lines taken together)
// gives what the lines give read one by one by read_entry_line: the same exact balance, the same side sums
// added in the lines' order, the same last unit word and the same count of lines for each unit word, for
// long files of the books' own lines, with lines of every other kind among them and across the reader's
// refills.
#include "books/account_balance.h"

#include "books/closing_rules.h"
#include "system/system_file.h"
#include "text/exact_sum.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Konto begins at position 36, counted from 0, where debit_line and credit_line put their account
// too.
const std::string made_by_setup = "      Kasse                  1000\r\n\r\n"
                                  "      _________Soll  ________Haben  Konto___  Nummer\r\n\r\n";

// Both ways of balancing fill this one shape, so the test can compare them field by field.
struct sums_of_lines {
    double balance = 0.0;
    double debits = 0.0;
    double credits = 0.0;
    std::string unit;
    std::vector<std::pair<std::string, std::uint64_t>> units;
};

// The lines behind the head read one by one, summed as the closing sums them.
sums_of_lines read_one_by_one(const std::string& path)
{
    ledger::text_reader reader;
    EXPECT_EQ(ledger::open_text_file(reader, path.c_str()), ledger::open_result::opened);
    ledger::line_buffer line;
    ledger::word name;
    std::int32_t number = 0;
    // The head must be read first: it leaves the reader at the entry lines and gives the column
    // that read_entry_line needs.
    const std::int16_t column = ledger::read_account_head(reader, line, name, number);
    ledger::entry_line entry;
    ledger::exact_sum balance;
    ledger::unit_tally units;
    sums_of_lines sums;
    for (ledger::entry_side side; (side = ledger::read_entry_line(reader, line, column, entry)) != ledger::entry_side::none;) {
        // The balance is summed exactly, but the side sums are plain additions of doubles, whose
        // last digits depend on the order. They must therefore be added line by line, as the lines
        // stand.
        balance.add_times(ledger::sign_of(side), entry.amount);
        (side == ledger::entry_side::credit ? sums.credits : sums.debits) += entry.amount;
        units.count(entry.unit);
    }
    ledger::close_text_file(reader);
    // The zero rule is applied to the finished sum, not to the steps on the way.
    sums.balance = ledger::after_zero_rule(balance.value());
    sums.unit = entry.unit.view();
    for (std::uint32_t i = 0; i < units.size(); ++i)
        sums.units.emplace_back(units.unit(i), units.lines(i));
    return sums;
}

// Balances the same file by balance_account, between the start and the end of the read-ahead it
// needs, and puts the result into the shape that read_one_by_one gives.
sums_of_lines balance(const std::string& path)
{
    ledger::read_ahead files;
    ledger::start_read_ahead(files);
    ledger::account_file_name name;
    // Cuts off the three characters of the ending, Kasse.hb to Kasse, so the path must have an
    // ending of that length.
    EXPECT_TRUE(ledger::make_account_file_name(path.substr(0, path.size() - 3), name));
    ledger::line_buffer line;
    ledger::account_balance out;
    ledger::unit_tally units;
    EXPECT_EQ(ledger::balance_account(files, line, name, out, &units), ledger::balance_outcome::balanced);
    ledger::end_read_ahead(files);
    sums_of_lines sums{out.balance, out.debits, out.credits, std::string(out.unit.view()), {}};
    for (std::uint32_t i = 0; i < units.size(); ++i)
        sums.units.emplace_back(units.unit(i), units.lines(i));
    return sums;
}

std::string debit_line(const std::string& amount, const std::string& unit = "DM")
{
    // The amount ends at position 16 and the unit is filled up to 36, as 16 + 1 + 19 makes 36. The
    // fill is an unsigned difference, so an amount may have at most 16 characters and a unit at
    // most 19.
    return std::string(16 - amount.size(), ' ') + amount + " " + unit + std::string(19 - unit.size(), ' ') +
           "Ab000084      71\r\n";
}

std::string credit_line(const std::string& amount, const std::string& unit = "DM")
{
    // The amount ends further right, at 31, but 31 + 1 + 4 again makes 36. A unit may have at most
    // 4 characters here.
    return std::string(31 - amount.size(), ' ') + amount + " " + unit + std::string(4 - unit.size(), ' ') +
           "An000064     649\r\n";
}

// Lines of both sides with random amounts of cents, now and then another kind of line.
std::string books_lines(unsigned seed, std::size_t count, bool with_others)
{
    // The seed is fixed, so a failing case comes again in the next run with the same library.
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<long long> cents(0, 999999999);
    const std::string others[] = {
        debit_line("-12.50"),      credit_line("12345678.90"), debit_line("1e3"),         credit_line("0.5"),
        debit_line("7.25", "EUR"), credit_line("7.25", "EUR"), debit_line("1.23456"),     "Summe 12.50 DM\r\n",
        "\r\n",                    credit_line("99999999999.99"), debit_line("0.0000001"), "1 DM\n",
    };
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // About one line in 50 is of another kind, some 800 among 40000, so runs of the books' own
        // lines are broken at changing places.
        if (with_others && random() % 50 == 0) {
            text += others[random() % std::size(others)];
            continue;
        }
        // The shift by 0 to 29 bits mixes the sizes: amounts range from a few cents or none up to
        // 9999999.99.
        const long long amount = cents(random) >> (random() % 30);
        // The two digits of the cents are written one by one to keep a leading zero: 1205 gives
        // 12, then 0 and 5, so 12.05 and not 12.5.
        std::string spelled = std::to_string(amount / 100) + "." + std::to_string(amount % 100 / 10) +
                              std::to_string(amount % 10);
        text += random() % 2 == 0 ? debit_line(spelled) : credit_line(spelled);
    }
    return text;
}

class BalanceAccount : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        std::string path = (std::filesystem::temp_directory_path() / "books-balance-test-XXXXXX").string();
        // The folder's name is kept only after this has succeeded; otherwise folder stays empty
        // and TearDown removes nothing.
        ASSERT_TRUE(ledger::make_private_folder(path.data()));
        folder = path;
        std::filesystem::current_path(folder);
    }
    void TearDown() override
    {
        // Leaves the folder before removing it, as some systems do not remove a current folder.
        std::filesystem::current_path(previous);
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::filesystem::path previous;
};

TEST_F(BalanceAccount, GivesWhatTheLinesGiveReadOneByOne)
{
    // The cases aim at what could part the two ways: broken runs, a change of unit, an amount
    // beyond a double's range, sums such as 0.10 + 0.20 that doubles do not hold exactly, and
    // lines behind a Ctrl-Z.
    const struct {
        const char* what;
        std::string lines;
    } cases[] = {
        {"no lines", ""},
        {"one line", debit_line("4.86")},
        {"the books' own lines", books_lines(1, 3000, false)},
        {"the books' own lines and others", books_lines(2, 3000, true)},
        {"over many refills", books_lines(3, 40000, true)},
        {"a unit word of its own in between", books_lines(4, 500, false) + debit_line("1.00", "EUR") +
                                                  credit_line("2.00", "EUR") + books_lines(5, 500, false)},
        {"amounts that are not finite", books_lines(6, 500, false) + debit_line("1e999") + books_lines(7, 500, false)},
        {"debits that cancel credits", debit_line("0.10") + debit_line("0.20") + credit_line("0.30") +
                                           books_lines(8, 300, false) + books_lines(8, 300, false)},
        {"the end of the input within", books_lines(9, 2000, false) + "\x1a" + books_lines(10, 100, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before it is read. Binary mode keeps \r\n and the Ctrl-Z as spelled.
        std::ofstream("Kasse.hb", std::ios::binary) << made_by_setup << c.lines;
        const sums_of_lines want = read_one_by_one("Kasse.hb");
        const sums_of_lines got = balance("Kasse.hb");
        // NaN does not equal itself, so two NaNs are let through separately; equal infinities
        // already pass the first comparison.
        EXPECT_TRUE(got.balance == want.balance || (std::isnan(got.balance) && std::isnan(want.balance)))
            << got.balance << " against " << want.balance;
        // Compared without a tolerance: adding in another order could already change the last
        // digit.
        EXPECT_EQ(got.debits, want.debits);
        EXPECT_TRUE(got.credits == want.credits || (std::isnan(got.credits) && std::isnan(want.credits)));
        EXPECT_EQ(got.unit, want.unit);
        // The order of the unit words must agree too, not just their counts.
        EXPECT_EQ(got.units, want.units);
    }
}

}  // namespace
