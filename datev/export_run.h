#pragma once

#include "kit/exit_status.h"

namespace datev {

enum exit_status : int {
    exit_written = ledger::exit_done,
    exit_refused = ledger::exit_refused,  // the command line, the journal or a booking is refused
    exit_failed = ledger::exit_failed,    // a file could not be read, or the output not written
};

// Writes the Buchungsstapel (or with --konten the account names) as the command line says. Gives the exit
// status.
int run_export(int argc, const char* const* argv);

}  // namespace datev
