// The closing of the books: the run of abschluss, from the chart of accounts on standard input to the
// reports "Bilanz" and "GuV", the profit line and the exit status.
#pragma once

namespace abschluss {

// How a run ends.
enum exit_status : int {
    exit_closed = 0,             // the whole chart was handled
    exit_no_books = 1,           // the chart names account files, but none of them opened
    exit_not_written = 2,        // a report could not be created, or a write to it or to standard output failed
    exit_no_column_head = 3,     // an account file had no column head; the chart behind it was not read
};

// Runs the closing in the current folder. Gives the exit status.
int close_books();

}  // namespace abschluss
