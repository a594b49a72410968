// The run of journal: the bookings of the journal in the order they were entered, or the Kontoblatt of one
// account, on standard output as a listing or as CSV, with the journal's lines and chain checked on the way.
// It reads the journal and never writes a file.
#pragma once

#include "kit/exit_status.h"

namespace journal {

enum exit_status : int {
    exit_shown = ledger::exit_done,
    exit_problems = ledger::exit_refused,  // the journal fails its check, or the command line is refused
    exit_failed = ledger::exit_failed,     // the journal could not be read, or standard output not written
};

// Shows the journal of the current folder as the command line says. Gives the exit status.
int show(int argc, const char* const* argv);

}  // namespace journal
