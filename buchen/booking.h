// The booking: the run of buchen, from its command line to one entry line in each of two account files,
// both or neither, and the line on standard output that tells what was booked.
#pragma once

#include "kit/exit_status.h"

namespace buchen {

// How a run ends.
enum exit_status : int {
    exit_booked = ledger::exit_done,
    exit_refused = ledger::exit_refused,  // bad arguments, unknown account, no column head, a line that cannot be laid out
    exit_failed = ledger::exit_failed,    // a file could not be read, written or locked; every account file is as before
};

// Books as the command line says, in the current folder. Gives the exit status.
int book(int argc, const char* const* argv);

}  // namespace buchen
