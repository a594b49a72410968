// The tax room: the split of a gross amount, the tax accounts of a pair, the tax field of the journal.
#include "tax/tax_field.h"
#include "tax/vat.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using ledger::tax::tax_kind;

struct split_case {
    // All three amounts are in cents, and in each row net and tax add up to gross again, as in
    // 1000 = 840 + 160.
    std::int64_t gross;
    int rate;
    std::int64_t net;
    std::int64_t tax;
};

// Worked out by hand: net = gross x 100 / (100 + rate), half up to the cent.
TEST(SplitGross, NetRoundedHalfUpAndTaxTheRest)
{
    // 1000 at 19 % gives 100000 / 119 = 840.336, so 840 net, and the tax is what is left, 160. The
    // row with max_gross_cents shows that the product with 100, about 10^16, still comes out right
    // in 64 bits.
    const split_case cases[] = {
        {11900, 19, 10000, 1900},
        {1000, 19, 840, 160},           // 840.336...
        {1, 19, 1, 0},                  // 0.84: a cent of net, no tax
        {2, 19, 2, 0},                  // 1.68
        {119, 19, 100, 19},
        {99999999, 19, 84033613, 15966386},  // 84033612.605...
        {107, 7, 100, 7},
        {10, 7, 9, 1},                  // 9.345...
        {116, 16, 100, 16},
        {105, 5, 100, 5},
        {2, 5, 2, 0},                   // 1.904...
        {3, 7, 3, 0},                   // 2.803...
        {5, 19, 4, 1},                  // 4.2016...
        {238, 19, 200, 38},
        {321, 7, 300, 21},              // 300.0: exact
        {1, 7, 1, 0},                   // 0.934...
        {321, 16, 277, 44},             // 276.72...
        {29, 16, 25, 4},                // 25.0
        {21, 5, 20, 1},                 // 20.0
        {ledger::tax::max_gross_cents, 19, 84033613445377, 15966386554622},  // 84033613445377.3...
        {0, 19, 0, 0},
    };
    for (const split_case& c : cases) {
        // The figures are read only after the ASSERT, which ends the whole test if a split is
        // refused. The EXPECTs below let the remaining rows run.
        ledger::tax::gross_split split;
        ASSERT_TRUE(ledger::tax::split_gross(c.gross, c.rate, split)) << c.gross;
        EXPECT_EQ(split.net_cents, c.net) << c.gross << " at " << c.rate;
        EXPECT_EQ(split.tax_cents, c.tax) << c.gross << " at " << c.rate;
    }
}

// No gross amount meets half a cent exactly (200 x gross would have to be an odd multiple of 100 + rate, or
// of 29 at 16 %); rounding to the nearest cent decides on both sides of the half.
TEST(SplitGross, NearestCentOnBothSidesOfTheHalf)
{
    // 4700 / 119 = 39.4957 must go down to 39, and 7200 / 119 = 60.5042 up to 61. Cutting off the
    // fraction would fail the second row, and rounding up throughout would fail the first.
    const split_case cases[] = {
        {47, 19, 39, 8},   // 39.4957...
        {72, 19, 61, 11},  // 60.5042...
        {23, 7, 21, 2},    // 21.4953...
        {84, 7, 79, 5},    // 78.5046...
        {1337, 7, 1250, 87},  // 1249.5327...
        {3, 19, 3, 0},     // 2.5210...
    };
    for (const split_case& c : cases) {
        ledger::tax::gross_split split;
        ASSERT_TRUE(ledger::tax::split_gross(c.gross, c.rate, split));
        EXPECT_EQ(split.net_cents, c.net) << c.gross;
        EXPECT_EQ(split.tax_cents, c.tax) << c.gross;
    }
}

TEST(SplitGross, RefusesOtherRatesAndAmounts)
{
    // One split serves all the refused calls. Its sevens are checked at the end, so a call that
    // stored something before it refused would show.
    ledger::tax::gross_split split{7, 7};
    for (int rate : {0, 1, 8, 20, 100, -19})
        EXPECT_FALSE(ledger::tax::split_gross(100, rate, split)) << rate;
    EXPECT_FALSE(ledger::tax::split_gross(-1, 19, split));
    // The table of splits accepts 0 and max_gross_cents themselves, so these two calls fix the
    // limits from the outside, one cent below and one cent above.
    EXPECT_FALSE(ledger::tax::split_gross(ledger::tax::max_gross_cents + 1, 19, split));
    EXPECT_EQ(split.net_cents, 7);
    EXPECT_EQ(split.tax_cents, 7);
}

TEST(TaxAccount, OfAKindAndRate)
{
    // Account 0 means that there is no tax account, either because the kind is none or because the
    // rate, here 8, is not one of the four.
    struct { tax_kind kind; int rate; std::int32_t account; } cases[] = {
        {tax_kind::output, 19, 3806}, {tax_kind::output, 7, 3801}, {tax_kind::output, 16, 3805},
        {tax_kind::output, 5, 3803},  {tax_kind::input, 19, 1406},  {tax_kind::input, 7, 1401},
        {tax_kind::input, 16, 1405},  {tax_kind::input, 5, 1403},   {tax_kind::none, 19, 0},
        {tax_kind::output, 8, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ledger::tax::tax_account_number(c.kind, c.rate), c.account) << c.rate;
        // Kind and rate start at values that no row with an account expects, so a match below can
        // only come from tax_of_account.
        tax_kind kind = tax_kind::none;
        int rate = 0;
        // The way back from the number: 3806 must give output and 19 again, while 0 must be
        // refused, since it belongs to no kind and rate.
        EXPECT_EQ(ledger::tax::tax_of_account(c.account, kind, rate), c.account != 0);
        if (c.account != 0) {
            EXPECT_EQ(kind, c.kind);
            EXPECT_EQ(rate, c.rate);
        }
    }
}

