#include "system_file.h"

#ifdef LEDGER_SEAM
#include "system_seam.h"
#endif

#include <cerrno>
#include <initializer_list>
#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <stdio.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace ledger {

namespace {

#ifdef _WIN32
constexpr int binary_flag = _O_BINARY;
constexpr int no_follow_flag = 0;  // an exclusive create on Windows never follows a link
constexpr int close_on_exec_flag = _O_NOINHERIT;
constexpr int create_mode = _S_IREAD | _S_IWRITE;
// An exclusive create of a name that is taken gives EEXIST, for a file and for a folder alike; should the
// system give another error for it (such as EACCES for a file that is being deleted), the name still counts
// as taken when something of that name is there.
bool name_is_taken(int create_error, const char* name) { return create_error == EEXIST || _access(name, 0) == 0; }
#else
constexpr int binary_flag = 0;
constexpr int no_follow_flag = O_NOFOLLOW;
constexpr int close_on_exec_flag = O_CLOEXEC;
constexpr int create_mode = 0666;  // narrowed by the user's umask, as for any new file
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
#else
    static int open(const char* name, int flags, int mode) { return ::open(name, flags, mode); }
    static long read(int file, char* into, std::size_t capacity) { return ::read(file, into, capacity); }
    static long write(int file, const char* bytes, std::size_t size) { return ::write(file, bytes, size); }
    static int close(int file) { return ::close(file); }
    static int remove(const char* name) { return ::unlink(name); }
#endif
};

#ifdef LEDGER_SEAM
#define LEDGER_SYSTEM seam::installed()
#else
constexpr plain_calls plain_system_calls;
#define LEDGER_SYSTEM plain_system_calls
#endif

// The one hook point of each kind of call: the functions of this file call these, never the platform.
int system_open(const char* name, int flags, int mode) { return LEDGER_SYSTEM.open(name, flags, mode); }
long system_read(int file, char* into, std::size_t capacity) { return LEDGER_SYSTEM.read(file, into, capacity); }
long system_write(int file, const char* bytes, std::size_t size) { return LEDGER_SYSTEM.write(file, bytes, size); }
int system_close(int file) { return LEDGER_SYSTEM.close(file); }
int system_remove(const char* name) { return LEDGER_SYSTEM.remove(name); }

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

bool close_file(file_descriptor file) noexcept
{
    // An interrupted close has released the descriptor all the same (Linux does so at once), and every
    // byte was handed over by a write that succeeded: it is no failure, and a second close could close a
    // file that has taken the number since.
    return system_close(file) == 0 || errno == EINTR;
}

bool remove_file(const char* name) noexcept
{
    int removed;
    do {
        removed = system_remove(name);
    } while (removed != 0 && errno == EINTR);
    return removed == 0;
}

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
        int opened;
        do {
            opened = system_open("/dev/null", O_RDONLY, 0);
        } while (opened < 0 && errno == EINTR);
        if (opened != stream)
            break;
    }
#endif
}

}  // namespace ledger

#ifdef LEDGER_SEAM
namespace ledger::seam {

namespace {

// The platform's calls as a system of the seam.
class plain_system final : public system {
public:
    int open(const char* name, int flags, int mode) noexcept override { return plain_calls::open(name, flags, mode); }
    long read(int file, char* into, std::size_t capacity) noexcept override
    {
        return plain_calls::read(file, into, capacity);
    }
    long write(int file, const char* bytes, std::size_t size) noexcept override
    {
        return plain_calls::write(file, bytes, size);
    }
    int close(int file) noexcept override { return plain_calls::close(file); }
    int remove(const char* name) noexcept override { return plain_calls::remove(name); }
};

}  // namespace

system& plain() noexcept
{
    static plain_system calls;
    return calls;
}

}  // namespace ledger::seam
#endif
