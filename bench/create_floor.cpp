// The create floor of the set-up: makes the account file of every line of the chart on standard input with
// an exclusive create, writes its four lines (the account head line "      %-19s  %6ld\n\n" and the column
// head, CR LF) with one write, and closes it. No set-up of the books can take less. With the argument
// --sync it ends with one syncfs of the folder's file system: the least that a set-up whose files must be
// on the disk when it ends can take (the durable create floor).
#include "chart_lines.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bench::chart_lines chart;

constexpr std::string_view column_head = "      _________Soll  ________Haben  Konto___  Nummer\r\n\r\n";

}  // namespace

int main(int argc, char** argv)
{
    bool sync_at_end = argc > 1 && std::strcmp(argv[1], "--sync") == 0;
    std::string_view name;
    std::string_view number;
    int status = 0;
    while (chart.next(name, number)) {
        char file_name[12];
        bench::account_file_name(name, file_name);
        char head[128];
        std::size_t at = 0;
        std::memset(head, ' ', 6 + 19 + 2);
        std::size_t name_length = name.size() < 8 ? name.size() : 8;
        std::memcpy(head + 6, name.data(), name_length);
        at = 6 + 19 + 2;
        std::size_t number_length = number.size() < 32 ? number.size() : 32;
        for (std::size_t pad = number_length; pad < 6; ++pad)
            head[at++] = ' ';
        std::memcpy(head + at, number.data(), number_length);
        at += number_length;
        std::memcpy(head + at, "\r\n\r\n", 4);
        at += 4;
        std::memcpy(head + at, column_head.data(), column_head.size());
        at += column_head.size();
        int file = ::open(file_name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0) {
            status = 1;
            continue;
        }
        if (::write(file, head, at) != static_cast<ssize_t>(at))
            status = 1;
        ::close(file);
    }
    if (sync_at_end) {
        int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0 || ::syncfs(folder) != 0)
            status = 1;
        if (folder >= 0)
            ::close(folder);
    }
    return status;
}
