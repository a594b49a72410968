// The run of bericht: from the chart of accounts on standard input and the books of the current folder
// (and of the year before) to the year-end report in its forms, and the exit status.
#pragma once

#include "kit/exit_status.h"

namespace bericht {

enum exit_status : int {
    exit_done = ledger::exit_done,           // the report is written and every figure adds up
    exit_disagrees = ledger::exit_refused,   // written, but a figure does not add up; or the command line was refused
    exit_not_written = ledger::exit_failed,  // a file could not be read or written: no report, or not all of it
};

// Runs the report in the current folder with the command line's options. Gives the exit status.
int make_report(int argc, const char* const* argv);

}  // namespace bericht
