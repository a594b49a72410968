/*
 * Checks how an account's name becomes a file name and which bytes open a new account file. Each
 * test walks a table of rows, and the row's name is traced so that a failure tells which one
 * broke.
 */
#include "books/account_file.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name is cut to eight characters before it is searched for a slash, a backslash or a zero
// byte, so "Forderun/gen" passes while "Forderu/" is refused.
TEST(AccountFileName, ShortNameAndEnding)
{
    struct row {
        std::string name;
        bool names_a_file;
        std::string file_name;
    };
    // Names holding a zero byte are given with their length, since a bare literal would end at
    // that byte.
    const row rows[] = {
        {"Kasse", true, "Kasse.hb"},
        {"Darlehen", true, "Darlehen.hb"},
        {"Forderungen", true, "Forderun.hb"},
        {"Verbindlichkeit", true, "Verbindl.hb"},
        {"kasse", true, "kasse.hb"},
        {"\xc4nderung", true, "\xc4nderung.hb"},
        {"..", true, "...hb"},
        {"Forderun/gen", true, "Forderun.hb"},  // a slash behind the eighth character is cut away
        {"../Kasse", false, "unchanged"},
        {"a/b", false, "unchanged"},
        {"/", false, "unchanged"},
        {"a\\b", false, "unchanged"},
        {std::string("Ka\0se", 5), false, "unchanged"},
        {"Forderu/", false, "unchanged"},  // at the eighth place and the first; bytes next to the three pass
        {"\\Kasse", false, "unchanged"},
        {std::string("Kasse\0", 6), false, "unchanged"},
        {"\x2e\x30\x5b\x5d\xaf\xdc\x80\x01", true, "\x2e\x30\x5b\x5d\xaf\xdc\x80\x01.hb"},
        {"\xff\xfe\x7f", true, "\xff\xfe\x7f.hb"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        ledger::account_file_name file_name;
        std::string unchanged = "unchanged";
        // A marker put in beforehand shows that a refused name leaves the buffer as it was.
        std::copy(unchanged.begin(), unchanged.end(), file_name.text.begin());
        EXPECT_EQ(ledger::make_account_file_name(r.name, file_name), r.names_a_file);
        EXPECT_EQ(std::string(file_name.c_str()), r.file_name);
    }
}

// The head line, a blank line, the column head and another blank line, compared byte for byte with
// their carriage returns.
TEST(AccountFileHead, FourLinesAsSetUpWritesThem)
{
    const std::string column_head = "      _________Soll  ________Haben  Konto___  Nummer\r\n\r\n";
    struct row {
        std::string name;
        std::int32_t number;
        std::string head_line;
    };
    // "Forderungen" is cut to eight characters here too, and its number still ends in the same
    // column as that of "Kasse".
    const row rows[] = {
        {"Kasse", 1000, "      Kasse                  1000"},
        {"Forderungen", 1400, "      Forderun               1400"},
        {"Bank", -42, "      Bank                    -42"},
        {"Bank", 1234567, "      Bank                 1234567"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string written = test::written_by(
            [&](ledger::text_writer& writer) { ledger::write_account_file_head(writer, r.name, r.number); });
        EXPECT_EQ(written, r.head_line + "\r\n\r\n" + column_head);
    }
    // 52 characters of titles and two line ends of two bytes each.
    EXPECT_EQ(column_head.size(), 52u + 4u);
}

}  // namespace
