// What the three files of the platform layer share (system_file.cpp, whose functions are the same on every
// platform, and system_file_posix.cpp and system_file_windows.cpp, of which the build compiles the one of
// its platform): the hook point of each raw call, the retry of an interrupted call, and the few things that
// each platform does its own way. Only those three files include it.
#pragma once

#include "system/system_calls.h"
#include "system/system_file.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger::platform {

// The one hook point of each call of system_calls.h: the functions of the platform layer call these, never
// the platform itself. Each platform's file defines those it makes (Windows only the calls that both
// platforms share, and seek, sync, truncate and length in its own way).
#define LEDGER_HOOK_DECLARATION(result, name, parameters, arguments, kind, rule, target) result system_##name parameters;
LEDGER_SYSTEM_CALLS(LEDGER_HOOK_DECLARATION, LEDGER_HOOK_DECLARATION)
#undef LEDGER_HOOK_DECLARATION

// Makes call again while it fails with EINTR: an interrupted call has done nothing yet.
template <class Call>
auto retrying(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// The same for a call that gives a pointer, nullptr when it failed.
template <class Call>
auto retrying_for_pointer(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == nullptr && errno == EINTR);
    return result;
}

// The platform's flags of an open: what keeps an open by an account file's name from waiting, and what
// keeps it from following a link.
extern const int no_wait_flag;
extern const int no_follow_flag;

// Opens name with flags, in binary mode, not inherited by other programs, creating it (where flags say so)
// with the platform's usual mode; retried while interrupted.
int open_retrying(const char* name, int flags);

// Whether the errno value of a failed exclusive create says that something of that name is there.
bool name_is_taken(int create_error, const char* name);

// Whether an open of name that failed with error failed because name is a folder that the platform does
// not open as a file at all (Windows refuses it with EACCES).
bool refused_as_folder(int error, const char* name);

// The kind of what the path names, following links.
name_kind system_kind_of_name(const char* name);

// A block of whole large pages (whole: a multiple of large_block_alignment), aligned to them, or nullptr.
void* allocate_aligned(std::size_t whole);

// A file's identity, the same by every link to it: its device (on Windows its volume) and its number there.
using file_key = std::array<unsigned long long, 2>;

bool identity_of(file_descriptor file, file_key& key);

// The open of an existing regular file for reading, up to the check that it is one: opened (into opened),
// or why not, as open_regular_for_reading gives it.
regular_open open_to_read(const char* name, file_descriptor& opened);

// Copies name into the listing; false when it does not fit.
bool keep_name(folder_listing& listing, std::string_view name);

// The next entry of an open listing, kept in it (pending where it is a name to give out): name, or the end,
// or failed.
listing_outcome next_entry(folder_listing& listing);

// Lets go of the lock of lock_current_folder that handle holds.
void let_go_of_folder(std::intptr_t handle);

// Closes the open listing of open_folder_listing that handle is.
void end_listing(std::intptr_t handle);

// Writes what the system holds of an open file to the disk, retried while interrupted.
int system_flush(int file);
bool flush_to_disk(int file);

}  // namespace ledger::platform
