// The platform layer on Windows: the raw calls and the functions that Windows does its own way.

#define _CRT_RAND_S  // rand_s, the system's random source, for the names of new folders

#include "system/system_file_platform.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

#include <direct.h>
#include <io.h>
#include <malloc.h>
#include <stdio.h>
#include <sys/stat.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace ledger {

using namespace platform;

namespace {

constexpr int binary_flag = _O_BINARY;
constexpr int close_on_exec_flag = _O_NOINHERIT;
constexpr int create_mode = _S_IREAD | _S_IWRITE;

// The platform's raw calls: the only place in the kit that calls them. They are called as
// LEDGER_SYSTEM.name(...); the seam of the test build is not made on Windows.
struct plain_calls {
    static int open(const char* name, int flags, int mode) { return _open(name, flags, mode); }
    static long read(int file, char* into, std::size_t capacity)
    {
        return _read(file, into, static_cast<unsigned>(capacity > 0x40000000u ? 0x40000000u : capacity));
    }
    static long write(int file, const char* bytes, std::size_t size)
    {
        return _write(file, bytes, static_cast<unsigned>(size > 0x40000000u ? 0x40000000u : size));
    }
    static int close(int file) { return _close(file); }
    static int remove(const char* name) { return _unlink(name); }
    static int kind_of_file(int file, file_kind& kind, unsigned long long& size)
    {
        struct _stat64 status;
        if (_fstat64(file, &status) != 0)
            return -1;
        size = static_cast<unsigned long long>(status.st_size);
        kind = (status.st_mode & _S_IFMT) == _S_IFREG   ? file_kind::regular
               : (status.st_mode & _S_IFMT) == _S_IFDIR ? file_kind::folder
                                                        : file_kind::other;
        return 0;
    }
};

constexpr plain_calls plain_system_calls;
#define LEDGER_SYSTEM plain_system_calls

bool is_folder_name(const char* name)
{
    struct _stat64 status;
    return _stat64(name, &status) == 0 && (status.st_mode & _S_IFDIR) != 0;
}
bool system_file_identity(int file, BY_HANDLE_FILE_INFORMATION& info)
{
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &info) != 0;
}
// The identity of the current folder: its volume and file index, the same by every path to it.
bool system_folder_identity(BY_HANDLE_FILE_INFORMATION& info)
{
    HANDLE folder = CreateFileA(".", FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    bool known = GetFileInformationByHandle(folder, &info) != 0;
    CloseHandle(folder);
    return known;
}
HANDLE system_create_mutex(const char* name) { return CreateMutexA(nullptr, FALSE, name); }
bool system_wait_for(HANDLE mutex)
{
    DWORD waited = WaitForSingleObject(mutex, INFINITE);
    return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;  // abandoned: its holder ended without letting go
}
void system_release_mutex(HANDLE mutex)
{
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}
intptr_t system_find_first(_finddata_t& data) { return _findfirst("*", &data); }
int system_find_next(intptr_t handle, _finddata_t& data) { return _findnext(handle, &data); }
void system_find_close(intptr_t handle) { _findclose(handle); }

// The named mutex that stands for the current folder, or nullptr.
HANDLE open_folder_mutex()
{
    BY_HANDLE_FILE_INFORMATION folder;
    if (!system_folder_identity(folder))
        return nullptr;
    // "books-folder-" and three numbers of 8 hexadecimal digits.
    char name[] = "books-folder-vvvvvvvv-hhhhhhhh-llllllll";
    const DWORD parts[] = {folder.dwVolumeSerialNumber, folder.nFileIndexHigh, folder.nFileIndexLow};
    char* at = name + 13;
    for (DWORD part : parts) {
        for (int shift = 28; shift >= 0; shift -= 4)
            *at++ = "0123456789abcdef"[(part >> shift) & 0xf];
        ++at;
    }
    return system_create_mutex(name);
}

bool system_name_exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }
bool system_random(unsigned& value) { return rand_s(&value) == 0; }
int system_make_folder(const char* path) { return _mkdir(path); }
bool system_move(const char* from, const char* to) { return MoveFileExA(from, to, 0) != 0; }
bool system_rename_found_name() { return GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS; }

