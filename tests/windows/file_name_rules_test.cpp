// The account file names under the rules of a POSIX file system and of Windows. Both rule sets are tested
// on every platform; each build uses the rules of its own.
#include "books/account_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using ledger::file_name_rules;

struct row {
    std::string name;
    const char* posix;    // the account file name under POSIX rules, or nullptr for none
    const char* windows;  // the same under Windows rules
};

const row rows[] = {
    // The same on both.
    {"Kasse", "Kasse.hb", "Kasse.hb"},
    {"KASSE", "KASSE.hb", "KASSE.hb"},  // the case stays; Windows then finds Kasse.hb by it
    {"Forderungen", "Forderun.hb", "Forderun.hb"},
    {"\xc4nderung", "\xc4nderung.hb", "\xc4nderung.hb"},
    {"a/b", nullptr, nullptr},
    {"a\\b", nullptr, nullptr},
    {"..\\Kasse", nullptr, nullptr},
    {std::string("Ka\0se", 5), nullptr, nullptr},
    // A drive or a stream: a ':' anywhere in the short name, and only there.
    {"C:Kasse", "C:Kasse.hb", nullptr},
    {"Kasse:s", "Kasse:s.hb", nullptr},
    {"Forderu:", "Forderu:.hb", nullptr},
    {"Forderun:gen", "Forderun.hb", "Forderun.hb"},
    // Characters that Windows allows in no file name.
    {"a*b", "a*b.hb", nullptr},
    {"a?b", "a?b.hb", nullptr},
    {"a\"b", "a\"b.hb", nullptr},
    {"a<b", "a<b.hb", nullptr},
    {"a>b", "a>b.hb", nullptr},
    {"a|b", "a|b.hb", nullptr},
    {"a\x01" "b", "a\x01" "b.hb", nullptr},
    {"a\x1f" "b", "a\x1f" "b.hb", nullptr},
    // Devices, in any case and with any ending.
    {"CON", "CON.hb", nullptr},
    {"con", "con.hb", nullptr},
    {"Prn", "Prn.hb", nullptr},
    {"aux", "aux.hb", nullptr},
    {"NUL", "NUL.hb", nullptr},
    {"NUL.a", "NUL.a.hb", nullptr},
    {"CON.hb", "CON.hb.hb", nullptr},
    {"com1", "com1.hb", nullptr},
    {"COM9", "COM9.hb", nullptr},
    {"COM0", "COM0.hb", nullptr},
    {"LPT1", "LPT1.hb", nullptr},
    {"lpt9.x", "lpt9.x.hb", nullptr},
    {"COM\xb9", "COM\xb9.hb", nullptr},
    {"LPT\xb2", "LPT\xb2.hb", nullptr},
    {"com\xb3", "com\xb3.hb", nullptr},
    {"CON12345678", "CON12345.hb", "CON12345.hb"},
    // Names that only look like devices.
    {"CONS", "CONS.hb", "CONS.hb"},
    {"NULL", "NULL.hb", "NULL.hb"},
    {"COM", "COM.hb", "COM.hb"},
    {"COM10", "COM10.hb", "COM10.hb"},
    {"LPTx", "LPTx.hb", "LPTx.hb"},
    {"COM\xb4", "COM\xb4.hb", "COM\xb4.hb"},
    {"xCON", "xCON.hb", "xCON.hb"},
    {".CON", ".CON.hb", ".CON.hb"},
    {"Kasse.CON", "Kasse.CO.hb", "Kasse.CO.hb"},
};

void check(const row& r, file_name_rules rules, const char* expected)
{
    ledger::account_file_name file_name;
    const std::string unchanged = "unchanged";
    std::copy(unchanged.begin(), unchanged.end(), file_name.text.begin());
    EXPECT_EQ(ledger::make_account_file_name(r.name, file_name, rules), expected != nullptr);
    EXPECT_EQ(std::string(file_name.c_str()), expected != nullptr ? expected : unchanged);
}

TEST(AccountFileNameRules, PosixAndWindows)
{
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        {
            SCOPED_TRACE("posix");
            check(r, file_name_rules::posix, r.posix);
        }
        {
            SCOPED_TRACE("windows");
            check(r, file_name_rules::windows, r.windows);
        }
    }
}

}  // namespace
