// The check of the books before the closing: the run of pruefen, from the chart of accounts on standard
// input to the Summen- und Saldenliste on standard output, the findings on standard error and the exit
// status. It reads every account file as the closing does and writes no file.
#pragma once

#include "kit/exit_status.h"

namespace pruefen {

// How a run ends.
enum exit_status : int {
    exit_no_finding = ledger::exit_done,
    exit_findings = ledger::exit_refused,
    exit_not_read_or_written = ledger::exit_failed,  // standard input or an account file could not be read, or standard output not written
};

// Checks the books of the chart in the current folder, and the folder's journal where it has one. Gives
// the exit status.
int check_books();

// pruefen --anker: the last hash of the folder's journal, checked whole, on standard output.
int write_anchor();

}  // namespace pruefen
