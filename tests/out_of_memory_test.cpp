#include "kit/out_of_memory.h"

#include "sanitizers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>

namespace {

// The address sanitizer answers an allocation it cannot make with its own report, before any handler.
#if defined(__linux__) && !defined(BOOKS_WITH_ADDRESS_SANITIZER)
// More than any machine has: operator new cannot have it and calls the handler instead of throwing.
void allocate_too_much()
{
    ledger::end_runs_out_of_memory();
    volatile std::size_t size = std::size_t{1} << 62;
    void* block = ::operator new(size);
    ::operator delete(block);
}

TEST(OutOfMemoryDeathTest, AFailedAllocationEndsWithTheGermanMessage)
{
    EXPECT_DEATH(allocate_too_much(), "^Zu wenig Speicher; Abbruch\n$");
}
#endif

}  // namespace