// Writes "FOLDER\\*", the search for every name in folder, into pattern; length is the folder's. Gives
// false when it does not fit MAX_PATH.
bool search_pattern(const char* folder, char (&pattern)[MAX_PATH], std::size_t& length)
{
    length = std::strlen(folder);
    if (length + 3 > sizeof pattern)
        return false;
    std::memcpy(pattern, folder, length);
    std::memcpy(pattern + length, "\\*", 3);
    return true;
}

// Calls act(found, path, length) with each entry that the search for every name in folder finds, path
// holding the search's pattern and length its folder's length. Gives false when the pattern does not fit
// MAX_PATH or act gave false for an entry; where the search finds nothing at all, what nothing_found gives.
template <class Act, class Nothing>
bool for_each_found(const char* folder, Act act, Nothing nothing_found)
{
    char path[MAX_PATH];
    std::size_t length = 0;
    if (!search_pattern(folder, path, length))
        return false;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return nothing_found();
    bool all = true;
    do {
        all = act(static_cast<const WIN32_FIND_DATAA&>(found), path, length) && all;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return all;
}

// Calls act with the path of every file in folder (not of its subfolders). Gives false when a path did
// not fit MAX_PATH or act gave false for one.
template <class Act>
bool for_each_file(const char* folder, Act act)
{
    auto file = [&](const WIN32_FIND_DATAA& found, char (&path)[MAX_PATH], std::size_t length) {
        std::size_t name_length = std::strlen(found.cFileName);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            return true;
        if (length + 1 + name_length + 1 > sizeof path)
            return false;
        path[length] = '\\';
        std::memcpy(path + length + 1, found.cFileName, name_length + 1);
        return act(static_cast<const char*>(path));
    };
    return for_each_found(folder, file, [] { return true; });
}

// The byte that buchen's runs lock in each account file they write: far behind any data, so that the lock
// keeps no reader of the file out.
constexpr DWORD locked_byte_high = 0x7fffffff;
bool system_lock_far_byte(int file)
{
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    OVERLAPPED at{};
    at.Offset = 0xffffffff;
    at.OffsetHigh = locked_byte_high;
    return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at) != 0;
}

}  // namespace

