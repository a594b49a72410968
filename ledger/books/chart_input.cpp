#include "books/chart_input.h"

#include <array>
#include <cstdio>

#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace ledger {

namespace {

// Where standard input stands now, when it is a file that can be read again from there.
bool position_in_file(std::uint64_t& position) noexcept
{
#ifdef _WIN32
    struct _stat64 status;
    if (_fstat64(standard_input, &status) != 0 || (status.st_mode & _S_IFREG) == 0)
        return false;
    long long at = _lseeki64(standard_input, 0, SEEK_CUR);
#else
    struct stat status;
    if (::fstat(standard_input, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    long long at = ::lseek(standard_input, 0, SEEK_CUR);
#endif
    if (at < 0)
        return false;
    position = static_cast<std::uint64_t>(at);
    return true;
}

// Copies standard input to its end into a temporary file; gives its descriptor, or no_file.
file_descriptor copy_of_standard_input() noexcept
{
    // The file is removed by the system when the run ends, however it ends.
    std::FILE* copy = std::tmpfile();
    if (copy == nullptr)
        return no_file;
#ifdef _WIN32
    file_descriptor file = _fileno(copy);
#else
    file_descriptor file = ::fileno(copy);
#endif
    static std::array<char, 64 * 1024> piece;
    for (;;) {
        std::size_t got = 0;
        read_outcome outcome = read_some(standard_input, piece.data(), piece.size(), got);
        // A read error ends the chart as its end does, as it does for any reading of standard input.
        if (outcome != read_outcome::data)
            return file;
        if (!write_all(file, piece.data(), got))
            return no_file;
    }
}

}  // namespace

bool open_chart_input(chart_input& chart) noexcept
{
    if (position_in_file(chart.start)) {
        chart.file = standard_input;
        return true;
    }
    chart.file = copy_of_standard_input();
    chart.start = 0;
    return chart.file != no_file && rewind_chart_input(chart);
}

bool rewind_chart_input(const chart_input& chart) noexcept
{
    return seek_to(chart.file, chart.start);
}

}  // namespace ledger
