// The fault plans of the seam, in process: the faulting system over an in-memory folder, driven through the
// ledger layer's own calls, so that each rule is seen to pick exactly the calls it names.
#include "system/memory_folder.h"
#include "system/system_file.h"
#include "system/system_seam.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using namespace ledger;

// Each case writes "abcdef" to a new file Kasse.hb by write_all, closes and reads it back by read_some
// calls of 4 bytes: what the file holds and which calls failed show what the plan did.
struct plan_case {
    const char* plan;
    bool written;       // write_all succeeded
    bool closed;        // close_file succeeded
    std::string content;  // what Kasse.hb holds afterwards
    std::vector<std::size_t> reads;  // the counts of the reads until the end or an error
    bool read_failed;
};

const plan_case plan_cases[] = {
    {"", true, true, "abcdef", {4, 2}, false},
    // a short write is resumed; a short read gives fewer bytes
    {"write Kasse.hb 1 short=1", true, true, "abcdef", {4, 2}, false},
    {"read Kasse.hb * short=3", true, true, "abcdef", {3, 3}, false},
    // N picks the N-th matching call only, N+ every later one too
    {"write Kasse.hb 1 short=2; write Kasse.hb 2 ENOSPC", false, true, "ab", {2}, false},
    {"read Kasse.hb 2 EIO", true, true, "abcdef", {4}, true},
    {"read Kasse.hb 2+ short=1", true, true, "abcdef", {4, 1, 1}, false},
    // a rule for another file or kind picks nothing here
    {"write Bank.hb * EIO; remove * * EIO", true, true, "abcdef", {4, 2}, false},
    // every call interrupted once: all retried, nothing lost
    {"* * * EINTR", true, true, "abcdef", {4, 2}, false},
    // a failing close has released the descriptor all the same
    {"close Kasse.hb 1 EIO", true, false, "abcdef", {4, 2}, false},
    // of two rules that pick a call, the first acts (both count it)
    {"write * 1 EIO; write * 1 short=1", false, true, "", {}, false},
};

class fault_plans : public testing::TestWithParam<plan_case> {
protected:
    void SetUp() override
    {
        folder.reset("");
        previous = &seam::install(folder);
    }
    void TearDown() override { seam::install(*previous); }

    seam::memory_folder folder;
    seam::system* previous = nullptr;
};

TEST_P(fault_plans, PickExactlyTheCallsTheyName)
{
    const plan_case& expected = GetParam();
    ASSERT_TRUE(seam::install_fault_plan(expected.plan, folder));

    file_descriptor file = no_file;
    ASSERT_EQ(create_new("Kasse.hb", file), create_outcome::created);
    EXPECT_EQ(write_all(file, "abcdef", 6), expected.written);
    EXPECT_EQ(close_file(file), expected.closed);
    EXPECT_EQ(folder.list().at("Kasse.hb").content, expected.content);

    file = open_for_reading("Kasse.hb");
    ASSERT_NE(file, no_file);
    std::vector<std::size_t> reads;
    char into[4];
    std::size_t got = 0;
    read_outcome outcome;
    while ((outcome = read_some(file, into, sizeof into, got)) == read_outcome::data)
        reads.push_back(got);
    EXPECT_EQ(reads, expected.reads);
    EXPECT_EQ(outcome == read_outcome::error, expected.read_failed);
    EXPECT_TRUE(close_file(file));
}

INSTANTIATE_TEST_SUITE_P(seam, fault_plans, testing::ValuesIn(plan_cases));

TEST(fault_plan_reading, RefusesWhatDoesNotRead)
{
    seam::memory_folder folder;
    for (const char* plan : {"write", "write * 1", "write * 1 EIO extra", "fsync * 1 EIO", "write * 0 EIO",
                             "write * x EIO", "write * 1 short=0", "write * 1 ENOTANERROR", "write * 1 short="})
        EXPECT_FALSE(seam::install_fault_plan(plan, folder)) << plan;
}

}  // namespace