namespace platform {

// The hook points of the calls that both platforms share; Windows makes no other call of the list.
#define LEDGER_HOOK_POINT(result, name, parameters, arguments, kind, rule, target) \
    result system_##name parameters { return LEDGER_SYSTEM.name arguments; }
LEDGER_SYSTEM_CALLS(LEDGER_HOOK_POINT, LEDGER_NO_SYSTEM_CALL)
#undef LEDGER_HOOK_POINT

// Seeking, syncing, cutting and the length, made by the C library's own calls on Windows.
long long system_seek(int file, std::uint64_t offset) { return _lseeki64(file, static_cast<long long>(offset), SEEK_SET); }
int system_sync(int file) { return _commit(file); }
int system_sync_data(int file) { return _commit(file); }  // FlushFileBuffers: Windows has no lesser flush
int system_truncate(int file, std::uint64_t length) { return _chsize_s(file, static_cast<long long>(length)) == 0 ? 0 : -1; }
int system_length(int file, unsigned long long& size)
{
    long long length = _filelengthi64(file);
    if (length < 0)
        return -1;
    size = static_cast<unsigned long long>(length);
    return 0;
}
int system_remove_folder(const char* path) { return _rmdir(path); }
int system_flush(int file) { return _commit(file); }

const int no_wait_flag = 0;  // nothing that opens by an account file's name waits on Windows
const int no_follow_flag = 0;  // an exclusive create on Windows never follows a link

int open_retrying(const char* name, int flags)
{
    return retrying([&] { return system_open(name, flags | binary_flag | close_on_exec_flag, create_mode); });
}

name_kind system_kind_of_name(const char* name)
{
    struct _stat64 status;
    if (_stat64(name, &status) != 0)
        return name_kind::nothing;
    return (status.st_mode & _S_IFDIR) != 0 ? name_kind::folder : name_kind::file;
}

// An exclusive create of a name that is taken gives EEXIST, for a file and for a folder alike; should the
// system give another error for it (such as EACCES for a file that is being deleted), the name still counts
// as taken when something of that name is there.
bool name_is_taken(int create_error, const char* name) { return create_error == EEXIST || _access(name, 0) == 0; }

// Windows refuses to open a folder as a file with EACCES.
bool refused_as_folder(int error, const char* name) { return error == EACCES && is_folder_name(name); }

void* allocate_aligned(std::size_t whole) { return _aligned_malloc(whole, large_block_alignment); }

bool identity_of(file_descriptor file, file_key& key)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!system_file_identity(file, info)) {
        errno = EIO;
        return false;
    }
    key = {info.dwVolumeSerialNumber, (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return true;
}

regular_open open_to_read(const char* name, file_descriptor& opened)
{
    opened = open_retrying(name, O_RDONLY);
    if (opened < 0) {
        if (refused_as_folder(errno, name))
            return regular_open::not_regular;
        return errno == ENOENT || errno == ENOTDIR ? regular_open::missing : regular_open::failed;
    }
    return regular_open::opened;
}

listing_outcome next_entry(folder_listing& listing)
{
    _finddata_t found;
    if (system_find_next(listing.handle, found) != 0)
        return errno == ENOENT ? listing_outcome::end : listing_outcome::failed;
    listing.pending = (found.attrib & _A_SUBDIR) == 0 && keep_name(listing, found.name);
    return listing_outcome::name;
}

}  // namespace platform

void free_large_block(void* block) noexcept { _aligned_free(block); }

