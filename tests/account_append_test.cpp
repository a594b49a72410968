/*
 * Checks where a new line goes in an account file and which bytes are written there. The helper
 * runs the whole way on a temporary file: find the point, plan the bytes, seek and write, then
 * give back the file's contents. One test sends a table of file endings through it; the other
 * tries the length limit on the plan alone.
 */
#include "books/account_append.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string head = "Kasse 1000\r\n\r\nSoll Haben\r\n";

// Appends the line "1 DM" where find_append_point says, with the bytes that plan_append gives.
std::string appended(const std::string& bytes, ledger::append_outcome& outcome)
{
    test::temporary_file file(bytes);
    ledger::append_point point;
    outcome = ledger::find_append_point(file.descriptor(), point);
    // A refused file is read back without any writing, so its row also shows that its bytes stayed
    // as they were.
    if (outcome != ledger::append_outcome::ready)
        return file.contents();
    ledger::appended_bytes planned;
    EXPECT_TRUE(ledger::plan_append(point, "1 DM", planned));
    // The plan must know all the bytes from the offset to the file's end, since the new bytes go
    // over them.
    EXPECT_EQ(planned.written_over, bytes.substr(point.offset));
    EXPECT_TRUE(ledger::seek_to(file.descriptor(), point.offset));
    EXPECT_TRUE(ledger::write_all(file.descriptor(), planned.view().data(), planned.view().size()));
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
    // Text without a final \n first gets \r\n, and a lone \r does not count as a line end. A final
    // Ctrl-Z moves behind the new line; anything behind the mark, even a second mark, refuses the
    // file.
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

TEST(PlanAppend, TakesALineOfTheLongestLengthAndNoLonger)
{
    ledger::append_point point;
    // With both extras the plan is at its largest: two bytes in front, the line, two behind and
    // the mark, max_appended_line + 5 in all.
    point.add_line_end = true;
    point.keep_mark = true;
    ledger::appended_bytes planned;
    const std::string longest(ledger::max_appended_line, 'x');
    ASSERT_TRUE(ledger::plan_append(point, longest, planned));
    EXPECT_EQ(planned.view(), "\r\n" + longest + "\r\n\x1a");
    EXPECT_FALSE(ledger::plan_append(point, longest + "x", planned));
}

}  // namespace
