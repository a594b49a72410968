// The one place where the books meet the operating system: files are opened by their name alone, in the
// current folder, always in binary mode, so that the text conventions (CR LF, Ctrl-Z) are applied by the
// ledger layer itself and a Linux and a Windows build read and write the same bytes. The test build routes
// every call that opens, reads, writes, closes or removes a file through the seam of system_seam.h.
#pragma once

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledger {

using file_descriptor = int;
inline constexpr file_descriptor no_file = -1;

// What kind of file an open file is.
enum class file_kind : int { regular, folder, other };

// An account file is read only when it is a regular file: a FIFO, a device, a socket or a folder of that
// name is opened without waiting (a FIFO without a writer opens at once) and closed again unread.
inline constexpr int not_regular_error = ENXIO;  // what errno says of a name that is no regular file

// Gives true when the open file is a regular file. Else closes it and gives false, with errno EISDIR for a
// folder, not_regular_error for anything else, or why its kind could not be told.
bool keep_only_regular(file_descriptor file) noexcept;

// A length that is not known.
inline constexpr std::uint64_t unknown_length = ~std::uint64_t{0};

// The same, and stores the regular file's length in bytes, as the same check found it, into length.
bool keep_only_regular(file_descriptor file, std::uint64_t& length) noexcept;

// Whether a read of a regular file that asked for asked bytes, got got and left the file's position at
// position has found the file's end, so that no read of 0 bytes need tell it: it stopped short, exactly at
// the length that the file's regular-file check found. A read of a regular file gives less than it was
// asked only where it meets the end of the file; at the check the file ended at that length, and at the
// read it still did. A read of 0 bytes behind it could only find bytes that another writer added since,
// and such a writer may as well come just after that read: it would tell nothing that holds. (Under the
// folder's lock no booking writes.) A read that stops short before that length (an interruption, a file
// system that gives less) or behind it (the file grew since its check) tells nothing, and the next read
// looks.
inline bool ends_at_length(std::size_t got, std::size_t asked, std::uint64_t position, std::uint64_t length) noexcept
{
    return got < asked && length != unknown_length && position == length;
}

// Opens an existing regular file for reading, without waiting. Gives no_file when it does not open (errno
// as keep_only_regular sets it for anything that is no regular file).
file_descriptor open_for_reading(const char* name) noexcept;

// The same, and stores the file's length as keep_only_regular found it into length.
file_descriptor open_for_reading(const char* name, std::uint64_t& length) noexcept;

// Creates a file for writing, or empties the file of that name. Gives no_file when it cannot.
file_descriptor create_or_empty(const char* name) noexcept;

enum class create_outcome { created, name_taken, failed };

// Creates a new file for writing, exclusively: the create fails with name_taken when anything of that name
// exists (a file, a folder, a symbolic link, also one that points nowhere), and it never follows a link.
// Stores the descriptor into file only when the outcome is created.
create_outcome create_new(const char* name, file_descriptor& file) noexcept;

enum class read_outcome { data, end, is_folder, error };

// Reads at most capacity bytes. Stores the count into got (0 unless the outcome is data).
read_outcome read_some(file_descriptor file, char* into, std::size_t capacity, std::size_t& got) noexcept;

// Opening many files for reading at once, with their first reads: where the system offers it (io_uring on
// Linux) a whole batch of files takes a few calls to the system instead of several calls a file. Each file
// comes out as open_for_reading and read_some give it one call at a time, and with the same errno values.
struct file_opening {
    const char* name = nullptr;  // the file to open
    char* buffer = nullptr;      // where its first bytes go
    std::size_t capacity = 0;
    file_descriptor file = no_file;  // the descriptor, positioned behind the bytes taken; no_file: not opened
    int open_error = 0;              // why it did not open (an errno value)
    bool read_done = false;          // the first read was made (else the caller makes it)
    read_outcome first = read_outcome::end;  // what the first read gave, and its count of bytes
    std::size_t got = 0;
    int read_error = 0;      // the errno value of a read that gave read_outcome::error
    bool end_found = false;  // a second read, right behind the bytes taken, found the end of the file
    // The file's length in bytes when its regular-file check was made (unknown_length: not opened, or not
    // told): a read that stops short at that length has found the end.
    std::uint64_t length = unknown_length;
};

// Whether open_files_at_once takes a batch with few calls to the system. It does not on other systems, in
// the test build (whose calls go through the seam one at a time), when the kernel or its sandbox refuses
// io_uring, and when the environment variable LEDGER_PLAIN_CALLS is set to anything but 0 or nothing: then
// the files are best opened one at a time, when they are needed, as always.
bool batched_opening_available() noexcept;

// Opens the files and makes their first reads (and, where batched, the read behind it). Where no batch can
// be had, only the opens are made, one at a time: the reads are left to the caller (read_done false).
void open_files_at_once(file_opening* files, std::size_t count) noexcept;

// Closes the files, batched where open_files_at_once is (a failed close of a file only read is no loss).
void close_files_at_once(const file_descriptor* files, std::size_t count) noexcept;

// Closes the files read through and opens the next ones, as close_files_at_once and then
// open_files_at_once do; where batched, the closes go to the system in the same call as the opens.
void close_and_open_files_at_once(const file_descriptor* closing, std::size_t close_count, file_opening* files,
                                  std::size_t count) noexcept;

// Memory for a large table that a run fills as it goes, aligned to large_block_alignment: where the system
// offers it (Linux), backed by large pages on request, of which one page fault brings what takes 512 faults
// of small pages. Gives nullptr when the memory is not to be had. Give it back with free_large_block.
inline constexpr std::size_t large_block_alignment = std::size_t{2} * 1024 * 1024;
void* allocate_large_block(std::size_t size) noexcept;
void free_large_block(void* block) noexcept;

// Writes all size bytes, or gives false.
bool write_all(file_descriptor file, const char* bytes, std::size_t size) noexcept;

// Closes the file. Gives false when the close reports an error (a delayed write that failed); an
// interrupted close has closed the file and is no error.
bool close_file(file_descriptor file) noexcept;

// Removes the file of that name (again when the removal is interrupted). Gives false when it stays.
bool remove_file(const char* name) noexcept;

enum class name_kind { nothing, file, folder };

// Tells what the name names, following links: a file that did not open for reading may still be there.
name_kind kind_of_name(const char* name) noexcept;

// Gives true when the file is a terminal (a user typing).
bool is_terminal(file_descriptor file) noexcept;

inline constexpr file_descriptor standard_input = 0;
inline constexpr file_descriptor standard_output = 1;
inline constexpr file_descriptor standard_error = 2;

// Readies the three standard streams before a program opens any file: a standard stream that the caller
// left closed gets a descriptor that reads nothing and takes no write (so that no file of the books can
// take its number and receive the messages), and all three are put into binary mode where the platform
// distinguishes text mode.
void prepare_standard_streams() noexcept;

// Changing an account file in place, for the booking: open for update, move, make durable, cut back.

// Why the last call of this file failed, as far as the books tell the reasons apart.
enum class system_error { none, no_space, no_permission, read_only, input_output, too_large, other };

// The reason of the call that failed last on this thread (read right after the failure).
system_error last_system_error() noexcept;

enum class update_outcome { opened, missing, is_folder, failed };

// Opens an existing regular file for reading and writing, without creating it and without waiting; a
// folder, a FIFO or a device of that name is is_folder: no file to book into. Stores the descriptor into
// file only when the outcome is opened.
update_outcome open_for_update(const char* name, file_descriptor& file) noexcept;

// Opens an existing regular file as open_for_update does (for_update), or for reading alone, but never
// through a symbolic link: a link of that name, also one that points to a file, fails (errno ELOOP on
// POSIX; Windows opens no link of the kit's files).
update_outcome open_not_following(const char* name, bool for_update, file_descriptor& file) noexcept;

// Moves the file's position to offset bytes from its start.
bool seek_to(file_descriptor file, std::uint64_t offset) noexcept;

// Stores the file's length in bytes into length. Gives false, and leaves length as it was, when the system
// cannot tell it.
bool file_length(file_descriptor file, std::uint64_t& length) noexcept;

// Writes the file's data through to the disk.
bool sync_to_disk(file_descriptor file) noexcept;

// Writes the file's data through to the disk, with only so much of its metadata as reading the data back
// needs (fdatasync on POSIX): for bytes written over a file's existing bytes, which change neither its
// size nor its blocks, no commit of the file system's log.
bool sync_data_to_disk(file_descriptor file) noexcept;

// Writes the data of all the open files through to the disk: on Linux with one sync of their file system
// (they are on one, in one folder), elsewhere file by file.
bool sync_all_to_disk(const file_descriptor* files, std::size_t count) noexcept;

// Cuts the file to length bytes (never makes it longer than it is).
bool cut_to_length(file_descriptor file, std::uint64_t length) noexcept;

// Whether both descriptors are open on one and the same file (also through links), or which of the two
// the system could not tell the identity of (errno says why).
enum class sameness { same, different, first_unknown, second_unknown };
sameness same_open_file(file_descriptor first, file_descriptor second) noexcept;

// A lock on the current folder, held from lock_current_folder to unlock_folder (or the end of the process,
// also a crashed one): a second process that asks for it waits until the first lets it go. Nothing is
// made in the folder: on POSIX the folder itself is locked (flock); on Windows a named mutex of the
// current session stands for it, named by the folder's volume and file index, so that every path to the
// folder finds the same lock.
struct folder_lock {
    std::intptr_t handle = -1;
};

bool lock_current_folder(folder_lock& lock) noexcept;
void unlock_folder(folder_lock& lock) noexcept;

// The names in the current folder, one at a time ("." and ".." left out; on Windows, where a folder does
// not open as a file, every folder). A name longer than the buffer holds is passed over (no such name is an
// account file).
struct folder_listing {
    std::intptr_t handle = -1;
    std::array<char, 261> name{};  // the longest name on Windows and its terminating zero
    bool pending = false;          // name holds an entry not given out yet (Windows finds the first at once)
};

enum class listing_outcome { name, end, failed };

bool open_folder_listing(folder_listing& listing) noexcept;

// Gives the next name (valid until the next call) or the end of the listing.
listing_outcome next_folder_name(folder_listing& listing, std::string_view& name) noexcept;

void close_folder_listing(folder_listing& listing) noexcept;

// Folders: a new set of books is made in a folder of its own, built under a name nobody can guess and
// renamed to its own name when it is whole. None of these follows a symbolic link at the path's last name.

// Gives true when anything of that name exists (a file, a folder, a symbolic link, also one that points
// nowhere). A name the system cannot look at (a parent folder that is missing or closed, a name too long)
// gives false: whatever is to be made under it then fails by itself.
bool name_exists(const char* path) noexcept;

// Makes a new folder that only the user can enter. The path ends in six characters "XXXXXX", which are
// replaced by random letters and digits until a name is found that nothing has. Gives false when no
// folder could be made.
bool make_private_folder(char* path) noexcept;

// Gives a folder the mode that any new folder of the user gets (what the umask leaves of rwxrwxrwx).
bool give_folder_usual_mode(const char* path) noexcept;

enum class rename_outcome { renamed, name_taken, failed };

// Renames from to to, in one step, and never replaces anything: name_taken when anything is called to.
rename_outcome rename_without_replacing(const char* from, const char* to) noexcept;

// A new file in the folder that has no name yet (on Linux O_TMPFILE), open for writing: once written and
// synced, name_unnamed_file gives it its name, and a run that stops before leaves nothing behind. Gives
// no_file where the platform or the folder's file system has no such files, or the file cannot be made:
// the caller then writes under a temporary name. name is the name the file is to get (the test build's
// seam names the file by it).
file_descriptor create_unnamed(const char* folder, const char* name) noexcept;

// Gives a file of create_unnamed its name, never over anything of that name (a link, or a folder).
rename_outcome name_unnamed_file(file_descriptor file, const char* name) noexcept;

// Renames from to to in one step, replacing whatever to names: a link named to is replaced itself, never
// followed; a folder named to is not replaced.
bool rename_replacing(const char* from, const char* to) noexcept;

// A claim on an open file: a lock that no other process gets while this one holds the file open, and
// that ends with the process, also a killed one (flock on POSIX, LockFileEx on Windows). Gives false when
// another process holds it, or the file system has no such locks.
bool claim_file(file_descriptor file) noexcept;
// Right after claim_file gave false: whether the file system gives no such claims at all (as some network
// file systems), rather than another process holding the claim. Never on Windows.
bool claims_unavailable_here() noexcept;

// Windows renames no file that is open (without a sharing that the C library does not ask for): there the
// claim is let go right before the rename.
#ifdef _WIN32
inline constexpr bool claimed_file_renames = false;
#else
inline constexpr bool claimed_file_renames = true;
#endif

// Whether a live process holds the claim on the file of that name (opened without following a link and
// without waiting). A file that does not open is held by nobody that could be asked: false.
bool is_claimed(const char* name) noexcept;

// Whether a new file may take the place of the file of that name: nothing of that name, a link (which is
// itself replaced), or a file that this user may write; not a folder, nor a file the user may not write.
bool may_be_replaced(const char* name) noexcept;

// Claims a folder as claim_file claims a file (the descriptor holds the claim until it is closed). Gives
// no_file where the claim cannot be had; on Windows, where a folder does not open as a file, always.
file_descriptor claim_folder(const char* path) noexcept;

// Whether claims on folders can be had here at all: where not, a folder's claim tells nothing.
#ifdef _WIN32
inline constexpr bool folders_can_be_claimed = false;
#else
inline constexpr bool folders_can_be_claimed = true;
#endif

// Calls visit(context, name) with each name in the folder at path but "." and "..". Gives false when the
// folder could not be listed. The name is valid during the call only.
using name_visitor = void (*)(void* context, const char* name) noexcept;
bool for_each_name_in(const char* path, name_visitor visit, void* context) noexcept;

// Removes the files in a folder (a subfolder stays) and then the folder. Gives false when it is still there.
bool remove_folder_and_files(const char* path) noexcept;

// Hands everything written to the files of a folder, and its list of names, to the disk: on Linux with one
// sync of the folder's file system (for thousands of new files far faster than one sync a file), elsewhere
// file by file. Gives false when the disk did not take it all.
bool flush_folder_to_disk(const char* path) noexcept;

// Hands only a folder's list of names to the disk, not its files (nothing to do on Windows).
bool flush_folder_names_to_disk(const char* path) noexcept;

// Locks for a booking and for the readers of the books, and files that must not block.

// Locks the open file for this process alone, waiting while another process holds it, until the file is
// closed (or the process ends, also a crashed one). On POSIX the whole file is locked (flock), through
// every link to it; on Windows one byte far behind any data (LockFileEx), so that reads of the file by
// other handles go on. Gives false when it cannot be locked (errno says why).
bool lock_file(file_descriptor file) noexcept;

// Which of two open files comes first in the system's order of files (device, then number), the order in
// which a run locks several files so that two runs never wait on each other; or which of the two the
// system could not tell the identity of (errno says why).
enum class file_order { first_before, second_before, first_unknown, second_unknown };
file_order order_of_files(file_descriptor first, file_descriptor second) noexcept;

enum class shared_lock_outcome { locked, busy, unavailable };

// Takes the lock of the current folder shared with other readers, without waiting: busy while a booking
// holds it; unavailable where it cannot be had at all (a file system without locks, errno says why).
shared_lock_outcome try_lock_current_folder_shared(folder_lock& lock) noexcept;

// The same, waiting as long as a booking holds it. Gives false where it cannot be had.
bool wait_for_current_folder_shared(folder_lock& lock) noexcept;

// Waits about the given number of milliseconds.
void pause_for(unsigned milliseconds) noexcept;

enum class regular_open { opened, not_regular, missing, failed };

// Opens the file of that name for reading without waiting for a writer (a FIFO) and keeps it only where
// it is a regular file: not_regular for a FIFO, a device or a folder; missing where nothing of that name
// is found (also a link that points nowhere). Stores the descriptor into file only when opened.
regular_open open_regular_for_reading(const char* name, file_descriptor& file) noexcept;

// How many files the process may hold open at once (descriptors, the standard streams counted).
std::size_t open_files_allowed() noexcept;

}  // namespace ledger
