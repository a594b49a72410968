// The booking record: what a recovery makes of each state a file can be left in, a record written in part,
// and a booking of three files taken back after two were written.
#include "journal/booking_record.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace journal = ledger::journal;

std::string read_bytes(const std::string& name)
{
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& name, const std::string& bytes)
{
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file << bytes;
}

// Every test runs in a folder of its own, the current folder, where the record is written.
class BookingRecord : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.made); }

    // Writes the record of one file's change as a booking would, with the file as it was before.
    static void record_change(const char* name, const std::string& old_text, std::string_view old_bytes,
                              std::string_view new_bytes)
    {
        write_bytes(name, old_text);
        journal::file_change change{name, ledger::no_file, old_text.size(), old_text.size() - old_bytes.size(),
                                    old_bytes, new_bytes};
        ASSERT_TRUE(journal::begin_booking(7, &change, 1));
    }

    test::current_folder_of_its_own folder{"books-record-test-XXXXXX"};
};

const std::string head = "      Kasse                  1000\r\n\r\n";
const std::string line = "          480.00 DM                 Erloese        7\r\n";
const std::string mark = "\x1a";

struct left_state {
    const char* what;
    bool mark_at_end;     // the file ended in a Ctrl-Z that the booking writes over and again behind its line
    std::string left;     // the file as the killed run left it
    journal::file_recovery outcome;
    std::string after;    // the file after the recovery
};

TEST_F(BookingRecord, RecoveryPutsBackWhatTheBookingWroteAndNothingElse)
{
    const std::vector<left_state> states = {
        {"not reached", false, head, journal::file_recovery::unchanged, head},
        {"the first bytes of the line", false, head + line.substr(0, 5), journal::file_recovery::cut_back, head},
        {"the whole line", false, head + line, journal::file_recovery::cut_back, head},
        {"the line and more behind it", false, head + line + "x", journal::file_recovery::changed_since, head + line + "x"},
        {"another line", false, head + "Nachtrag\r\n", journal::file_recovery::changed_since, head + "Nachtrag\r\n"},
        {"cut shorter than its old text", false, head.substr(0, 10), journal::file_recovery::changed_since,
         head.substr(0, 10)},
        {"Ctrl-Z not reached", true, head + mark, journal::file_recovery::unchanged, head + mark},
        {"Ctrl-Z written over by the line", true, head + line.substr(0, 3), journal::file_recovery::cut_back, head + mark},
        {"Ctrl-Z cut off, not written again", true, head, journal::file_recovery::cut_back, head + mark},
        {"the line and its Ctrl-Z", true, head + line + mark, journal::file_recovery::cut_back, head + mark},
    };
    for (const left_state& state : states) {
        SCOPED_TRACE(state.what);
        std::string old_text = head + (state.mark_at_end ? mark : "");
        std::string new_bytes = line + (state.mark_at_end ? mark : "");
        record_change("Kasse.hb", old_text, state.mark_at_end ? mark : "", new_bytes);
        write_bytes("Kasse.hb", state.left);

        journal::recovery found;
        ASSERT_EQ(journal::recover_booking(found), journal::recovery_outcome::taken_back);
        EXPECT_EQ(found.nummer, 7);
        ASSERT_EQ(found.count, 1u);
        EXPECT_STREQ(found.files[0].c_str(), "Kasse.hb");
        EXPECT_EQ(found.files[0].outcome, state.outcome);
        EXPECT_EQ(read_bytes("Kasse.hb"), state.after);
        EXPECT_FALSE(journal::booking_record_left());
    }
}

TEST_F(BookingRecord, AFileThatIsGoneIsLeftGone)
{
    record_change("Kasse.hb", head, "", line);
    std::filesystem::remove("Kasse.hb");
    journal::recovery found;
    ASSERT_EQ(journal::recover_booking(found), journal::recovery_outcome::taken_back);
    EXPECT_EQ(found.files[0].outcome, journal::file_recovery::missing);
    EXPECT_FALSE(std::filesystem::exists("Kasse.hb"));
}

