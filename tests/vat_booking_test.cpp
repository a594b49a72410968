// A VAT booking's two lines: where the tax line's amount fits its rate, which booking is a net line's tax
// line, the tax account's side; and the two account lines that one file takes in one step.
#include "books/account_append_two.h"
#include "tax/vat_booking.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using ledger::tax::tax_field;
using ledger::tax::tax_kind;

TEST(TaxFitsRate, AtMostOneCentOffTheNetAmountAtTheRate)
{
    // Net and tax are in cents. The net amount goes into the tax line's field, while the tax is
    // the amount that line books.
    struct row {
        std::int64_t net;
        int rate;
        std::int64_t tax;
        bool fits;
    };
    // 19 % of 10000 is 1900, so 1899 to 1901 fit and 1898 and 1902 do not. The distance is
    // measured from the rounded tax: 250 at 19 % is 47.5, rounded to 48, and 46 is refused for
    // being two cents off.
    const row rows[] = {
        {10000, 19, 1900, true},  {10000, 19, 1901, true},  {10000, 19, 1899, true},
        {10000, 19, 1902, false}, {10000, 19, 1898, false}, {10000, 19, 2000, false},
        {840, 19, 160, true},      // 10.00 gross: 8.40 and 1.60 (8.40 x 19 % = 1.596)
        {1000, 7, 70, true},       {1000, 7, 72, false},
        {84033613, 19, 15966386, true},  // 999999.99 gross
        {250, 19, 48, true},       // 0.475 rounds up to 0.48
        {250, 19, 46, false},
    };
    for (const row& r : rows) {
        tax_field field{tax_kind::output, r.rate, true, r.net};
        EXPECT_EQ(ledger::tax::tax_fits_rate(field, r.tax), r.fits) << r.net << " at " << r.rate << ": " << r.tax;
    }
    EXPECT_EQ(ledger::tax::tax_of_net(250, 19), 48);
    // Without a net amount in the field there is nothing to measure the tax against, so any amount
    // passes. A true result therefore does not show that the booking is a tax line.
    EXPECT_TRUE(ledger::tax::tax_fits_rate(tax_field{}, 12345));                      // no tax field
    EXPECT_TRUE(ledger::tax::tax_fits_rate(tax_field{tax_kind::input, 7, false, 0}, 1));  // a net line
}

// Builds a booking with the same two accounts and date each time; a test that needs others assigns
// them afterwards. A reverses of 0 means that the booking reverses none.
ledger::journal_booking booking(std::int32_t nummer, tax_field field, std::int64_t cents, std::int32_t reverses = 0)
{
    ledger::journal_booking b;
    b.nummer = nummer;
    b.document_date = {2026, 3, 10};
    b.tax = field;
    b.cents = cents;
    b.reverses = reverses;
    b.debit.assign("Kasse");
    b.credit.assign("Erl19");
    return b;
}

TEST(TaxLineOf, ConsecutiveNummernTheSameKeyDateAndNetAmount)
{
    // The net line carries the key alone and its amount in cents. The tax line repeats the key and
    // names that amount, 10000, in its field, which is what ties the two together.
    const tax_field key{tax_kind::output, 19, false, 0};
    const tax_field line{tax_kind::output, 19, true, 10000};
    const ledger::journal_booking net = booking(5, key, 10000);
    // Both bookings have the accounts Kasse and Erl19 here and still match, so is_tax_line_of does
    // not judge the accounts. That is left to tax_side_of, which refuses such a pair.
    EXPECT_TRUE(ledger::tax::is_tax_line_of(net, booking(6, line, 1900)));
    EXPECT_FALSE(ledger::tax::is_tax_line_of(net, booking(7, line, 1900)));  // a Nummer between
    EXPECT_FALSE(ledger::tax::is_tax_line_of(net, booking(6, {tax_kind::input, 19, true, 10000}, 1900)));
    EXPECT_FALSE(ledger::tax::is_tax_line_of(net, booking(6, {tax_kind::output, 7, true, 10000}, 700)));
    EXPECT_FALSE(ledger::tax::is_tax_line_of(net, booking(6, {tax_kind::output, 19, true, 10001}, 1900)));
    EXPECT_FALSE(ledger::tax::is_tax_line_of(net, booking(6, key, 1900)));  // a second net line
    EXPECT_FALSE(ledger::tax::is_tax_line_of(booking(5, tax_field{}, 10000), booking(6, line, 1900)));
    ledger::journal_booking later = booking(6, line, 1900);
    later.document_date = {2026, 3, 11};
    EXPECT_FALSE(ledger::tax::is_tax_line_of(net, later));
    // A Storno's pair: the tax line's reversal reverses the booking behind the one the net line's reverses.
    EXPECT_TRUE(ledger::tax::is_tax_line_of(booking(9, key, 10000, 5), booking(10, line, 1900, 6)));
    // Once the net line reverses a booking, the tax line has to reverse the next one, here 6 after
    // 5. A tax line that reverses none does not belong to it.
    EXPECT_FALSE(ledger::tax::is_tax_line_of(booking(9, key, 10000, 5), booking(10, line, 1900, 0)));
    // The other way round: a net line with 0 wants a tax line with 0. The zero is not counted on
    // from, or the ordinary pair 5 and 6 at the top would fail.
    EXPECT_FALSE(ledger::tax::is_tax_line_of(net, booking(6, line, 1900, 4)));
    // INT32_MAX has no next Nummer. Adding 1 in 32 bits could wrap round to INT32_MIN and take
    // these two for neighbours.
    EXPECT_FALSE(ledger::tax::is_tax_line_of(booking(INT32_MAX, key, 10000), booking(INT32_MIN, line, 1900)));
}

