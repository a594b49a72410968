#ifdef _WIN32
#define _CRT_RAND_S  // rand_s, the system's random source, for the names of new folders
#endif

#include "system/system_file.h"

#include "system/system_calls.h"

#ifdef LEDGER_SEAM
#include "system/system_seam.h"
#endif

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <fcntl.h>

#ifdef _WIN32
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
#else
#include <dirent.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <time.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ledger {

namespace {

#ifdef _WIN32
constexpr int binary_flag = _O_BINARY;
constexpr int no_wait_flag = 0;  // nothing that opens by an account file's name waits on Windows
constexpr int no_follow_flag = 0;  // an exclusive create on Windows never follows a link
constexpr int close_on_exec_flag = _O_NOINHERIT;
constexpr int create_mode = _S_IREAD | _S_IWRITE;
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
#else
constexpr int binary_flag = 0;
constexpr int no_wait_flag = O_NONBLOCK;  // a FIFO opens at once, with or without a writer
constexpr int no_follow_flag = O_NOFOLLOW;
constexpr int close_on_exec_flag = O_CLOEXEC;
constexpr int create_mode = 0666;  // narrowed by the user's umask, as for any new file
name_kind system_kind_of_name(const char* name)
{
    struct stat status;
    if (::stat(name, &status) != 0)
        return name_kind::nothing;
    return S_ISDIR(status.st_mode) ? name_kind::folder : name_kind::file;
}
bool name_is_taken(int create_error, const char*) { return create_error == EEXIST; }
#endif

// The platform's raw calls: the only place in the kit that calls them. They are called as
// LEDGER_SYSTEM.name(...), which in the test build goes through the seam of system_seam.h.
struct plain_calls {
#ifdef _WIN32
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
    static int kind_of_file(int file, file_kind& kind)
    {
        struct _stat64 status;
        if (_fstat64(file, &status) != 0)
            return -1;
        kind = (status.st_mode & _S_IFMT) == _S_IFREG   ? file_kind::regular
               : (status.st_mode & _S_IFMT) == _S_IFDIR ? file_kind::folder
                                                        : file_kind::other;
        return 0;
    }
#else
    static int open(const char* name, int flags, int mode) { return ::open(name, flags, mode); }
    static long read(int file, char* into, std::size_t capacity) { return ::read(file, into, capacity); }
    static long write(int file, const char* bytes, std::size_t size) { return ::write(file, bytes, size); }
    static int close(int file) { return ::close(file); }
    static int remove(const char* name) { return ::unlink(name); }
    static int remove_in_folder(int folder, const char* name) { return ::unlinkat(folder, name, 0); }
    static long long seek(int file, unsigned long long offset) { return ::lseek(file, static_cast<off_t>(offset), SEEK_SET); }
    static int sync(int file) { return ::fsync(file); }
    static int sync_file_system(int folder)
    {
#ifdef __linux__
        return ::syncfs(folder);
#else
        return ::fsync(folder);
#endif
    }
    static int truncate(int file, unsigned long long length) { return ::ftruncate(file, static_cast<off_t>(length)); }
    static int identity(int file, unsigned long long& device, unsigned long long& number)
    {
        struct stat status;
        if (::fstat(file, &status) != 0)
            return -1;
        device = static_cast<unsigned long long>(status.st_dev);
        number = static_cast<unsigned long long>(status.st_ino);
        return 0;
    }
    static int length(int file, unsigned long long& size)
    {
        struct stat status;
        if (::fstat(file, &status) != 0)
            return -1;
        size = static_cast<unsigned long long>(status.st_size);
        return 0;
    }
    static int look(const char* name)
    {
        struct stat status;
        return ::lstat(name, &status);
    }
    static int kind_of_file(int file, file_kind& kind)
    {
        struct stat status;
        if (::fstat(file, &status) != 0)
            return -1;
        kind = S_ISREG(status.st_mode) ? file_kind::regular : S_ISDIR(status.st_mode) ? file_kind::folder : file_kind::other;
        return 0;
    }
    static int lock(int file, int operation) { return ::flock(file, operation); }
    static void* open_listing(const char* name) { return ::opendir(name); }
    static void* open_listing_of(int folder)
    {
        int listed = ::dup(folder);
        DIR* listing = listed < 0 ? nullptr : ::fdopendir(listed);
        if (listing == nullptr && listed >= 0) {
            int error = errno;
            ::close(listed);
            errno = error;
        }
        return listing;
    }
    static const char* next_in_listing(void* listing)
    {
        const dirent* entry = ::readdir(static_cast<DIR*>(listing));
        return entry == nullptr ? nullptr : entry->d_name;
    }
    static int close_listing(void* listing) { return ::closedir(static_cast<DIR*>(listing)); }
    static char* make_private_folder(char* pattern) { return ::mkdtemp(pattern); }
    static int chmod(const char* name, unsigned mode) { return ::chmod(name, static_cast<mode_t>(mode)); }
    static int rename(const char* from, const char* to, bool replace)
    {
        if (replace)
            return ::rename(from, to);
#ifdef RENAME_NOREPLACE
        return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
        errno = EINVAL;
        return -1;
#endif
    }
    static int remove_folder(const char* name) { return ::rmdir(name); }
    static int open_unnamed(const char* folder, const char*, int flags, int mode)
    {
#ifdef O_TMPFILE
        return ::open(folder, flags | O_TMPFILE, mode);
#else
        (void)folder, (void)flags, (void)mode;
        errno = EOPNOTSUPP;
        return -1;
#endif
    }
    static int link_unnamed(int file, const char* name)
    {
#ifdef __linux__
        if (::linkat(file, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0)
            return 0;
        // Without the right to link by descriptor the kernel gives ENOENT: the link goes by the file's
        // entry in /proc instead.
        if (errno != ENOENT && errno != EPERM)
            return -1;
        char path[32];
        ::snprintf(path, sizeof path, "/proc/self/fd/%d", file);
        return ::linkat(AT_FDCWD, path, AT_FDCWD, name, AT_SYMLINK_FOLLOW);
#else
        (void)file, (void)name;
        errno = EOPNOTSUPP;
        return -1;
#endif
    }
#endif
};

#ifdef LEDGER_SEAM
#define LEDGER_SYSTEM seam::installed()
#else
constexpr plain_calls plain_system_calls;
#define LEDGER_SYSTEM plain_system_calls
#endif

// The one hook point of each call of system_calls.h: the functions of this file call these, never the
// platform. Windows makes only the calls that both platforms share through them.
#define LEDGER_HOOK_POINT(result, name, parameters, arguments, kind, rule, target) \
    result system_##name parameters { return LEDGER_SYSTEM.name arguments; }
#ifdef _WIN32
LEDGER_SYSTEM_CALLS(LEDGER_HOOK_POINT, LEDGER_NO_SYSTEM_CALL)
#else
LEDGER_SYSTEM_CALLS(LEDGER_HOOK_POINT, LEDGER_HOOK_POINT)
#endif
#undef LEDGER_HOOK_POINT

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

int open_retrying(const char* name, int flags)
{
    return retrying([&] { return system_open(name, flags | binary_flag | close_on_exec_flag, create_mode); });
}

}  // namespace

bool keep_only_regular(file_descriptor file) noexcept
{
    file_kind kind = file_kind::other;
    int known = retrying([&] { return system_kind_of_file(file, kind); });
    if (known == 0 && kind == file_kind::regular)
        return true;
    int error = known != 0 ? errno : kind == file_kind::folder ? EISDIR : not_regular_error;
    system_close(file);
    errno = error;
    return false;
}

file_descriptor open_for_reading(const char* name) noexcept
{
    int file = open_retrying(name, O_RDONLY | no_wait_flag);
    return file < 0 || !keep_only_regular(file) ? no_file : file;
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
    long count = retrying([&] { return system_read(file, into, capacity); });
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
        long count = retrying([&] { return system_write(file, bytes, size); });
        if (count <= 0)
            return false;
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

bool close_file(file_descriptor file) noexcept
{
    // An interrupted close has released the descriptor all the same (Linux does so at once), and every
    // byte was handed over by a write that succeeded: it is no failure, and a second close could close a
    // file that has taken the number since.
    return system_close(file) == 0 || errno == EINTR;
}

bool remove_file(const char* name) noexcept
{
    return retrying([&] { return system_remove(name); }) == 0;
}

void* allocate_large_block(std::size_t size) noexcept
{
    if (size > ~std::size_t{0} - large_block_alignment)
        return nullptr;
    // Whole large pages, at least one (an empty table too).
    std::size_t whole = (size + large_block_alignment - 1) / large_block_alignment * large_block_alignment;
    if (whole == 0)
        whole = large_block_alignment;
#ifdef _WIN32
    return _aligned_malloc(whole, large_block_alignment);
#else
    void* block = std::aligned_alloc(large_block_alignment, whole);
#ifdef MADV_HUGEPAGE
    if (block != nullptr)
        madvise(block, whole, MADV_HUGEPAGE);  // a request only: small pages do as well
#endif
    return block;
#endif
}

void free_large_block(void* block) noexcept
{
#ifdef _WIN32
    _aligned_free(block);
#else
    std::free(block);
#endif
}

name_kind kind_of_name(const char* name) noexcept { return system_kind_of_name(name); }

bool is_terminal(file_descriptor file) noexcept
{
#ifdef _WIN32
    // _isatty holds for every character device, the null device NUL too; a console takes a console mode.
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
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
        int opened = retrying([] { return system_open("/dev/null", O_RDONLY, 0); });
        if (opened != stream)
            break;
    }
#endif
}

// Changing an account file in place. Each raw call of the system goes through one small wrapper here.

namespace {

#ifdef _WIN32
bool is_folder_name(const char* name)
{
    struct _stat64 status;
    return _stat64(name, &status) == 0 && (status.st_mode & _S_IFDIR) != 0;
}
long long system_seek(int file, std::uint64_t offset) { return _lseeki64(file, static_cast<long long>(offset), SEEK_SET); }
int system_sync(int file) { return _commit(file); }
int system_truncate(int file, std::uint64_t length) { return _chsize_s(file, static_cast<long long>(length)) == 0 ? 0 : -1; }
int system_length(int file, unsigned long long& size)
{
    long long length = _filelengthi64(file);
    if (length < 0)
        return -1;
    size = static_cast<unsigned long long>(length);
    return 0;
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
#endif

bool is_dot_or_dot_dot(std::string_view name) { return name == "." || name == ".."; }

}  // namespace

system_error last_system_error() noexcept
{
    switch (errno) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return system_error::no_space;
    case EACCES:
    case EPERM:
        return system_error::no_permission;
    case EROFS:
        return system_error::read_only;
    case EIO:
        return system_error::input_output;
    case EFBIG:
        return system_error::too_large;
    case 0:
        return system_error::none;
    default:
        return system_error::other;
    }
}

update_outcome open_for_update(const char* name, file_descriptor& file) noexcept
{
    int opened = open_retrying(name, O_RDWR | no_wait_flag);
    if (opened >= 0 && keep_only_regular(opened)) {
        file = opened;
        return update_outcome::opened;
    }
    int error = errno;
    if (opened >= 0 && error == not_regular_error)
        return update_outcome::is_folder;
#ifdef _WIN32
    // Windows refuses to open a folder as a file with EACCES.
    if (error == EACCES && is_folder_name(name))
        return update_outcome::is_folder;
#endif
    if (error == ENOENT || error == ENOTDIR)
        return update_outcome::missing;
    if (error == EISDIR)
        return update_outcome::is_folder;
    errno = error;
    return update_outcome::failed;
}

bool seek_to(file_descriptor file, std::uint64_t offset) noexcept
{
    return retrying([&] { return system_seek(file, offset); }) >= 0;
}

bool file_length(file_descriptor file, std::uint64_t& length) noexcept
{
    unsigned long long size = 0;
    if (retrying([&] { return system_length(file, size); }) != 0)
        return false;
    length = size;
    return true;
}

bool sync_to_disk(file_descriptor file) noexcept
{
    return retrying([&] { return system_sync(file); }) == 0;
}

bool sync_all_to_disk(const file_descriptor* files, std::size_t count) noexcept
{
#ifdef __linux__
    return count == 0 || retrying([&] { return system_sync_file_system(files[0]); }) == 0;
#else
    bool all = true;
    for (std::size_t i = 0; i < count; ++i)
        all = sync_to_disk(files[i]) && all;
    return all;
#endif
}

bool cut_to_length(file_descriptor file, std::uint64_t length) noexcept
{
    return retrying([&] { return system_truncate(file, length); }) == 0;
}

namespace {

// A file's identity, the same by every link to it: its device (on Windows its volume) and its number there.
using file_key = std::array<unsigned long long, 2>;

enum class identities { known, first_unknown, second_unknown };

bool identity_of(file_descriptor file, file_key& key)
{
#ifdef _WIN32
    BY_HANDLE_FILE_INFORMATION info;
    if (!system_file_identity(file, info)) {
        errno = EIO;
        return false;
    }
    key = {info.dwVolumeSerialNumber, (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return true;
#else
    return retrying([&] { return system_identity(file, key[0], key[1]); }) == 0;
#endif
}

identities identities_of(file_descriptor first, file_descriptor second, file_key& one, file_key& other)
{
    if (!identity_of(first, one))
        return identities::first_unknown;
    if (!identity_of(second, other))
        return identities::second_unknown;
    return identities::known;
}

}  // namespace

sameness same_open_file(file_descriptor first, file_descriptor second) noexcept
{
    file_key one{}, other{};
    switch (identities_of(first, second, one, other)) {
    case identities::first_unknown:
        return sameness::first_unknown;
    case identities::second_unknown:
        return sameness::second_unknown;
    case identities::known:
        break;
    }
    return one == other ? sameness::same : sameness::different;
}

file_order order_of_files(file_descriptor first, file_descriptor second) noexcept
{
    file_key one{}, other{};
    switch (identities_of(first, second, one, other)) {
    case identities::first_unknown:
        return file_order::first_unknown;
    case identities::second_unknown:
        return file_order::second_unknown;
    case identities::known:
        break;
    }
    return one < other ? file_order::first_before : file_order::second_before;
}

#ifdef _WIN32
namespace {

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

}  // namespace
#endif

bool lock_current_folder(folder_lock& lock) noexcept
{
#ifdef _WIN32
    HANDLE mutex = open_folder_mutex();
    if (mutex == nullptr)
        return false;
    if (!system_wait_for(mutex)) {
        CloseHandle(mutex);
        return false;
    }
    lock.handle = reinterpret_cast<std::intptr_t>(mutex);
    return true;
#else
    int folder = open_retrying(".", O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return false;
    if (retrying([&] { return system_lock(folder, LOCK_EX); }) != 0) {
        int error = errno;
        system_close(folder);
        errno = error;
        return false;
    }
    lock.handle = folder;
    return true;
#endif
}

void unlock_folder(folder_lock& lock) noexcept
{
    if (lock.handle == -1)
        return;
#ifdef _WIN32
    system_release_mutex(reinterpret_cast<HANDLE>(lock.handle));
#else
    system_close(static_cast<int>(lock.handle));  // closing the folder's last descriptor lets the lock go
#endif
    lock.handle = -1;
}

namespace {

// Copies name into the listing; false when it does not fit.
bool keep_name(folder_listing& listing, std::string_view name)
{
    if (name.size() >= listing.name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        listing.name[i] = name[i];
    listing.name[name.size()] = '\0';
    return true;
}

std::string_view kept_name(const folder_listing& listing) { return listing.name.data(); }

}  // namespace

bool open_folder_listing(folder_listing& listing) noexcept
{
    listing.pending = false;
#ifdef _WIN32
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
#else
    void* folder = retrying_for_pointer([] { return system_open_listing("."); });
    if (folder == nullptr)
        return false;
    listing.handle = reinterpret_cast<std::intptr_t>(folder);
    return true;
#endif
}

listing_outcome next_folder_name(folder_listing& listing, std::string_view& name) noexcept
{
    for (;;) {
        if (listing.pending) {
            listing.pending = false;
            if (!is_dot_or_dot_dot(kept_name(listing))) {
                name = kept_name(listing);
                return listing_outcome::name;
            }
        }
        if (listing.handle == -1)
            return listing_outcome::end;
#ifdef _WIN32
        _finddata_t found;
        if (system_find_next(listing.handle, found) != 0)
            return errno == ENOENT ? listing_outcome::end : listing_outcome::failed;
        listing.pending = (found.attrib & _A_SUBDIR) == 0 && keep_name(listing, found.name);
#else
        const char* entry = retrying_for_pointer([&] {
            errno = 0;  // the end of the listing leaves errno as it is
            return system_next_in_listing(reinterpret_cast<void*>(listing.handle));
        });
        if (entry == nullptr)
            return errno == 0 ? listing_outcome::end : listing_outcome::failed;
        listing.pending = keep_name(listing, entry);
#endif
    }
}

void close_folder_listing(folder_listing& listing) noexcept
{
    if (listing.handle == -1)
        return;
#ifdef _WIN32
    system_find_close(listing.handle);
#else
    system_close_listing(reinterpret_cast<void*>(listing.handle));
#endif
    listing.handle = -1;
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

// Calls act with the path of every file in folder (not of its subfolders). Gives false when a path did
// not fit MAX_PATH or act gave false for one.
template <class Act>
bool for_each_file(const char* folder, Act act)
{
    char path[MAX_PATH];
    std::size_t length = 0;
    if (!search_pattern(folder, path, length))
        return false;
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
int system_flush(int file) { return system_sync(file); }

// Calls act with the open folder and each name in it but "." and "..". Gives false when the folder could
// not be listed or act gave false for a name.
template <class Act>
bool for_each_name(int folder, Act act)
{
    void* listing = retrying_for_pointer([&] { return system_open_listing_of(folder); });
    if (listing == nullptr)
        return false;
    bool all = true;
    for (;;) {
        const char* name = retrying_for_pointer([&] {
            errno = 0;  // the end of the listing leaves errno as it is
            return system_next_in_listing(listing);
        });
        if (name == nullptr) {
            all = all && errno == 0;
            break;
        }
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
            all = act(name) && all;
    }
    system_close_listing(listing);
    return all;
}
#endif

bool flush_to_disk(int file)
{
    return retrying([&] { return system_flush(file); }) == 0;
}

}  // namespace

bool name_exists(const char* path) noexcept
{
#ifdef _WIN32
    return system_name_exists(path);
#else
    return retrying([&] { return system_look(path); }) == 0;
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
    // An interrupted call has made no folder and left the pattern as it was.
    return retrying_for_pointer([&] { return system_make_private_folder(path); }) != nullptr;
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
    return retrying([&] { return system_chmod(path, 0777u & ~static_cast<unsigned>(mask)); }) == 0;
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
    if (retrying([&] { return system_rename(from, to, false); }) == 0)
        return rename_outcome::renamed;
    if (errno == EEXIST)
        return rename_outcome::name_taken;
    if (errno != EINVAL && errno != ENOSYS)
        return rename_outcome::failed;
    // A file system that cannot rename without replacing: look first. A name that appears between the
    // look and the rename could still be replaced, if it is an empty folder.
    if (name_exists(to))
        return rename_outcome::name_taken;
    return retrying([&] { return system_rename(from, to, true); }) == 0 ? rename_outcome::renamed
                                                                         : rename_outcome::failed;
#endif
}

file_descriptor create_unnamed(const char* folder, const char* name) noexcept
{
#ifdef _WIN32
    (void)folder, (void)name;
    return no_file;
#else
    int file = retrying([&] { return system_open_unnamed(folder, name, O_WRONLY | close_on_exec_flag, create_mode); });
    return file < 0 ? no_file : file;
#endif
}

rename_outcome name_unnamed_file(file_descriptor file, const char* name) noexcept
{
#ifdef _WIN32
    (void)file, (void)name;
    return rename_outcome::failed;
#else
    if (retrying([&] { return system_link_unnamed(file, name); }) == 0)
        return rename_outcome::renamed;
    return errno == EEXIST ? rename_outcome::name_taken : rename_outcome::failed;
#endif
}

bool rename_replacing(const char* from, const char* to) noexcept
{
#ifdef _WIN32
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return retrying([&] { return system_rename(from, to, true); }) == 0;
#endif
}

bool claim_file(file_descriptor file) noexcept
{
#ifdef _WIN32
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    // A byte far behind any text: Windows locks are binding, and a lock on the text would stop its writes.
    OVERLAPPED at = {};
    at.OffsetHigh = 0x7fffffff;
    return handle != INVALID_HANDLE_VALUE &&
           LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
#else
    return retrying([&] { return system_lock(file, LOCK_EX | LOCK_NB); }) == 0;
#endif
}

bool is_claimed(const char* name) noexcept
{
    int file = open_retrying(name, O_RDONLY | no_wait_flag | no_follow_flag);
    if (file < 0)
        return false;
    bool held = !claim_file(file);
    system_close(file);  // lets go of the claim, where it was had
    return held;
}

bool may_be_replaced(const char* name) noexcept
{
    // Opened for writing, but neither created nor emptied, nor followed where it is a link: a folder gives
    // EISDIR (on Windows EACCES), a file the user may not write EACCES.
    int file = open_retrying(name, O_WRONLY | no_wait_flag | no_follow_flag);
    if (file >= 0) {
        system_close(file);
        return true;
    }
    return errno != EACCES && errno != EPERM && errno != EISDIR && errno != EROFS;
}

file_descriptor claim_folder(const char* path) noexcept
{
#ifdef _WIN32
    (void)path;
    return no_file;
#else
    int folder = open_retrying(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (folder < 0)
        return no_file;
    if (!claim_file(folder)) {
        system_close(folder);
        return no_file;
    }
    return folder;
#endif
}

bool for_each_name_in(const char* path, name_visitor visit, void* context) noexcept
{
#ifdef _WIN32
    char pattern[MAX_PATH];
    std::size_t length = 0;
    if (!search_pattern(path, pattern, length))
        return false;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        if (std::strcmp(found.cFileName, ".") != 0 && std::strcmp(found.cFileName, "..") != 0)
            visit(context, found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return true;
#else
    int folder = open_retrying(path, O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return false;
    bool listed = for_each_name(folder, [&](const char* name) {
        visit(context, name);
        return true;
    });
    system_close(folder);
    return listed;
#endif
}

bool remove_folder_and_files(const char* path) noexcept
{
#ifdef _WIN32
    for_each_file(path, [](const char* file) { return system_remove(file) == 0; });
    return system_remove_folder(path) == 0;
#else
    int folder = open_retrying(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (folder >= 0) {
        // unlinkat without AT_REMOVEDIR removes a file or a link, never a subfolder.
        for_each_name(folder, [folder](const char* name) {
            return retrying([&] { return system_remove_in_folder(folder, name); }) == 0;
        });
        system_close(folder);
    }
    return retrying([&] { return system_remove_folder(path); }) == 0;
#endif
}

bool flush_folder_to_disk(const char* path) noexcept
{
#ifdef _WIN32
    // Each file by itself; Windows has no folder to flush.
    return for_each_file(path, [](const char* file) {
        int opened = open_retrying(file, O_RDWR);
        bool flushed = opened >= 0 && flush_to_disk(opened);
        return (opened < 0 || close_file(opened)) && flushed;
    });
#else
    int folder = open_retrying(path, O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return false;
#ifdef __linux__
    bool flushed = retrying([&] { return system_sync_file_system(folder); }) == 0;
#else
    bool flushed = for_each_name(folder, [folder](const char* name) {
        int file = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        bool done = file >= 0 && flush_to_disk(file);
        return (file < 0 || close_file(file)) && done;
    });
    flushed = flush_to_disk(folder) && flushed;
#endif
    return close_file(folder) && flushed;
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
    return close_file(folder) && flushed;
#endif
}

namespace {

#ifdef _WIN32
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
#else
// A lock that the file system cannot give at all, as opposed to one that another process holds.
bool lock_unavailable(int error) { return error != EWOULDBLOCK && error != EINTR; }
#endif

}  // namespace

bool claims_unavailable_here() noexcept
{
#ifdef _WIN32
    return false;
#else
    return lock_unavailable(errno);
#endif
}

bool lock_file(file_descriptor file) noexcept
{
#ifdef _WIN32
    if (system_lock_far_byte(file))
        return true;
    errno = EIO;
    return false;
#else
    return retrying([&] { return system_lock(file, LOCK_EX); }) == 0;
#endif
}

shared_lock_outcome try_lock_current_folder_shared(folder_lock& lock) noexcept
{
#ifdef _WIN32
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
#else
    if (lock.handle == -1) {
        int folder = open_retrying(".", O_RDONLY | O_DIRECTORY);
        if (folder < 0)
            return shared_lock_outcome::unavailable;
        lock.handle = folder;
    }
    int folder = static_cast<int>(lock.handle);
    if (retrying([&] { return system_lock(folder, LOCK_SH | LOCK_NB); }) == 0)
        return shared_lock_outcome::locked;
    int error = errno;
    if (!lock_unavailable(error))
        return shared_lock_outcome::busy;
    system_close(folder);
    lock.handle = -1;
    errno = error;
    return shared_lock_outcome::unavailable;
#endif
}

bool wait_for_current_folder_shared(folder_lock& lock) noexcept
{
    if (lock.handle == -1 && try_lock_current_folder_shared(lock) == shared_lock_outcome::unavailable)
        return false;
#ifdef _WIN32
    if (system_wait_for(reinterpret_cast<HANDLE>(lock.handle)))
        return true;
    CloseHandle(reinterpret_cast<HANDLE>(lock.handle));
#else
    int folder = static_cast<int>(lock.handle);
    if (retrying([&] { return system_lock(folder, LOCK_SH); }) == 0)
        return true;
    int error = errno;
    system_close(folder);
    errno = error;
#endif
    lock.handle = -1;
    return false;
}

void pause_for(unsigned milliseconds) noexcept
{
#ifdef _WIN32
    Sleep(milliseconds);
#else
    struct timespec wanted {static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (::nanosleep(&wanted, &wanted) != 0 && errno == EINTR) {
    }
#endif
}

regular_open open_regular_for_reading(const char* name, file_descriptor& file) noexcept
{
#ifdef _WIN32
    int opened = open_retrying(name, O_RDONLY);
    if (opened < 0) {
        if (errno == EACCES && is_folder_name(name))
            return regular_open::not_regular;
        return errno == ENOENT || errno == ENOTDIR ? regular_open::missing : regular_open::failed;
    }
#else
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; a regular file reads as ever.
    int opened = open_retrying(name, O_RDONLY | O_NONBLOCK);
    if (opened < 0) {
        if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
            return regular_open::missing;
        if (errno == ENXIO || errno == EISDIR || errno == ENODEV)
            return regular_open::not_regular;
        return regular_open::failed;
    }
#endif
    if (!keep_only_regular(opened))
        return errno == EISDIR || errno == not_regular_error ? regular_open::not_regular : regular_open::failed;
    file = opened;
    return regular_open::opened;
}

std::size_t open_files_allowed() noexcept
{
#ifdef _WIN32
    return 512;  // the C library's table of descriptors, at its smallest
#else
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 256;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > SIZE_MAX)
        return SIZE_MAX;
    return static_cast<std::size_t>(limit.rlim_cur);
#endif
}

}  // namespace ledger

#ifdef LEDGER_SEAM
namespace ledger::seam {

namespace {

// The platform's calls as a system of the seam.
class plain_system final : public system {
public:
#define LEDGER_PLAIN_CALL(result, name, parameters, arguments, kind, rule, target) \
    result name parameters noexcept override { return plain_calls::name arguments; }
    LEDGER_SYSTEM_CALLS(LEDGER_PLAIN_CALL, LEDGER_PLAIN_CALL)
#undef LEDGER_PLAIN_CALL
};

}  // namespace

system& plain() noexcept
{
    static plain_system calls;
    return calls;
}

}  // namespace ledger::seam
#endif
