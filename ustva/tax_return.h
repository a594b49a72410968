// The run of ustva: the VAT return of a period from the journal of the current folder, on standard output
// as a table or as CSV, cross-checked against the bookings on the tax accounts. It never writes a file.
#pragma once

#include "kit/exit_status.h"

namespace ustva {

enum exit_status : int {
    exit_shown = ledger::exit_done,
    exit_problems = ledger::exit_refused,  // a difference to the tax accounts, a journal that fails its check, a refused call
    exit_failed = ledger::exit_failed,     // the journal or the folder could not be read, or standard output not written
};

// Shows the return as the command line says. Gives the exit status.
int show_return(int argc, const char* const* argv);

}  // namespace ustva
