#pragma once

namespace datev {

enum exit_status : int {
    exit_written = 0,
    exit_refused = 1,  // the command line, the journal or a booking is refused
    exit_failed = 2,   // a file could not be read, or the output not written
};

// Writes the Buchungsstapel (or with --konten the account names) as the command line says. Gives the exit
// status.
int run_export(int argc, const char* const* argv);

}  // namespace datev
