// The booking record: what a recovery makes of each state a file can be left in, a record written in part
// or removed in part, a booking of three files taken back after two were written, and the record file that
// stays: all Ctrl-Z between bookings, in whole blocks, made longer for a long record, cleared of what a
// user left in it.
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
    void record_change(const char* name, const std::string& old_text, std::string_view old_bytes,
                              std::string_view new_bytes)
    {
        write_bytes(name, old_text);
        journal::file_change change{name, ledger::no_file, old_text.size(), old_text.size() - old_bytes.size(),
                                    old_bytes, new_bytes};
        ASSERT_TRUE(journal::begin_booking(record, 7, &change, 1));
    }

    void TearDown() override { journal::close_record(record); }

    journal::recovery_outcome recover()
    {
        journal::recovery found;
        return journal::recover_booking(record, found);
    }

    test::current_folder_of_its_own folder{"books-record-test-XXXXXX"};
    journal::record_file record;  // as a run holds it, from its recovery on
};

std::string marks(std::size_t count) { return std::string(count, '\x1a'); }

// The bytes a record file holds in front of its first Ctrl-Z.
std::string text_of(const std::string& bytes) { return bytes.substr(0, bytes.find('\x1a')); }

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
        ASSERT_EQ(journal::recover_booking(record, found), journal::recovery_outcome::taken_back);
        EXPECT_EQ(found.nummer, 7);
        ASSERT_EQ(found.count, 1u);
        EXPECT_STREQ(found.files[0].c_str(), "Kasse.hb");
        EXPECT_EQ(found.files[0].outcome, state.outcome);
        EXPECT_EQ(read_bytes("Kasse.hb"), state.after);
        EXPECT_FALSE(journal::booking_record_left());
        EXPECT_EQ(read_bytes(journal::record_file_name), marks(journal::record_block));
    }
}

TEST_F(BookingRecord, AFileThatIsGoneIsLeftGone)
{
    record_change("Kasse.hb", head, "", line);
    std::filesystem::remove("Kasse.hb");
    journal::recovery found;
    ASSERT_EQ(journal::recover_booking(record, found), journal::recovery_outcome::taken_back);
    EXPECT_EQ(found.files[0].outcome, journal::file_recovery::missing);
    EXPECT_FALSE(std::filesystem::exists("Kasse.hb"));
}

// A write of a record or of its removal that a power cut tore: the bytes of one of them up to a point,
// those of the other behind it (in either order, as the disk may take a write's blocks), never give a
// whole record; a record in part is removed and cuts nothing.
TEST_F(BookingRecord, ATornRecordOrRemovalIsNoRecordAndCutsNothing)
{
    record_change("Kasse.hb", head, "", line);
    const std::string whole = read_bytes(journal::record_file_name);
    const std::string text = text_of(whole);
    ASSERT_EQ(whole, text + marks(journal::record_block - text.size()));
    write_bytes("Kasse.hb", head + line);  // as if changed: a record in part must never cut it
    for (std::size_t cut = 1; cut < text.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::string cleared = marks(whole.size());
        const std::string torn[] = {whole.substr(0, cut) + cleared.substr(cut), cleared.substr(0, cut) + whole.substr(cut),
                                    whole.substr(0, cut)};
        for (const std::string& left : torn) {
            write_bytes(journal::record_file_name, left);
            journal::recovery_outcome expected =
                text_of(left).empty() ? journal::recovery_outcome::nothing : journal::recovery_outcome::incomplete;
            EXPECT_EQ(recover(), expected);
            EXPECT_FALSE(journal::booking_record_left());
            EXPECT_EQ(read_bytes("Kasse.hb"), head + line);
            if (expected == journal::recovery_outcome::incomplete) {
                EXPECT_EQ(read_bytes(journal::record_file_name), marks(journal::record_block));
            }
        }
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
        EXPECT_EQ(recover(), journal::recovery_outcome::incomplete);
        EXPECT_EQ(read_bytes("sub/Kasse.hb"), head + line);
        EXPECT_FALSE(journal::booking_record_left());
    }
}

TEST_F(BookingRecord, NoRecordNothingToTakeBack)
{
    EXPECT_EQ(recover(), journal::recovery_outcome::nothing);
    EXPECT_FALSE(std::filesystem::exists(journal::record_file_name));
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
    ASSERT_TRUE(journal::begin_booking(record, 2147483647, changes.data(), changes.size()));
    for (std::size_t i = 0; i < 2; ++i) {
        ledger::file_descriptor file = ledger::no_file;
        ASSERT_EQ(ledger::open_for_update(names[i].c_str(), file), ledger::update_outcome::opened);
        changes[i].file = file;
        ASSERT_TRUE(journal::apply_change(changes[i]));
        ledger::close_file(file);
    }
    EXPECT_EQ(read_bytes("Erloese.hb"), head + line + mark);

    journal::recovery found;
    ASSERT_EQ(journal::recover_booking(record, found), journal::recovery_outcome::taken_back);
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
    EXPECT_FALSE(journal::begin_booking(record, 1, &change, 1));
    EXPECT_FALSE(journal::booking_record_left());
}

