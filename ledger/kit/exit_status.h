// The exit statuses of the kit's programs, one set for all of them. Each program names them after what
// its runs do (buchen's exit_booked, pruefen's exit_findings), always as one of these:
//   0  the run did its job: the books are set up, booked, closed, checked without finding, carried forward,
//      shown or written
//   1  the run refused: the command line, a chart line, the books or a booking (pruefen, ustva and bericht
//      also end so when they found something the books do not agree with)
//   2  a file, a folder or a standard stream could not be read or written, or a lock not be had
//   3  abschluss alone: an account file without column head stopped the closing
#pragma once

namespace ledger {

enum exit_status : int {
    exit_done = 0,
    exit_refused = 1,
    exit_failed = 2,
    exit_stopped_at_file = 3,
};

}  // namespace ledger