TEST(TaxSideOf, TheOneAccountThatTheTaxLineSharesWithTheNetLine)
{
    ledger::journal_booking net = booking(1, {tax_kind::output, 19, false, 0}, 10000);  // Kasse an Erl19
    ledger::journal_booking tax = booking(2, {tax_kind::output, 19, true, 10000}, 1900);
    // Starts at the side that the first case does not expect, so credited can only have been set
    // by the call.
    ledger::tax::tax_side side = ledger::tax::tax_side::debited;
    // The tax line is now Kasse to USt19. Kasse is shared with the net line, which leaves USt19 on
    // the credit as the tax account.
    tax.credit.assign("USt19");
    EXPECT_TRUE(ledger::tax::tax_side_of(net, tax, side));
    EXPECT_EQ(side, ledger::tax::tax_side::credited);
    // Now Erl19 is the shared account, and VSt19 on the debit is the one left over.
    tax.debit.assign("VSt19");
    tax.credit.assign("Erl19");
    EXPECT_TRUE(ledger::tax::tax_side_of(net, tax, side));
    EXPECT_EQ(side, ledger::tax::tax_side::debited);
    tax.debit.assign("Erl19");
    tax.credit.assign("Kasse");  // the net line's accounts swapped: no tax account at all
    EXPECT_FALSE(ledger::tax::tax_side_of(net, tax, side));
    tax.debit.assign("Kasse");
    tax.credit.assign("Erl19");  // the net line's accounts again
    EXPECT_FALSE(ledger::tax::tax_side_of(net, tax, side));
}

TEST(KindOfNumberedPair, ANumberOfZeroIsNoAccountOfAnyRange)
{
    EXPECT_EQ(ledger::tax::kind_of_numbered_pair(1600, 4400), tax_kind::output);
    EXPECT_EQ(ledger::tax::kind_of_numbered_pair(6300, 1800), tax_kind::input);
    EXPECT_EQ(ledger::tax::kind_of_numbered_pair(0, 1800), tax_kind::none);  // kind_of_pair takes 0 for 0000
    EXPECT_EQ(ledger::tax::kind_of_numbered_pair(0, 0), tax_kind::none);
    // A missing number on the debit does not hide a sale, because the credit 4400 decides that
    // alone.
    EXPECT_EQ(ledger::tax::kind_of_numbered_pair(0, 4400), tax_kind::output);
    EXPECT_EQ(ledger::tax::kind_of_numbered_pair(3300, 1800), tax_kind::none);
}

TEST(AppendTwoLines, AsIfAppendedOneAfterTheOther)
{
    // The bytes are what gets written from the append point on, and written_over is what stood in
    // the file at that place before, empty for a plain append.
    struct row {
        ledger::append_point point;
        std::string bytes;
        std::string written_over;
    };
    // The third member asks for a line end in front, where the file's last line lacks one. The
    // fourth stands for a closing 0x1a byte, the old DOS end mark: the new lines go over it, from
    // 10 and not 11, and it is put back behind them.
    const row rows[] = {
        {{10, 10, false, false}, "A\r\nB\r\n", ""},
        {{10, 10, true, false}, "\r\nA\r\nB\r\n", ""},
        {{11, 10, false, true}, "A\r\nB\r\n\x1a", "\x1a"},
        {{11, 10, true, true}, "\r\nA\r\nB\r\n\x1a", "\x1a"},
    };
    for (const row& r : rows) {
        ledger::appended_two_lines planned;
        ASSERT_TRUE(ledger::plan_append_two(r.point, "A", "B", planned));
        EXPECT_EQ(std::string(planned.view()), r.bytes);
        EXPECT_EQ(std::string(planned.written_over), r.written_over);
    }
    ledger::appended_two_lines planned;
    // Only the second line is too long, by one character, so the limit has to be checked for each
    // line and the pair refused as a whole.
    EXPECT_FALSE(ledger::plan_append_two({}, "A", std::string(ledger::max_appended_line + 1, 'x'), planned));
}

}  // namespace
