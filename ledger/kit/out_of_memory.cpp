/*
 * Writes a message to standard error and aborts when memory runs out, hooked in as the new-handler
 * that operator new calls on failure.
 */
#include "kit/out_of_memory.h"

#include "system/system_file.h"

#include <cstdlib>
#include <new>

namespace ledger {

namespace {

void end_for_failed_allocation() { end_for_lack_of_memory(); }

}  // namespace

void end_for_lack_of_memory(std::string_view message) noexcept
{
    write_all(standard_error, message.data(), message.size());
    std::abort();
}

void end_runs_out_of_memory() noexcept { std::set_new_handler(end_for_failed_allocation); }

}  // namespace ledger
