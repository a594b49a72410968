// The booking record: what makes a booking that changes several files whole or absent, whatever stops the
// process (a kill, a crash, a power cut).
//
// Before a booking changes any file, it writes the record of all it will change into the file
// "Buchung.offen" of the books' folder and hands the record and the folder's list of names to the disk.
// Then it changes the files, each written through to the disk; only then is the record removed (and that
// removal handed to the disk). A record that is still there when the next booking starts tells of a
// booking that was not finished: that booking takes it back first, under the folder lock, by cutting every
// file back to what it was, where the bytes behind the old text are what the record says were being
// written (or the first of them). A record that is not whole was never followed by any change: it is
// removed. The name ends in no ".hb": nothing takes it for an account file.
//
// The record's format, one line per file, in the kit's text conventions (CR LF, a Ctrl-Z at the end):
//
//   Buchung NUMMER FILES
//   OLD_LENGTH OFFSET OLD_BYTES NEW_BYTES NAME          one such line for each of the FILES files
//   Ende
//   ^Z
//
// NUMMER is the booking's Nummer, FILES the count of file lines; OLD_LENGTH is the file's length before
// the booking and OFFSET where its new bytes begin (at most OLD_LENGTH: a Ctrl-Z at the end of a file is
// written over, and written again behind the new lines); OLD_BYTES are the bytes from OFFSET to
// OLD_LENGTH and NEW_BYTES all the bytes written from OFFSET, the file's new end, each in hexadecimal
// digits (0-9, A-F; "-" for none); NAME is the file's name in the folder, up to the line's end (a name
// with a '/', '\\' or ':' makes the record one that no booking wrote: it is removed, nothing cut). Fields
// are separated by one blank. Any number of files fits, as long as the whole record stays within
// max_record_size bytes.
#pragma once

#include "system/system_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger::journal {

inline constexpr char record_file_name[] = "Buchung.offen";
inline constexpr std::size_t max_record_size = 64 * 1024;
inline constexpr std::size_t max_record_files = 64;
inline constexpr std::size_t max_changed_bytes = 1024;  // of each file, old and new
inline constexpr std::size_t max_record_name = 260;

// One file that a booking changes. The caller keeps the bytes and the name alive while the booking runs.
struct file_change {
    const char* name = nullptr;
    file_descriptor file = no_file;  // open for update, and locked where others may write it too
    std::uint64_t old_length = 0;
    std::uint64_t offset = 0;
    std::string_view old_bytes;  // the file's bytes from offset to old_length
    std::string_view new_bytes;  // what the booking writes from offset on
};

// Writes the record of a booking of count files and hands it, and the folder's names, to the disk. Gives
// false when it could not (errno says why; no record is left).
bool begin_booking(std::int32_t nummer, const file_change* changes, std::size_t count) noexcept;

// Writes one file's new bytes and hands them to the disk. Gives false when that failed (errno says why).
bool apply_change(const file_change& change) noexcept;

// Puts one file back as it was before the booking, written through to the disk.
bool take_back_change(const file_change& change) noexcept;

// Removes the record of a booking that is done or taken back, and hands that to the disk.
bool finish_booking() noexcept;

// Whether a record is in the current folder (a booking that was not finished, or one that runs now).
bool booking_record_left() noexcept;

// What became of one file of a record taken back.
enum class file_recovery {
    unchanged,        // it held its old bytes: the booking had not reached it
    cut_back,         // it held (the first of) the new bytes and is as before the booking again
    changed_since,    // it holds other bytes behind its old text: left as it is
    missing,          // it is not there: nothing to put back
    failed,           // it could not be read, locked or put back (why: last_system_error)
};

struct file_recovered {
    std::array<char, max_record_name + 1> name{};
    file_recovery outcome = file_recovery::unchanged;
    system_error why = system_error::none;

    const char* c_str() const noexcept { return name.data(); }
};

enum class recovery_outcome {
    nothing,             // no record: no booking to take back
    incomplete,          // a record that was not whole, removed (no file had been changed)
    taken_back,          // every file of the record is as before the booking (or was changed since), record removed
    file_not_put_back,   // a file could not be put back (its entry says why): the record stays
    record_unreadable,   // the record could not be read (why): it stays, no file was touched
    record_not_removed,  // the files are put back, but the record could not be removed (why)
};

struct recovery {
    std::int32_t nummer = 0;
    std::size_t count = 0;
    std::array<file_recovered, max_record_files> files;
    system_error why = system_error::none;  // why the record itself could not be read or removed
};

// Takes back the booking of a record left in the current folder; every file is locked (lock_file) while
// it is looked at. The caller holds the folder's lock.
recovery_outcome recover_booking(recovery& result) noexcept;

}  // namespace ledger::journal
