// The append floor of a booking: appends the given lines to the given files, each file opened, appended
// to, handed to the disk and closed in turn, nothing else. No booking that writes those lines durably can
// take less.
//   append_floor FILE LINE [FILE LINE ...]
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    int status = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        int file = ::open(argv[i], O_WRONLY | O_APPEND | O_CLOEXEC);
        if (file < 0) {
            status = 1;
            continue;
        }
        std::size_t length = std::strlen(argv[i + 1]);
        if (::write(file, argv[i + 1], length) != static_cast<ssize_t>(length) || ::fsync(file) != 0)
            status = 1;
        if (::close(file) != 0)
            status = 1;
    }
    return status;
}
