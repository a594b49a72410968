#ifdef _WIN32
#define _CRT_RAND_S  // rand_s, the system's random source, for the names of new folders
#endif

#include "system_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <fcntl.h>

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <stdio.h>
#include <sys/stat.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dirent.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ledger {

namespace {

#ifdef _WIN32
constexpr int binary_flag = _O_BINARY;
constexpr int no_follow_flag = 0;  // an exclusive create on Windows never follows a link
constexpr int close_on_exec_flag = _O_NOINHERIT;
constexpr int create_mode = _S_IREAD | _S_IWRITE;
int system_open(const char* name, int flags, int mode) { return _open(name, flags, mode); }
long system_read(int file, char* into, std::size_t capacity)
{
    return _read(file, into, static_cast<unsigned>(capacity > 0x40000000u ? 0x40000000u : capacity));
}
long system_write(int file, const char* bytes, std::size_t size)
{
    return _write(file, bytes, static_cast<unsigned>(size > 0x40000000u ? 0x40000000u : size));
}
int system_close(int file) { return _close(file); }
int system_remove(const char* name) { return _unlink(name); }
// An exclusive create of a name that is taken gives EEXIST, for a file and for a folder alike; should the
// system give another error for it (such as EACCES for a file that is being deleted), the name still counts
// as taken when something of that name is there.
bool name_is_taken(int create_error, const char* name) { return create_error == EEXIST || _access(name, 0) == 0; }
#else
constexpr int binary_flag = 0;
constexpr int no_follow_flag = O_NOFOLLOW;
constexpr int close_on_exec_flag = O_CLOEXEC;
constexpr int create_mode = 0666;  // narrowed by the user's umask, as for any new file
int system_open(const char* name, int flags, int mode) { return ::open(name, flags, mode); }
long system_read(int file, char* into, std::size_t capacity) { return ::read(file, into, capacity); }
long system_write(int file, const char* bytes, std::size_t size) { return ::write(file, bytes, size); }
int system_close(int file) { return ::close(file); }
int system_remove(const char* name) { return ::unlink(name); }
bool name_is_taken(int create_error, const char*) { return create_error == EEXIST; }
#endif

int open_retrying(const char* name, int flags)
{
    int file;
    do {
        file = system_open(name, flags | binary_flag | close_on_exec_flag, create_mode);
    } while (file < 0 && errno == EINTR);
    return file;
}

}  // namespace

file_descriptor open_for_reading(const char* name) noexcept
{
    int file = open_retrying(name, O_RDONLY);
    return file < 0 ? no_file : file;
}

file_descriptor create_or_empty(const char* name) noexcept
{
    int file = open_retrying(name, O_WRONLY | O_CREAT | O_TRUNC);
    return file < 0 ? no_file : file;
}

create_outcome create_new(const char* name, file_descriptor& file) noexcept
{
    int created = open_retrying(name, O_WRONLY | O_CREAT | O_EXCL | no_follow_flag);
    if (created >= 0) {
        file = created;
        return create_outcome::created;
    }
    return name_is_taken(errno, name) ? create_outcome::name_taken : create_outcome::failed;
}

read_outcome read_some(file_descriptor file, char* into, std::size_t capacity, std::size_t& got) noexcept
{
    got = 0;
    long count;
    do {
        count = system_read(file, into, capacity);
    } while (count < 0 && errno == EINTR);
    if (count > 0) {
        got = static_cast<std::size_t>(count);
        return read_outcome::data;
    }
    if (count == 0)
        return read_outcome::end;
    return errno == EISDIR ? read_outcome::is_folder : read_outcome::error;
}

