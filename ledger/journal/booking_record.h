// The booking record: what makes a booking that changes several files whole or absent, whatever stops the
// process (a kill, a crash, a power cut).
//
// Before a booking changes any file, it writes the record of all it will change into the file
// "Buchung.offen" of the books' folder and hands the record to the disk. Then it changes the files, each
// written through to the disk; only then is the record removed (and that removal handed to the disk). A
// record that is still there when the next booking starts tells of a booking that was not finished: that
// booking takes it back first, under the folder lock, by cutting every file back to what it was, where the
// bytes behind the old text are what the record says were being written (or the first of them). A record
// that is not whole was never followed by any change: it is removed. The name ends in no ".hb": nothing
// takes it for an account file.
//
// The file stays. Once a booking has made it, it is never removed again: its text (the bytes in front of
// its first Ctrl-Z, as in every file of the books) is the record, and an empty text is no record, no
// booking open. Its size is a multiple of record_block bytes, every byte behind the record a Ctrl-Z. A
// record is written over the file from its start and a record is "removed" by writing Ctrl-Z over the
// whole file, each handed to the disk with a sync of the file's data alone (sync_data_to_disk): neither
// changes the file's size or its blocks, so that neither takes a commit of the file system's log, nor
// anything done to the folder, where a new file and its removal took two each. Only the first record of
// a folder makes the file (exclusively, never through a link: record_block bytes, synced, with the
// folder's names), and a record longer than the file makes it longer (to the next multiple of
// record_block, synced with its new size).
//
// Why a torn write cannot make a whole record: whenever no booking runs, the file is all Ctrl-Z. A write of
// a record that is cut short (by a power cut) leaves some of its bytes and Ctrl-Z behind them, never the
// record's last line with the Ctrl-Z behind it, unless all of it was written; a removal that is cut short
// leaves pieces of the record and Ctrl-Z, never a whole one, unless none of the removal was written (then
// the booking, every file of it written and synced, is taken back by the next run, as a removal that did
// not reach the disk always had it). A file whose text is empty but that holds other bytes behind its
// first Ctrl-Z, or whose size is no multiple of record_block (a user's edit, the file of an earlier version
// that held the record alone), is no record either; it is made all Ctrl-Z before a record is written over
// it, so that a torn record can never meet the pieces of an older one.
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
// with a '/', '\\', ':' or a Ctrl-Z makes the record one that no booking wrote: it is removed, nothing
// cut). Fields are separated by one blank. Any number of files fits, as long as the whole record stays
// within max_record_size bytes.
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
inline constexpr std::size_t record_block = 4096;  // the record file's size is a multiple of it

// The record file of a run, open from the recovery on (for its read and for the booking's writes), and
// what the run knows of it.
struct record_file {
    file_descriptor file = no_file;  // no_file: the folder has none (yet)
    std::uint64_t size = 0;          // its length in bytes
    bool all_marks = false;          // every byte a Ctrl-Z, its size a multiple of record_block
};

// One file that a booking changes. The caller keeps the bytes and the name alive while the booking runs.
struct file_change {
    const char* name = nullptr;
    file_descriptor file = no_file;  // open for update, and locked where others may write it too
    std::uint64_t old_length = 0;
    std::uint64_t offset = 0;
    std::string_view old_bytes;  // the file's bytes from offset to old_length
    std::string_view new_bytes;  // what the booking writes from offset on
};

// Writes the record of a booking of count files into the run's record file (making the file where the
// folder has none) and hands it to the disk. Gives false when it could not (errno says why; no record is
// left).
bool begin_booking(record_file& record, std::int32_t nummer, const file_change* changes, std::size_t count) noexcept;

// Writes one file's new bytes and hands them to the disk. Gives false when that failed (errno says why).
bool apply_change(const file_change& change) noexcept;

// Puts one file back as it was before the booking, written through to the disk.
bool take_back_change(const file_change& change) noexcept;

// Removes the record of a booking that is done or taken back (writes Ctrl-Z over the whole file), and
// hands that to the disk.
bool finish_booking(record_file& record) noexcept;

// Closes the run's record file.
void close_record(record_file& record) noexcept;

// Whether a record is in the current folder (a booking that was not finished, or one that runs now): a
// record file whose text is not empty, or one of that name that cannot be read.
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

// Opens the record file of the current folder for the run (into record, where there is one) and takes
// back the booking of a record left in it; every file is locked (lock_file) while it is looked at. The
// caller holds the folder's lock.
recovery_outcome recover_booking(record_file& record, recovery& result) noexcept;

}  // namespace ledger::journal
