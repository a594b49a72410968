// The platform layer on POSIX systems: the raw calls and the functions that POSIX does its own way.

#include "system/system_file_platform.h"

#ifdef LEDGER_SEAM
#include "system/system_seam.h"
#endif

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <fcntl.h>

#include <dirent.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <time.h>
#include <stdio.h>
#include <sys/stat.h>
#ifdef __linux__
#include <sys/syscall.h>
#endif
#include <unistd.h>

namespace ledger {

using namespace platform;

namespace {

constexpr int binary_flag = 0;
constexpr int close_on_exec_flag = O_CLOEXEC;
constexpr int create_mode = 0666;  // narrowed by the user's umask, as for any new file

// fstat of an open file. glibc makes fstat a newfstatat of the empty path (AT_EMPTY_PATH), which the
// kernel takes for a path to look up first; on x86-64 Linux, whose kernel fills the very struct stat of
// glibc, the fstat system call itself goes to the open file at once. Every account file read takes one.
int status_of_open_file(int file, struct stat& status)
{
#if defined(__linux__) && defined(__x86_64__) && defined(SYS_fstat)
    return static_cast<int>(::syscall(SYS_fstat, file, &status));
#else
    return ::fstat(file, &status);
#endif
}

// The platform's raw calls: the only place in the kit that calls them. They are called as
// LEDGER_SYSTEM.name(...), which in the test build goes through the seam of system_seam.h.
struct plain_calls {
    static int open(const char* name, int flags, int mode) { return ::open(name, flags, mode); }
    static long read(int file, char* into, std::size_t capacity) { return ::read(file, into, capacity); }
    static long write(int file, const char* bytes, std::size_t size) { return ::write(file, bytes, size); }
    static int close(int file) { return ::close(file); }
    static int remove(const char* name) { return ::unlink(name); }
    static int remove_in_folder(int folder, const char* name) { return ::unlinkat(folder, name, 0); }
    static long long seek(int file, unsigned long long offset) { return ::lseek(file, static_cast<off_t>(offset), SEEK_SET); }
    static int sync(int file) { return ::fsync(file); }
    static int sync_data(int file) { return ::fdatasync(file); }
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
    static int kind_of_file(int file, file_kind& kind, unsigned long long& size)
    {
        struct stat status;
        if (status_of_open_file(file, status) != 0)
            return -1;
        kind = S_ISREG(status.st_mode) ? file_kind::regular : S_ISDIR(status.st_mode) ? file_kind::folder : file_kind::other;
        size = static_cast<unsigned long long>(status.st_size);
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
};

#ifdef LEDGER_SEAM
#define LEDGER_SYSTEM seam::installed()
#else
constexpr plain_calls plain_system_calls;
#define LEDGER_SYSTEM plain_system_calls
#endif

// A lock that the file system cannot give at all, as opposed to one that another process holds.
bool lock_unavailable(int error) { return error != EWOULDBLOCK && error != EINTR; }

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

}  // namespace

namespace platform {

#define LEDGER_HOOK_POINT(result, name, parameters, arguments, kind, rule, target) \
    result system_##name parameters { return LEDGER_SYSTEM.name arguments; }
LEDGER_SYSTEM_CALLS(LEDGER_HOOK_POINT, LEDGER_HOOK_POINT)
#undef LEDGER_HOOK_POINT

const int no_wait_flag = O_NONBLOCK;  // a FIFO opens at once, with or without a writer
const int no_follow_flag = O_NOFOLLOW;

int open_retrying(const char* name, int flags)
{
    return retrying([&] { return system_open(name, flags | binary_flag | close_on_exec_flag, create_mode); });
}

name_kind system_kind_of_name(const char* name)
{
    struct stat status;
    if (::stat(name, &status) != 0)
        return name_kind::nothing;
    return S_ISDIR(status.st_mode) ? name_kind::folder : name_kind::file;
}

bool name_is_taken(int create_error, const char*) { return create_error == EEXIST; }

bool refused_as_folder(int, const char*) { return false; }

void* allocate_aligned(std::size_t whole)
{
    void* block = std::aligned_alloc(large_block_alignment, whole);
#ifdef MADV_HUGEPAGE
    if (block != nullptr)
        madvise(block, whole, MADV_HUGEPAGE);  // a request only: small pages do as well
#endif
    return block;
}

bool identity_of(file_descriptor file, file_key& key)
{
    return retrying([&] { return system_identity(file, key[0], key[1]); }) == 0;
}

regular_open open_to_read(const char* name, file_descriptor& opened)
{
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; a regular file reads as ever.
    opened = open_retrying(name, O_RDONLY | O_NONBLOCK);
    if (opened < 0) {
        if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
            return regular_open::missing;
        if (errno == ENXIO || errno == EISDIR || errno == ENODEV)
            return regular_open::not_regular;
        return regular_open::failed;
    }
    return regular_open::opened;
}

listing_outcome next_entry(folder_listing& listing)
{
    const char* entry = retrying_for_pointer([&] {
        errno = 0;  // the end of the listing leaves errno as it is
        return system_next_in_listing(reinterpret_cast<void*>(listing.handle));
    });
    if (entry == nullptr)
        return errno == 0 ? listing_outcome::end : listing_outcome::failed;
    listing.pending = keep_name(listing, entry);
    return listing_outcome::name;
}

int system_flush(int file) { return system_sync(file); }

}  // namespace platform

void free_large_block(void* block) noexcept { std::free(block); }

bool is_terminal(file_descriptor file) noexcept { return ::isatty(file) != 0; }

void prepare_standard_streams() noexcept
{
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
}

bool lock_current_folder(folder_lock& lock) noexcept
{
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
}

void platform::let_go_of_folder(std::intptr_t handle)
{
    system_close(static_cast<int>(handle));  // closing the folder's last descriptor lets the lock go
}

bool open_folder_listing(folder_listing& listing) noexcept
{
    listing.pending = false;
    void* folder = retrying_for_pointer([] { return system_open_listing("."); });
    if (folder == nullptr)
        return false;
    listing.handle = reinterpret_cast<std::intptr_t>(folder);
    return true;
}

void platform::end_listing(std::intptr_t handle) { system_close_listing(reinterpret_cast<void*>(handle)); }

bool name_exists(const char* path) noexcept
{
    return retrying([&] { return system_look(path); }) == 0;
}

bool make_private_folder(char* path) noexcept
{
    // An interrupted call has made no folder and left the pattern as it was.
    return retrying_for_pointer([&] { return system_make_private_folder(path); }) != nullptr;
}

bool give_folder_usual_mode(const char* path) noexcept
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return retrying([&] { return system_chmod(path, 0777u & ~static_cast<unsigned>(mask)); }) == 0;
}

rename_outcome rename_without_replacing(const char* from, const char* to) noexcept
{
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
}

file_descriptor create_unnamed(const char* folder, const char* name) noexcept
{
    int file = retrying([&] { return system_open_unnamed(folder, name, O_WRONLY | close_on_exec_flag, create_mode); });
    return file < 0 ? no_file : file;
}

rename_outcome name_unnamed_file(file_descriptor file, const char* name) noexcept
{
    if (retrying([&] { return system_link_unnamed(file, name); }) == 0)
        return rename_outcome::renamed;
    return errno == EEXIST ? rename_outcome::name_taken : rename_outcome::failed;
}

bool rename_replacing(const char* from, const char* to) noexcept
{
    return retrying([&] { return system_rename(from, to, true); }) == 0;
}

bool claim_file(file_descriptor file) noexcept
{
    return retrying([&] { return system_lock(file, LOCK_EX | LOCK_NB); }) == 0;
}

file_descriptor claim_folder(const char* path) noexcept
{
    int folder = open_retrying(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (folder < 0)
        return no_file;
    if (!claim_file(folder)) {
        system_close(folder);
        return no_file;
    }
    return folder;
}

bool for_each_name_in(const char* path, name_visitor visit, void* context) noexcept
{
    int folder = open_retrying(path, O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return false;
    bool listed = for_each_name(folder, [&](const char* name) {
        visit(context, name);
        return true;
    });
    system_close(folder);
    return listed;
}

bool remove_folder_and_files(const char* path) noexcept
{
    int folder = open_retrying(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (folder >= 0) {
        // unlinkat without AT_REMOVEDIR removes a file or a link, never a subfolder.
        for_each_name(folder, [folder](const char* name) {
            return retrying([&] { return system_remove_in_folder(folder, name); }) == 0;
        });
        system_close(folder);
    }
    return retrying([&] { return system_remove_folder(path); }) == 0;
}

bool flush_folder_to_disk(const char* path) noexcept
{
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
}

bool flush_folder_names_to_disk(const char* path) noexcept
{
    int folder = open_retrying(path, O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return false;
    bool flushed = flush_to_disk(folder);
    return close_file(folder) && flushed;
}

bool claims_unavailable_here() noexcept { return lock_unavailable(errno); }

bool lock_file(file_descriptor file) noexcept
{
    return retrying([&] { return system_lock(file, LOCK_EX); }) == 0;
}

shared_lock_outcome try_lock_current_folder_shared(folder_lock& lock) noexcept
{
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
}

bool wait_for_current_folder_shared(folder_lock& lock) noexcept
{
    if (lock.handle == -1 && try_lock_current_folder_shared(lock) == shared_lock_outcome::unavailable)
        return false;
    int folder = static_cast<int>(lock.handle);
    if (retrying([&] { return system_lock(folder, LOCK_SH); }) == 0)
        return true;
    int error = errno;
    system_close(folder);
    errno = error;
    lock.handle = -1;
    return false;
}

void pause_for(unsigned milliseconds) noexcept
{
    struct timespec wanted {static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (::nanosleep(&wanted, &wanted) != 0 && errno == EINTR) {
    }
}

std::size_t open_files_allowed() noexcept
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 256;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > SIZE_MAX)
        return SIZE_MAX;
    return static_cast<std::size_t>(limit.rlim_cur);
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