bool write_all(file_descriptor file, const char* bytes, std::size_t size) noexcept
{
    while (size > 0) {
        long count = system_write(file, bytes, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

bool close_file(file_descriptor file) noexcept { return system_close(file) == 0; }

bool remove_file(const char* name) noexcept { return system_remove(name) == 0; }

bool is_terminal(file_descriptor file) noexcept
{
#ifdef _WIN32
    return _isatty(file) != 0;
#else
    return ::isatty(file) != 0;
#endif
}

void prepare_standard_streams() noexcept
{
#ifdef _WIN32
    _setmode(standard_input, _O_BINARY);
    _setmode(standard_output, _O_BINARY);
    _setmode(standard_error, _O_BINARY);
#else
    // A new descriptor takes the lowest free number, so opening in the order 0, 1, 2 fills exactly the
    // closed ones. Opened for reading only, it keeps a closed stream's behaviour: reading finds the end at
    // once, and every write fails.
    for (file_descriptor stream : {standard_input, standard_output, standard_error}) {
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (::open("/dev/null", O_RDONLY) != stream)
            break;
    }
#endif
}

namespace {

#ifdef _WIN32
bool system_name_exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }
bool system_random(unsigned& value) { return rand_s(&value) == 0; }
int system_make_folder(const char* path) { return _mkdir(path); }
bool system_rename(const char* from, const char* to) { return MoveFileExA(from, to, 0) != 0; }
bool system_rename_found_name() { return GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS; }
int system_remove_folder(const char* path) { return _rmdir(path); }
int system_flush(int file) { return _commit(file); }

// Calls act with the path of every file in folder (not of its subfolders). Gives false when a path did
// not fit MAX_PATH or act gave false for one.
template <class Act>
bool for_each_file(const char* folder, Act act)
{
    char path[MAX_PATH];
    std::size_t length = std::strlen(folder);
    if (length + 3 > sizeof path)
        return false;
    std::memcpy(path, folder, length);
    std::memcpy(path + length, "\\*", 3);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return true;
    bool all = true;
    do {
        std::size_t name_length = std::strlen(found.cFileName);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        if (length + 1 + name_length + 1 > sizeof path) {
            all = false;
            continue;
        }
        path[length] = '\\';
        std::memcpy(path + length + 1, found.cFileName, name_length + 1);
        all = act(static_cast<const char*>(path)) && all;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return all;
}
#else
int system_lstat(const char* path, struct stat& status) { return ::lstat(path, &status); }
char* system_make_private_folder(char* path) { return ::mkdtemp(path); }
int system_chmod(const char* path, mode_t mode) { return ::chmod(path, mode); }
int system_rename_no_replace(const char* from, const char* to)
{
#ifdef RENAME_NOREPLACE
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    errno = EINVAL;
    return -1;
#endif
}
int system_rename(const char* from, const char* to) { return ::rename(from, to); }
int system_remove_in_folder(int folder, const char* name) { return ::unlinkat(folder, name, 0); }
int system_remove_folder(const char* path) { return ::rmdir(path); }
int system_flush(int file) { return ::fsync(file); }
#ifdef __linux__
int system_flush_file_system(int folder) { return ::syncfs(folder); }
#endif

// Calls act with the open folder and each name in it but "." and "..". Gives false when the folder could
// not be listed or act gave false for a name.
template <class Act>
bool for_each_name(int folder, Act act)
{
    int listed = ::dup(folder);
    DIR* listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (listing == nullptr) {
        if (listed >= 0)
            system_close(listed);
        return false;
    }
    bool all = true;
    while (const dirent* entry = ::readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            all = act(static_cast<const char*>(entry->d_name)) && all;
    ::closedir(listing);
    return all;
}
#endif

bool flush_to_disk(int file)
{
    int result;
    do {
        result = system_flush(file);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

bool name_exists(const char* path) noexcept
{
#ifdef _WIN32
    return system_name_exists(path);
#else
    struct stat status;
    return system_lstat(path, status) == 0;
#endif
}

bool make_private_folder(char* path) noexcept
{
#ifdef _WIN32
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
#else
    return system_make_private_folder(path) != nullptr;
#endif
}

bool give_folder_usual_mode(const char* path) noexcept
{
#ifdef _WIN32
    (void)path;
    return true;
#else
    mode_t mask = ::umask(0);
    ::umask(mask);
    return system_chmod(path, 0777 & ~mask) == 0;
#endif
}

rename_outcome rename_without_replacing(const char* from, const char* to) noexcept
{
#ifdef _WIN32
    // Without MOVEFILE_REPLACE_EXISTING the move fails when to exists.
    if (system_rename(from, to))
        return rename_outcome::renamed;
    return system_rename_found_name() || system_name_exists(to) ? rename_outcome::name_taken
                                                                : rename_outcome::failed;
#else
    if (system_rename_no_replace(from, to) == 0)
        return rename_outcome::renamed;
    if (errno == EEXIST)
        return rename_outcome::name_taken;
    if (errno != EINVAL && errno != ENOSYS)
        return rename_outcome::failed;
    // A file system that cannot rename without replacing: look first. A name that appears between the
    // look and the rename could still be replaced, if it is an empty folder.
    if (name_exists(to))
        return rename_outcome::name_taken;
    return system_rename(from, to) == 0 ? rename_outcome::renamed : rename_outcome::failed;
#endif
}

bool remove_folder_and_files(const char* path) noexcept
{
#ifdef _WIN32
    for_each_file(path, [](const char* file) { return system_remove(file) == 0; });
#else
    int folder = open_retrying(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (folder >= 0) {
        // unlinkat without AT_REMOVEDIR removes a file or a link, never a subfolder.
        for_each_name(folder, [folder](const char* name) { return system_remove_in_folder(folder, name) == 0; });
        system_close(folder);
    }
#endif
    return system_remove_folder(path) == 0;
}

bool flush_folder_to_disk(const char* path) noexcept
{
#ifdef _WIN32
    // Each file by itself; Windows has no folder to flush.
    return for_each_file(path, [](const char* file) {
        int opened = open_retrying(file, O_RDWR);
        bool flushed = opened >= 0 && flush_to_disk(opened);
        return (opened < 0 || system_close(opened) == 0) && flushed;
    });
#else
    int folder = open_retrying(path, O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return false;
#ifdef __linux__
    bool flushed = system_flush_file_system(folder) == 0;
#else
    bool flushed = for_each_name(folder, [folder](const char* name) {
        int file = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        bool done = file >= 0 && flush_to_disk(file);
        return (file < 0 || system_close(file) == 0) && done;
    });
    flushed = flush_to_disk(folder) && flushed;
#endif
    return system_close(folder) == 0 && flushed;
#endif
}

bool flush_folder_names_to_disk(const char* path) noexcept
{
#ifdef _WIN32
    (void)path;
    return true;
#else
    int folder = open_retrying(path, O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return false;
    bool flushed = flush_to_disk(folder);
    return system_close(folder) == 0 && flushed;
#endif
}

}  // namespace ledger
