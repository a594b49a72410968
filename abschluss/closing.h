// The closing of the books: the run of abschluss, from the chart of accounts on standard input to the
// reports "Bilanz" and "GuV", the profit line and the exit status.
#pragma once

#include "kit/exit_status.h"

namespace abschluss {

// How a run ends.
enum exit_status : int {
    exit_closed = ledger::exit_done,                     // the whole chart was handled
    exit_no_books = ledger::exit_refused,                // the chart names account files, but none of them opened
    exit_not_written = ledger::exit_failed,              // a report could not be created, or a write to it or to standard output failed
    exit_no_column_head = ledger::exit_stopped_at_file,  // an account file had no column head; the chart behind it was not read
};

// Runs the closing in the current folder. Gives the exit status.
int close_books();

}  // namespace abschluss
