// Carrying the books forward: the run of vortragen, from this year's books and the chart of accounts on
// standard input to the folder with the next year's books, the opening entries on standard output and the
// exit status.
#pragma once

#include "kit/exit_status.h"

namespace vortragen {

// How a run ends. Whatever the end, this year's files are as they were; only exit_done leaves a new folder.
enum exit_status : int {
    exit_done = ledger::exit_done,           // the new folder holds the next year's books
    exit_refused = ledger::exit_refused,     // bad arguments, or books that do not close cleanly: nothing was made
    exit_not_written = ledger::exit_failed,  // a file could not be read or written: nothing was made
};

// Runs vortragen in the current folder with the command line's arguments (not --help, not --version).
// Gives the exit status.
int carry_forward(int argc, const char* const* argv);

}  // namespace vortragen
