// The set-up of the books: the run of konten, which makes an account file for every account of the chart
// of accounts on standard input that has none yet.
#pragma once

#include "kit/exit_status.h"

namespace konten {

// How a run ends.
enum exit_status : int {
    exit_done = ledger::exit_done,               // the whole chart was handled
    exit_bad_chart_line = ledger::exit_refused,  // a chart line without a name and a number stopped the run, or lines clash
    exit_not_created = ledger::exit_failed,      // an account file could not be made; the other chart lines were handled
};

// Runs the set-up in the current folder. Gives the exit status.
int set_up_books();

}  // namespace konten
