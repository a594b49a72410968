#include "account_append.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string head = "Kasse 1000\r\n\r\nSoll Haben\r\n";

// Appends the line "1 DM" (and its line end) where find_append_point says.
std::string appended(const std::string& bytes, ledger::append_outcome& outcome)
{
    test::temporary_file file(bytes);
    ledger::append_point point;
    outcome = ledger::find_append_point(file.descriptor(), point);
    if (outcome != ledger::append_outcome::ready)
        return file.contents();
    ledger::text_writer writer;
    EXPECT_TRUE(ledger::start_appending(writer, file.descriptor(), point));
    ledger::write_text(writer, "1 DM\n");
    EXPECT_TRUE(ledger::finish_appending(writer, point));
    return file.contents();
}

TEST(AppendPoint, BehindTheTextBehindALineEndBeforeAFinalCtrlZ)
{
    struct row {
        std::string before;
        ledger::append_outcome outcome;
        std::string after;
    };
    const std::string big(70000, 'x');  // the text's end beyond the first read
    const row rows[] = {
        {head, ledger::append_outcome::ready, head + "1 DM\r\n"},
        {head + "2 DM", ledger::append_outcome::ready, head + "2 DM\r\n1 DM\r\n"},
        {head + "2 DM\n", ledger::append_outcome::ready, head + "2 DM\n1 DM\r\n"},
        {head + "2 DM\r", ledger::append_outcome::ready, head + "2 DM\r\r\n1 DM\r\n"},
        {head + "\x1a", ledger::append_outcome::ready, head + "1 DM\r\n\x1a"},
        {head + "2 DM\x1a", ledger::append_outcome::ready, head + "2 DM\r\n1 DM\r\n\x1a"},
        {"", ledger::append_outcome::ready, "1 DM\r\n"},
        {"\x1a", ledger::append_outcome::ready, "1 DM\r\n\x1a"},
        {head + big + "\x1a", ledger::append_outcome::ready, head + big + "\r\n1 DM\r\n\x1a"},
        {head + big + "\n", ledger::append_outcome::ready, head + big + "\n1 DM\r\n"},
        {head + "\x1a\x1a", ledger::append_outcome::text_behind_mark, head + "\x1a\x1a"},
        {head + "\x1a" "2 DM\r\n", ledger::append_outcome::text_behind_mark, head + "\x1a" "2 DM\r\n"},
        {head + "\x1a" + big, ledger::append_outcome::text_behind_mark, head + "\x1a" + big},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.before.substr(0, 60));
        ledger::append_outcome outcome;
        EXPECT_EQ(appended(r.before, outcome), r.after);
        EXPECT_EQ(outcome, r.outcome);
    }
}

TEST(CutBack, PutsTheFileBackAsItWas)
{
    for (const std::string& before : {head, head + "2 DM", head + "\x1a", head + "2 DM\x1a"}) {
        SCOPED_TRACE(before);
        test::temporary_file file(before);
        ledger::append_point point;
        ASSERT_EQ(ledger::find_append_point(file.descriptor(), point), ledger::append_outcome::ready);
        ledger::text_writer writer;
        ASSERT_TRUE(ledger::start_appending(writer, file.descriptor(), point));
        ledger::write_text(writer, "1 DM\n");
        ASSERT_TRUE(ledger::finish_appending(writer, point));
        ASSERT_NE(file.contents(), before);
        EXPECT_TRUE(ledger::cut_back(file.descriptor(), point));
        EXPECT_EQ(file.contents(), before);
    }
}

}  // namespace