TEST(TaxAccount, KindOfAPair)
{
    // The rows sit on the edges of the ranges: credits 4000 and 4999 make a sale, debits 1999 and
    // 7999 a purchase, debits 2000 and 8000 neither. 1600 to 4400 would also pass as a purchase by
    // its debit, so the credit has to be looked at first.
    struct { std::int32_t debit; std::int32_t credit; tax_kind kind; } cases[] = {
        {1600, 4400, tax_kind::output},  // Kasse an Erloese
        {1200, 4000, tax_kind::output},
        {1200, 4999, tax_kind::output},
        {6300, 1600, tax_kind::input},   // Aufwand an Kasse
        {5000, 3300, tax_kind::input},
        {7999, 1800, tax_kind::input},
        {0, 1800, tax_kind::input},      // an asset
        {1999, 1800, tax_kind::input},
        {2000, 1800, tax_kind::none},    // equity
        {8000, 1800, tax_kind::none},
        {3300, 1800, tax_kind::none},    // paying a supplier
        {3806, 1800, tax_kind::none},    // paying the tax office
        {1800, 8100, tax_kind::input},   // any debit on 0000-1999 is taken for a purchase
        {6300, 4400, tax_kind::output},  // both: the sale is taken
    };
    for (const auto& c : cases)
        EXPECT_EQ(ledger::tax::kind_of_pair(c.debit, c.credit), c.kind) << c.debit << " " << c.credit;
}

// Gives the text of a field, or an empty string where the writer refuses and returns length 0. The
// capacity may be set lower than the buffer but must not exceed its 64 characters.
std::string written(const ledger::tax::tax_field& field, std::size_t capacity = 64)
{
    char out[64];
    std::size_t length = ledger::tax::write_tax_field(field, out, capacity);
    return std::string(out, length);
}

TEST(TaxField, RoundTrip)
{
    // The three forms are a lone dash, a key alone and a key with its net amount.
    // 9999999999999.99, with thirteen digits before the point, is the largest amount tried here.
    const std::string_view texts[] = {
        "-", "USt19", "USt7", "USt16", "USt5", "VSt19", "VSt7", "VSt16", "VSt5",
        "USt19:100.00", "VSt7:0.01", "USt5:9999999999999.99", "VSt16:0.50",
    };
    for (std::string_view text : texts) {
        ledger::tax::tax_field field;
        ASSERT_TRUE(ledger::tax::parse_tax_field(text, field)) << text;
        EXPECT_EQ(written(field), text);
    }
    ledger::tax::tax_field field;
    ASSERT_TRUE(ledger::tax::parse_tax_field("VSt7:1234.56", field));
    // The inner parentheses are needed because the macro would otherwise split its arguments at
    // the commas between the braces.
    EXPECT_EQ(field, (ledger::tax::tax_field{tax_kind::input, 7, true, 123456}));
    ASSERT_TRUE(ledger::tax::parse_tax_field("USt16", field));
    // The same field held a net amount of 123456 just before, so this also shows that a key alone
    // resets the flag and the amount.
    EXPECT_EQ(field, (ledger::tax::tax_field{tax_kind::output, 16, false, 0}));
}

TEST(TaxField, BadFieldsAreRefusedAndLeaveTheOutputAlone)
{
    // Each amount has to be written in exactly one way: two decimals after a point, no leading
    // zero, no sign and more than zero. The same goes for the rate, so USt07 is refused although
    // USt7 is read.
    const std::string_view texts[] = {
        "", "--", "ust19", "USt", "USt0", "USt8", "USt07", "USt190", "USt19:", "USt19:100", "USt19:100.0",
        "USt19:0.00", "USt19:-1.00", "USt19:01.00", "USt19:1.000", "USt19:12345678901234.00", "USt19::1.00",
        "MwSt19", "USt19 ", " USt19", "USt19:1.00:2.00", "VSt1 9", "USt+7", "VSt7:1,00",
    };
    for (std::string_view text : texts) {
        // The field starts with valid contents, so a parser that stored the key of USt19:1.000
        // before it met the bad amount would be caught.
        ledger::tax::tax_field field{tax_kind::input, 5, true, 42};
        EXPECT_FALSE(ledger::tax::parse_tax_field(text, field)) << '"' << text << '"';
        EXPECT_EQ(field, (ledger::tax::tax_field{tax_kind::input, 5, true, 42}));
    }
}

TEST(TaxField, WriterRefusesWhatWouldNotReadBack)
{
    // The writer keeps the parser's limits. An amount needs its flag and the flag a positive
    // amount, kind none takes no rate, and the last row is one cent above the largest amount of
    // the round trip.
    const ledger::tax::tax_field fields[] = {
        {tax_kind::output, 8, false, 0},
        {tax_kind::output, 19, true, 0},
        {tax_kind::input, 7, true, -100},
        {tax_kind::input, 7, false, 100},
        {tax_kind::none, 19, false, 0},
        {tax_kind::output, 19, true, 1'000'000'000'000'000},
    };
    for (const auto& field : fields)
        EXPECT_EQ(written(field), "");
    // The text has exactly 12 characters, so a capacity of 12 suffices and no closing zero byte is
    // counted. With 11 nothing is given, not a shortened amount that could be misread.
    EXPECT_EQ(written({tax_kind::output, 19, true, 10000}, 12), "USt19:100.00");
    EXPECT_EQ(written({tax_kind::output, 19, true, 10000}, 11), "");
}

}  // namespace
