// What a run does when the memory it asks for is not to be had: it says so in German on standard error
// and aborts. Going on would count a file twice or lose a line, and the C++ runtime's own way out (an
// English "terminate called ...") tells a bookkeeper nothing.
#pragma once

#include "kit/messages.h"

#include <string_view>

namespace ledger {

// Writes message to standard error, as it is, and aborts the program.
[[noreturn]] void end_for_lack_of_memory(std::string_view message = messages::memory_exhausted) noexcept;

// From now on an allocation that fails (operator new, a growing std::vector or string) ends the run
// through end_for_lack_of_memory instead of throwing. Every program has it called first thing in main,
// through start_program of command_line.h.
void end_runs_out_of_memory() noexcept;

}  // namespace ledger
