// The read floor of the closing: opens every account file of the chart on standard input, in chart order,
// reads it through with read(2) in chunks of 64 KiB, the size that abschluss reads in, and closes it.
// Nothing is converted or written: no closing of the books can take less.
#include "chart_lines.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

bench::chart_lines chart;
char chunk[64 * 1024];

}  // namespace

int main()
{
    std::string_view name;
    std::string_view number;
    unsigned long long bytes = 0;
    while (chart.next(name, number)) {
        char file_name[12];
        bench::account_file_name(name, file_name);
        int file = ::open(file_name, O_RDONLY | O_CLOEXEC);
        if (file < 0)
            continue;
        ssize_t got;
        while ((got = ::read(file, chunk, sizeof chunk)) > 0)
            bytes += static_cast<unsigned long long>(got);
        ::close(file);
    }
    return bytes == 0 ? 1 : 0;  // the count is used, so that no read can be left out
}