TEST_F(BookingRecord, ARecordWrittenInPartIsRemovedAndTouchesNoFile)
{
    record_change("Kasse.hb", head, "", line);
    const std::string whole = read_bytes(journal::record_file_name);
    write_bytes("Kasse.hb", head + line);  // as if changed: a record in part must never cut it
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        write_bytes(journal::record_file_name, whole.substr(0, length));
        journal::recovery found;
        EXPECT_EQ(journal::recover_booking(found), journal::recovery_outcome::incomplete);
        EXPECT_FALSE(journal::booking_record_left());
        EXPECT_EQ(read_bytes("Kasse.hb"), head + line);
    }
}

TEST_F(BookingRecord, ARecordNamingAFileElsewhereCutsNothing)
{
    std::filesystem::create_directory("sub");
    for (const char* name : {"sub/Kasse.hb", "../Kasse.hb", "sub\\Kasse.hb", "C:Kasse.hb"}) {
        SCOPED_TRACE(name);
        write_bytes("sub/Kasse.hb", head + line);
        // Its new bytes are the line that stands there: were the name taken, the line would be cut.
        std::string line_in_hex;
        for (unsigned char c : line)
            line_in_hex += {"0123456789ABCDEF"[c >> 4], "0123456789ABCDEF"[c & 0xf]};
        write_bytes(journal::record_file_name, "Buchung 7 1\r\n" + std::to_string(head.size()) + " " +
                                                   std::to_string(head.size()) + " - " + line_in_hex + " " + name +
                                                   "\r\nEnde\r\n\x1a");
        journal::recovery found;
        EXPECT_EQ(journal::recover_booking(found), journal::recovery_outcome::incomplete);
        EXPECT_EQ(read_bytes("sub/Kasse.hb"), head + line);
        EXPECT_FALSE(journal::booking_record_left());
    }
}

TEST_F(BookingRecord, NoRecordNothingToTakeBack)
{
    journal::recovery found;
    EXPECT_EQ(journal::recover_booking(found), journal::recovery_outcome::nothing);
}

TEST_F(BookingRecord, ABookingOfThreeFilesIsTakenBackAfterTwoWereWritten)
{
    const std::vector<std::string> names = {"Kasse.hb", "Erloese.hb", "Journal"};
    const std::vector<std::string> old_texts = {head, head + mark, "Journal\r\n"};
    const std::vector<std::string> new_bytes = {line, line + mark, "1 2026-12-25 Kasse an Erloese 480.00\r\n"};
    std::vector<journal::file_change> changes;
    for (std::size_t i = 0; i < names.size(); ++i) {
        write_bytes(names[i], old_texts[i]);
        bool mark_at_end = i == 1;
        changes.push_back({names[i].c_str(), ledger::no_file, old_texts[i].size(),
                           old_texts[i].size() - (mark_at_end ? 1 : 0), mark_at_end ? std::string_view(mark) : "",
                           new_bytes[i]});
    }
    ASSERT_TRUE(journal::begin_booking(2147483647, changes.data(), changes.size()));
    for (std::size_t i = 0; i < 2; ++i) {
        ledger::file_descriptor file = ledger::no_file;
        ASSERT_EQ(ledger::open_for_update(names[i].c_str(), file), ledger::update_outcome::opened);
        changes[i].file = file;
        ASSERT_TRUE(journal::apply_change(changes[i]));
        ledger::close_file(file);
    }
    EXPECT_EQ(read_bytes("Erloese.hb"), head + line + mark);

    journal::recovery found;
    ASSERT_EQ(journal::recover_booking(found), journal::recovery_outcome::taken_back);
    EXPECT_EQ(found.nummer, 2147483647);
    ASSERT_EQ(found.count, 3u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_STREQ(found.files[i].c_str(), names[i].c_str());
        EXPECT_EQ(found.files[i].outcome, i < 2 ? journal::file_recovery::cut_back : journal::file_recovery::unchanged);
        EXPECT_EQ(read_bytes(names[i]), old_texts[i]);
    }
}

TEST_F(BookingRecord, ABookingBeyondTheRecordsRoomIsRefusedAndLeavesNoRecord)
{
    const std::string too_much(journal::max_changed_bytes + 1, 'x');
    journal::file_change change{"Kasse.hb", ledger::no_file, 0, 0, "", too_much};
    EXPECT_FALSE(journal::begin_booking(1, &change, 1));
    EXPECT_FALSE(journal::booking_record_left());
}

}  // namespace
