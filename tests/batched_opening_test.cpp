// Whether the account files are opened in batches, and the switch that turns it off.
#include "system/system_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

bool strict_skips() noexcept
{
    const char* strict = std::getenv("BOOKS_STRICT_SKIPS");
    return strict != nullptr && std::strcmp(strict, "1") == 0;
}

// The switch: any value but nothing and 0 asks for the plain calls.
bool forces_plain_calls(const char* value) noexcept
{
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

bool plain_calls_asked() noexcept { return forces_plain_calls(std::getenv("LEDGER_PLAIN_CALLS")); }

// The golden cases run once with batches and once with the plain calls: where the machine gives no batches
// both runs are plain, which a run that is to cover everything must not pass over.
TEST(BatchedOpening, OfferedOnThisMachine)
{
    if (ledger::batched_opening_available() || plain_calls_asked())
        return;
    if (strict_skips())
        FAIL() << "io_uring is refused here: the account files are opened one at a time only";
    GTEST_SKIP() << "io_uring is refused here: the account files are opened one at a time only";
}

// Each death test runs in a process of its own, started afresh, so that the switch is read there first.
class PlainCallsSwitch : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(PlainCallsSwitch, IsReadOnceAtTheFirstBatch)
{
    const char* value = GetParam();
    bool plain = forces_plain_calls(value);
    // Without the switch a run batches where this process does (OfferedOnThisMachine tells where not). The
    // process of the death test runs this body again up to the death test: with the switch, nothing may
    // ask for batches before it.
    if (!plain && !(ledger::batched_opening_available() && !plain_calls_asked()))
        return;
    EXPECT_EXIT(
        {
            setenv("LEDGER_PLAIN_CALLS", value, 1);
            bool batched = ledger::batched_opening_available();
            // Changing the variable later changes nothing in this run.
            setenv("LEDGER_PLAIN_CALLS", plain ? "0" : "1", 1);
            std::exit(batched == ledger::batched_opening_available() ? (batched ? 10 : 11) : 12);
        },
        testing::ExitedWithCode(plain ? 11 : 10), "");
}

INSTANTIATE_TEST_SUITE_P(Values, PlainCallsSwitch, testing::Values("1", "yes", "0", ""));

}  // namespace
