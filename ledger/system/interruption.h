// What a run does when the user or the system interrupts it (SIGINT, SIGTERM, SIGHUP on POSIX; Ctrl-C and
// the end of the console on Windows): it removes what it was making, and ends as the interruption says.
// Around a step that must be done whole or not at all (renaming a new report over the old one) the
// interruptions wait until the step is done.
#pragma once

namespace ledger {

// The run's clean-up: called from a signal handler, so it may only remove files (remove_file) and read
// flags that it set before.
using interruption_cleanup = void (*)() noexcept;

// From now on an interruption calls clean_up and then ends the process by the interruption's own signal.
void on_interruption(interruption_cleanup clean_up) noexcept;

// Interruptions wait from defer_interruptions until allow_interruptions (which lets a waiting one act).
void defer_interruptions() noexcept;
void allow_interruptions() noexcept;

// For a run whose clean-up needs more than a signal handler may do (removing a folder and its files): from
// note_interruptions on, an interruption is only noted, and the run asks interruption_noted() between its
// steps; once it has cleaned up it ends by end_by_interruption(), by the noted signal.
void note_interruptions() noexcept;
bool interruption_noted() noexcept;
[[noreturn]] void end_by_interruption() noexcept;

}  // namespace ledger
