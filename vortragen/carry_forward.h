// Carrying the books forward: the run of vortragen, from this year's books and the chart of accounts on
// standard input to the folder with the next year's books, the opening entries on standard output and the
// exit status.
#pragma once

namespace vortragen {

// How a run ends. Whatever the end, this year's files are as they were; only exit_done leaves a new folder.
enum exit_status : int {
    exit_done = 0,         // the new folder holds the next year's books
    exit_refused = 1,      // bad arguments, or books that do not close cleanly: nothing was made
    exit_not_written = 2,  // a file could not be read or written: nothing was made
};

// Runs vortragen in the current folder with the command line's arguments (not --help, not --version).
// Gives the exit status.
int carry_forward(int argc, const char* const* argv);

}  // namespace vortragen