// The record file between bookings and around them: made the first time, written over and cleared in
// place after, made longer in whole blocks for a record longer than the file; a record of an earlier
// version (the record's bytes alone) is taken back and leaves whole blocks of Ctrl-Z.
TEST_F(BookingRecord, TheRecordFileStaysAllCtrlZInWholeBlocks)
{
    write_bytes("Kasse.hb", head);
    const std::string long_bytes(journal::max_changed_bytes, 'x');
    journal::file_change small{"Kasse.hb", ledger::no_file, head.size(), head.size(), "", line};
    journal::file_change large[] = {{"Kasse.hb", ledger::no_file, head.size(), head.size(), "", long_bytes},
                                    {"Kasse.hb", ledger::no_file, head.size(), head.size(), "", long_bytes}};
    const std::size_t block = journal::record_block;
    ASSERT_EQ(recover(), journal::recovery_outcome::nothing);
    struct step {
        const char* what;
        const journal::file_change* changes;
        std::size_t count;
        std::size_t size;  // of the file with the record
    };
    const step steps[] = {{"made", &small, 1, block}, {"in place", &small, 1, block},
                          {"longer", large, 2, 2 * block}, {"in place after", &small, 1, 2 * block}};
    for (const step& each : steps) {
        SCOPED_TRACE(each.what);
        ASSERT_TRUE(journal::begin_booking(record, 3, each.changes, each.count));
        const std::string bytes = read_bytes(journal::record_file_name);
        const std::string text = text_of(bytes);
        EXPECT_EQ(bytes, text + marks(each.size - text.size()));
        const std::string head_line = "Buchung 3 " + std::to_string(each.count) + "\r\n";
        EXPECT_EQ(text.substr(0, head_line.size()), head_line);
        EXPECT_TRUE(journal::booking_record_left());
        ASSERT_TRUE(journal::finish_booking(record));
        EXPECT_EQ(read_bytes(journal::record_file_name), marks(each.size));
        EXPECT_FALSE(journal::booking_record_left());
    }

    // A record as an earlier version left it, and a run that takes it back.
    ASSERT_TRUE(journal::begin_booking(record, 3, &small, 1));
    const std::string legacy = text_of(read_bytes(journal::record_file_name)) + "\x1a";
    journal::close_record(record);
    write_bytes(journal::record_file_name, legacy);
    EXPECT_TRUE(journal::booking_record_left());
    EXPECT_EQ(recover(), journal::recovery_outcome::taken_back);
    EXPECT_EQ(read_bytes(journal::record_file_name), marks(block));
}

// A record file with an empty text is no record, whatever stands behind its first Ctrl-Z and whatever its
// size; it stays as it is until a record is written over it, and then holds nothing of it.
TEST_F(BookingRecord, WhatStandsBehindTheFirstCtrlZIsNoRecordAndGoesBeforeTheNext)
{
    write_bytes("Kasse.hb", head);
    journal::file_change change{"Kasse.hb", ledger::no_file, head.size(), head.size(), "", line};
    const std::string whole_record = "Buchung 9 0\r\nEnde\r\n\x1a";
    const std::string left[] = {"", marks(1) + "Notiz", marks(4095) + "x", marks(1) + whole_record,
                                marks(2 * journal::record_block + 1)};
    for (const std::string& bytes : left) {
        SCOPED_TRACE(bytes.size());
        write_bytes(journal::record_file_name, bytes);
        EXPECT_FALSE(journal::booking_record_left());
        EXPECT_EQ(recover(), journal::recovery_outcome::nothing);
        EXPECT_EQ(read_bytes(journal::record_file_name), bytes);
        ASSERT_TRUE(journal::begin_booking(record, 3, &change, 1));
        const std::string written = read_bytes(journal::record_file_name);
        const std::string text = text_of(written);
        std::size_t size = std::max<std::size_t>(journal::record_block, (bytes.size() + 4095) / 4096 * 4096);
        EXPECT_EQ(written, text + marks(size - text.size()));
        ASSERT_TRUE(journal::finish_booking(record));
    }
}

// What counts as a record left for the readers, and what a run makes of a record file it cannot take
// as one of its own: a link is never followed, also where it points to a record.
TEST_F(BookingRecord, ARecordFileThatIsNoRegularFileIsNeverTouched)
{
    const std::string record_text = "Buchung 9 0\r\nEnde\r\n\x1a";
    write_bytes("elsewhere", record_text);
    std::filesystem::create_symlink("elsewhere", journal::record_file_name);
    EXPECT_TRUE(journal::booking_record_left());
    EXPECT_EQ(recover(), journal::recovery_outcome::record_unreadable);
    EXPECT_EQ(read_bytes("elsewhere"), record_text);
    std::filesystem::remove(journal::record_file_name);
    std::filesystem::create_directory(journal::record_file_name);
    EXPECT_TRUE(journal::booking_record_left());
    EXPECT_EQ(recover(), journal::recovery_outcome::record_unreadable);
}

}  // namespace
