/*
 * Checks which words are accepted for a booking: its amount, unit, Nummer, account name and text.
 * Each check gets raw texts, among them control characters and bytes beyond ASCII, and must give
 * the expected verdict. The two checks that also return a value must leave their output alone when
 * they refuse a text.
 */
#include "books/booking_input.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using ledger::amount_check;

TEST(CheckAmountText, DecidesTheSyntaxBeforeTheValue)
{
    struct row {
        std::string text;
        amount_check outcome;
        double amount;  // stored on valid only; otherwise the output keeps -1
    };
    // A comma gets its own outcome only where one or two digits follow it and nothing else is
    // wrong: 12,50 is reported as comma, 12,505 and 1,200,50 as not a number. Likewise 1e3 is an
    // exponent, but 1e is no number.
    const row rows[] = {
        {"480", amount_check::valid, 480.0},
        {"480.5", amount_check::valid, 480.5},
        {"480.50", amount_check::valid, 480.5},
        {"0.01", amount_check::valid, 0.01},
        {"007", amount_check::valid, 7.0},
        {"9999999999999.99", amount_check::valid, 9999999999999.99},
        {"12,50", amount_check::comma, -1},
        {"12,5", amount_check::comma, -1},
        {"1,200,50", amount_check::not_a_number, -1},
        {"12,505", amount_check::not_a_number, -1},
        {",5", amount_check::not_a_number, -1},
        {"-5", amount_check::sign, -1},
        {"+5", amount_check::sign, -1},
        {"-", amount_check::sign, -1},
        {"1e3", amount_check::exponent, -1},
        {"1.5E+2", amount_check::exponent, -1},
        {"1e", amount_check::not_a_number, -1},
        {"12.505", amount_check::too_many_decimals, -1},
        {"10000000000000", amount_check::too_many_digits, -1},
        {"0000000000000.01", amount_check::valid, 0.01},
        {"0", amount_check::zero, -1},
        {"0.00", amount_check::zero, -1},
        {"00.0", amount_check::zero, -1},
        {"", amount_check::not_a_number, -1},
        {"12a", amount_check::not_a_number, -1},
        {".5", amount_check::not_a_number, -1},
        {"5.", amount_check::not_a_number, -1},
        {"1.2.3", amount_check::not_a_number, -1},
        {" 5", amount_check::not_a_number, -1},
        {"5 ", amount_check::not_a_number, -1},
        {"inf", amount_check::not_a_number, -1},
        {"0x10", amount_check::not_a_number, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        // No valid text gives -1, since signs are refused, so the value shows an untouched output.
        double amount = -1;
        EXPECT_EQ(ledger::check_amount_text(r.text, amount), r.outcome);
        EXPECT_EQ(amount, r.amount);
    }
}

TEST(BookingWords, UnitNummerNameAndText)
{
    // The length limit lies between the last long words: fifteen bytes pass, sixteen do not. A
    // digit may follow a letter, as in e5, but not lead, as in 5DM.
    for (std::string unit : std::initializer_list<std::string>{"DM", "EUR", "X", "Verrechnungsein", "-", "e5", "\xe4"})
        EXPECT_TRUE(ledger::is_unit_word(unit)) << unit;
    for (std::string unit : std::initializer_list<std::string>{"", "Verrechnungseinh", "5DM", ",50", "D.M", ".", "D M", "D\tM", std::string("D\x1a"), "\x7f"})
        EXPECT_FALSE(ledger::is_unit_word(unit)) << unit;

    struct nummer_row {
        std::string text;
        bool valid;
        std::int32_t nummer;
    };
    // 2147483647 is the largest std::int32_t. 4294967297 is 2^32 + 1, which would pass as 1 if it
    // were cut to 32 bits, and the row of twenty nines exceeds 64 bits as well.
    const nummer_row nummern[] = {
        {"1", true, 1},           {"007", true, 7},    {"2147483647", true, 2147483647},
        {"2147483648", false, -1}, {"4294967297", false, -1}, {"0", false, -1},
        {"", false, -1},          {"+3", false, -1},   {"-3", false, -1}, {"3a", false, -1},
        {"99999999999999999999", false, -1},
    };
    for (const nummer_row& r : nummern) {
        std::int32_t nummer = -1;
        EXPECT_EQ(ledger::check_nummer_text(r.text, nummer), r.valid) << r.text;
        EXPECT_EQ(nummer, r.nummer) << r.text;
    }

    EXPECT_TRUE(ledger::is_account_word("Forderungen"));
    EXPECT_TRUE(ledger::is_account_word("\xc4nderung"));
    for (std::string name : std::initializer_list<std::string>{"", "Ka sse", "Kasse\n", std::string("Ka\x1asse")})
        EXPECT_FALSE(ledger::is_account_word(name)) << name;

    EXPECT_TRUE(ledger::is_booking_text(""));
    EXPECT_TRUE(ledger::is_booking_text("Auftrag Schmidt, 12.50 %s \xdc"));
    // The explicit length 3 keeps the zero byte and the b behind it in the string; without it the
    // text would end after the a and be valid.
    for (std::string text : std::initializer_list<std::string>{"Mai\tJuni", "a\r", "a\n", std::string("a\x1a"), std::string("a\0b", 3), "\x7f"})
        EXPECT_FALSE(ledger::is_booking_text(text));
}

}  // namespace
