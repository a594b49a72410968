// The signals that the kit's programs meet, handled in one place.
#pragma once

namespace ledger {

// Makes a write to a pipe whose reader is gone fail (EPIPE) instead of ending the process, so that the
// program handles it as any failed write. Every program calls it first thing in main (on Windows there is
// nothing to do).
void ignore_broken_pipes() noexcept;

// A step that must not be cut short by the user's interrupt (Ctrl-C), a hang-up or a plain kill (SIGINT,
// SIGHUP, SIGTERM): from hold_stop_signals to let_stop_signals_through such a signal waits, and one that
// came in the meantime takes effect at let_stop_signals_through, as it would have at once. Calls may nest;
// the outermost let_stop_signals_through lets them through. On Windows the console's Ctrl-C and
// Ctrl-Break and its closing wait in the same way.
void hold_stop_signals() noexcept;
void let_stop_signals_through() noexcept;

}  // namespace ledger
