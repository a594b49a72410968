#include "books/account_lookup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ledger::head_outcome;

TEST(ScanAccountNumberWord, DigitsOnlyThatAHeadLineCanCarry)
{
    struct row {
        std::string text;
        bool taken;
        std::int32_t number;  // -1: left as it was
    };
    const row rows[] = {
        {"1800", true, 1800},     {"0042", true, 42},        {"0", true, 0},
        {"2147483647", true, 2147483647}, {"2147483648", false, -1}, {"99999999999", false, -1},
        {"", false, -1},          {"+1800", false, -1},      {"-1800", false, -1},
        {"18a0", false, -1},      {"1800 ", false, -1},      {"Kasse", false, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        std::int32_t number = -1;
        EXPECT_EQ(ledger::scan_account_number_word(r.text, number), r.taken);
        EXPECT_EQ(number, r.number);
    }
}

TEST(ScanHeadOfFirstBytes, TheFirstLineThatHoldsAWordAsTheClosingReadsIt)
{
    struct row {
        std::string bytes;
        bool whole_file;
        head_outcome outcome;
        std::string name;
        std::int32_t number;
    };
    const std::string long_blank_line(300, ' ');
    const row rows[] = {
        {"      Kasse                  1600\r\n\r\n      Soll  Haben\r\n", true, head_outcome::found, "Kasse", 1600},
        {"\r\n  \t\r\nBank 1800", true, head_outcome::found, "Bank", 1800},
        {"Bank\r\n1800\r\n", true, head_outcome::found, "Bank", 0},  // a head line without a number carries 0
        {"Bank 1800x", true, head_outcome::found, "Bank", 1800},
        {"\r\n\r\n", true, head_outcome::no_head_line, "", 0},
        {"", true, head_outcome::no_head_line, "", 0},
        // The first Ctrl-Z ends the text.
        {"\r\n\x1a Bank 1800\r\n", false, head_outcome::no_head_line, "", 0},
        // A last piece cut off by the read's end is not taken for a line: more might follow.
        {"\r\nBank 18", false, head_outcome::no_head_line, "", 0},
        {"\r\nBank 18\x1a", false, head_outcome::found, "Bank", 18},
        // Lines are read in pieces of 254 characters: the rest of a long blank line is a line of its own.
        {long_blank_line + "Bank 1800\r\n", true, head_outcome::found, "Bank", 1800},
        {std::string(252, ' ') + "Bank 1800\r\n", true, head_outcome::found, "Ba", 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.bytes);
        ledger::word name;
        std::int32_t number = -7;
        EXPECT_EQ(ledger::scan_head_of_first_bytes(r.bytes, r.whole_file, name, number), r.outcome);
        if (r.outcome == head_outcome::found) {
            EXPECT_EQ(name.view(), r.name);
            EXPECT_EQ(number, r.number);
        }
    }
}

}  // namespace
