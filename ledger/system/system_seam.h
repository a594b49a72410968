// The seam of the test build: in ledger_seam (the ledger layer compiled again with LEDGER_SEAM defined,
// see cmake/seam.cmake) every raw call of system_file_posix.cpp that opens, reads, writes, closes or removes a
// file, changes one in place, locks the folder, lists it or builds a new folder goes to the system
// installed here instead of straight to the platform (only the questions whether a descriptor is open or
// a terminal, what kind a name is, and the umask stay with the platform). The test build is Linux only:
// the calls that only Windows makes go to the platform directly. The programs and the library `ledger` never
// see this file: their calls go to the platform directly, with nothing in between.
//
// Three systems serve the tests:
//   - the platform's own calls (plain()), installed at the start;
//   - a faulting system that passes every call on to another system, except those that a fault plan
//     picks: those fail with a chosen errno, are interrupted (EINTR), or move fewer bytes than asked;
//   - an in-memory folder (memory_folder.h), for the fuzz target of the whole closing.
// A program of the test build reads a fault plan from the environment variable LEDGER_SEAM once, at its
// first call; where the variable is set, the faulting system over the platform's calls is installed.
//
// A fault plan is a list of rules separated by ';', each of four words separated by blanks:
//   CALL TARGET WHICH ACTION
//   CALL    open, read, write, close, remove, or * for every kind of call; and for the calls that change
//           files in place and build folders: seek, sync (an fsync of a file, or the flush of the file
//           system a folder is on), truncate, stat (the identity of an open file, whether a name is
//           there), lock, list (opening a folder's listing or reading its next name), mkdir (a new
//           private folder), chmod, rename (also the link that names a file made without a name),
//           rmdir, type (what kind of file an open file is: a regular file, a folder or anything else);
//           a file made without a name (create_unnamed) is the target by the name it is to get
//   TARGET  the file by the name it was opened with (Kasse.hb, Bilanz), one of the standard streams as
//           stdin, stdout or stderr, or * for every file; a call that names its file by a path has that
//           path as its target (a rename the name it gives, a new private folder the pattern it is made
//           from, such as ZIEL.vortragen-XXXXXX; a file removed inside a folder its own name)
//   WHICH   N: the N-th matching call only; N+: the N-th and every later one; *: every one
//   ACTION  an errno name (EINTR, EIO, ENOSPC, EACCES, ...): the call fails with it, before anything is
//           done, except a close, which releases the descriptor first (as Linux does); or short=K: a read
//           or write moves at most K bytes (K >= 1); or KILL: the process is killed (SIGKILL) right
//           before the call, as a power cut or a kill -9 would stop it there; or STOP: it stops itself
//           (SIGSTOP) right before the call, for a test to kill it there from outside or continue it
// Example: "write Bilanz 1 short=7; write Bilanz 2 ENOSPC" writes 7 bytes of the balance sheet's first
// write, and its second write (the rest) finds the disk full. Every rule counts the calls it matches on
// its own; of the rules that pick a call, the first one acts. The call that follows an interrupted call of
// the same kind on the same file is taken as its retry: it goes through and no rule counts it, so that
// "* * * EINTR" interrupts every call once and the program must come out as it does without the rule.
//
// A new kind of call (lock, fsync, rename, a folder listing, ...) is routed through the seam with a row in
// the list of system_calls.h and its plain form in plain_calls of system_file_posix.cpp; a call of a new kind of
// fault rule also takes its word in LEDGER_SEAM_CALL_KINDS below. The in-memory folder models the kinds it
// needs and fails the others with ENOSYS.
#pragma once

#include "system/system_calls.h"
#include "system/system_file.h"

#include <cstddef>

namespace ledger::seam {

// The kinds of call that a fault rule names, each by its word.
#define LEDGER_SEAM_CALL_KINDS(KIND)                                                                         \
    KIND(open) KIND(read) KIND(write) KIND(close) KIND(remove) KIND(seek) KIND(sync) KIND(truncate) KIND(stat) \
    KIND(lock) KIND(list) KIND(mkdir) KIND(chmod) KIND(rename) KIND(rmdir) KIND(type)

#define LEDGER_SEAM_KIND(word) word,
enum class call_kind : unsigned char { LEDGER_SEAM_CALL_KINDS(LEDGER_SEAM_KIND) };
#undef LEDGER_SEAM_KIND
#define LEDGER_SEAM_KIND(word) +1
inline constexpr std::size_t call_kind_count = 0 LEDGER_SEAM_CALL_KINDS(LEDGER_SEAM_KIND);
#undef LEDGER_SEAM_KIND

using ledger::file_kind;

// An open listing of a folder's names, as the platform's calls give it.
using listing_handle = void*;

// A system: the raw calls of system_calls.h with the platform's (POSIX) shapes and results: -1 or a negative
// count with errno set on failure. The defaults fail with ENOSYS.
class system {
public:
#define LEDGER_SEAM_CALL(result, name, parameters, arguments, kind, rule, target) \
    virtual result name parameters noexcept;
    LEDGER_SYSTEM_CALLS(LEDGER_SEAM_CALL, LEDGER_SEAM_CALL)
#undef LEDGER_SEAM_CALL

protected:
    ~system() = default;
};

// The platform's own calls.
system& plain() noexcept;

// The system that the ledger layer calls: at the first call, the faulting system of LEDGER_SEAM over the
// platform's calls where that variable is set, else the platform's calls.
system& installed() noexcept;

// Makes the ledger layer call target from now on (for in-process tests). Gives the system it replaces.
system& install(system& target) noexcept;

// Reads a fault plan (the syntax above) and makes the faulting system over next that follows it; calls
// to it count from 0 again. Gives false, and installs nothing, when the plan does not read.
bool install_fault_plan(const char* plan, system& next) noexcept;

}  // namespace ledger::seam
