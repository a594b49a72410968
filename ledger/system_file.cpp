#include "system_file.h"

#include <cerrno>
#include <initializer_list>
#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <stdio.h>
#include <sys/stat.h>
#else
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
constexpr int no_follow_flag = O_NOFOLLOW;
constexpr int close_on_exec_flag = O_CLOEXEC;
constexpr int create_mode = 0666;  // narrowed by the user's umask, as for any new file
int system_open(const char* name, int flags, int mode) { return ::open(name, flags, mode); }
long system_read(int file, char* into, std::size_t capacity) { return ::read(file, into, capacity); }
long system_write(int file, const char* bytes, std::size_t size) { return ::write(file, bytes, size); }
int system_close(int file) { return ::close(file); }
int system_remove(const char* name) { return ::unlink(name); }
name_kind system_kind_of_name(const char* name)
{
    struct stat status;
    if (::stat(name, &status) != 0)
        return name_kind::nothing;
    return S_ISDIR(status.st_mode) ? name_kind::folder : name_kind::file;
}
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

name_kind kind_of_name(const char* name) noexcept { return system_kind_of_name(name); }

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

}  // namespace ledger