bool is_terminal(file_descriptor file) noexcept
{
    // _isatty holds for every character device, the null device NUL too; a console takes a console mode.
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

void prepare_standard_streams() noexcept
{
    _setmode(standard_input, _O_BINARY);
    _setmode(standard_output, _O_BINARY);
    _setmode(standard_error, _O_BINARY);
}

bool lock_current_folder(folder_lock& lock) noexcept
{
    HANDLE mutex = open_folder_mutex();
    if (mutex == nullptr)
        return false;
    if (!system_wait_for(mutex)) {
        CloseHandle(mutex);
        return false;
    }
    lock.handle = reinterpret_cast<std::intptr_t>(mutex);
    return true;
}

void platform::let_go_of_folder(std::intptr_t handle) { system_release_mutex(reinterpret_cast<HANDLE>(handle)); }

bool open_folder_listing(folder_listing& listing) noexcept
{
    listing.pending = false;
    _finddata_t found;
    intptr_t handle = system_find_first(found);
    if (handle == -1) {
        if (errno != ENOENT)
            return false;
        listing.handle = -1;  // nothing in the folder at all
        return true;
    }
    listing.handle = handle;
    listing.pending = (found.attrib & _A_SUBDIR) == 0 && keep_name(listing, found.name);
    return true;
}

void platform::end_listing(std::intptr_t handle) { system_find_close(handle); }

bool name_exists(const char* path) noexcept { return system_name_exists(path); }

bool make_private_folder(char* path) noexcept
{
    // No mkdtemp: six random characters from the system's random source, tried until a name is free.
    static constexpr char characters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::size_t length = std::strlen(path);
    if (length < 6)
        return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = length - 6; i < length; ++i) {
            unsigned value = 0;
            if (!system_random(value))
                return false;
            path[i] = characters[value % (sizeof characters - 1)];
        }
        if (system_make_folder(path) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool give_folder_usual_mode(const char* path) noexcept
{
    (void)path;
    return true;
}

rename_outcome rename_without_replacing(const char* from, const char* to) noexcept
{
    // Without MOVEFILE_REPLACE_EXISTING the move fails when to exists.
    if (system_move(from, to))
        return rename_outcome::renamed;
    return system_rename_found_name() || system_name_exists(to) ? rename_outcome::name_taken
                                                                : rename_outcome::failed;
}

file_descriptor create_unnamed(const char* folder, const char* name) noexcept
{
    (void)folder, (void)name;
    return no_file;
}

rename_outcome name_unnamed_file(file_descriptor file, const char* name) noexcept
{
    (void)file, (void)name;
    return rename_outcome::failed;
}

bool rename_replacing(const char* from, const char* to) noexcept
{
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
}

bool claim_file(file_descriptor file) noexcept
{
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    // A byte far behind any text: Windows locks are binding, and a lock on the text would stop its writes.
    OVERLAPPED at = {};
    at.OffsetHigh = 0x7fffffff;
    return handle != INVALID_HANDLE_VALUE &&
           LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

file_descriptor claim_folder(const char* path) noexcept
{
    (void)path;
    return no_file;
}

bool for_each_name_in(const char* path, name_visitor visit, void* context) noexcept
{
    auto name = [&](const WIN32_FIND_DATAA& found, char (&)[MAX_PATH], std::size_t) {
        if (std::strcmp(found.cFileName, ".") != 0 && std::strcmp(found.cFileName, "..") != 0)
            visit(context, found.cFileName);
        return true;
    };
    return for_each_found(path, name, [] { return GetLastError() == ERROR_FILE_NOT_FOUND; });
}

bool remove_folder_and_files(const char* path) noexcept
{
    for_each_file(path, [](const char* file) { return system_remove(file) == 0; });
    return system_remove_folder(path) == 0;
}

bool flush_folder_to_disk(const char* path) noexcept
{
    // Each file by itself; Windows has no folder to flush.
    return for_each_file(path, [](const char* file) {
        int opened = open_retrying(file, O_RDWR);
        bool flushed = opened >= 0 && flush_to_disk(opened);
        return (opened < 0 || close_file(opened)) && flushed;
    });
}

bool flush_folder_names_to_disk(const char* path) noexcept
{
    (void)path;
    return true;
}

bool claims_unavailable_here() noexcept { return false; }

bool lock_file(file_descriptor file) noexcept
{
    if (system_lock_far_byte(file))
        return true;
    errno = EIO;
    return false;
}

shared_lock_outcome try_lock_current_folder_shared(folder_lock& lock) noexcept
{
    // The named mutex of lock_current_folder stands for the folder; it has no shared mode: a reader holds
    // it alone for its run.
    HANDLE mutex = lock.handle != -1 ? reinterpret_cast<HANDLE>(lock.handle) : open_folder_mutex();
    if (mutex == nullptr)
        return shared_lock_outcome::unavailable;
    lock.handle = reinterpret_cast<std::intptr_t>(mutex);
    DWORD waited = WaitForSingleObject(mutex, 0);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
        return shared_lock_outcome::locked;
    if (waited == WAIT_TIMEOUT)
        return shared_lock_outcome::busy;
    CloseHandle(mutex);
    lock.handle = -1;
    return shared_lock_outcome::unavailable;
}

bool wait_for_current_folder_shared(folder_lock& lock) noexcept
{
    if (lock.handle == -1 && try_lock_current_folder_shared(lock) == shared_lock_outcome::unavailable)
        return false;
    if (system_wait_for(reinterpret_cast<HANDLE>(lock.handle)))
        return true;
    CloseHandle(reinterpret_cast<HANDLE>(lock.handle));
    lock.handle = -1;
    return false;
}

void pause_for(unsigned milliseconds) noexcept { Sleep(milliseconds); }

std::size_t open_files_allowed() noexcept
{
    return 512;  // the C library's table of descriptors, at its smallest
}

}  // namespace ledger
