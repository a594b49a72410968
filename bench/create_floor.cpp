// The create floor of the set-up: makes the account file of every line of the chart on standard input with
// an exclusive create, writes its four lines (the account head line "      %-19s  %6ld\n\n" and the column
// head, CR LF) with one write, and closes it. No set-up of the books can take less. With the argument
// --sync it ends with one syncfs of the folder's file system: the least that a set-up whose files must be
// on the disk when it ends can take (the durable create floor). With --whole each file is made without a
// name (O_TMPFILE), written, and given its name with a link only once a sync of the file system has put it on
// the disk (one sync for up to 1,024 files, one last for the folder's names): the least that a set-up
// takes whose every file is whole or absent after a power loss (the whole-file create floor).
#include "chart_lines.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bench::chart_lines chart;

constexpr std::string_view column_head = "      _________Soll  ________Haben  Konto___  Nummer\r\n\r\n";

// The files of --whole written and waiting for their sync, with the names they are to get.
struct waiting_file {
    int file = -1;
    char name[12] = {};
};
std::array<waiting_file, 1024> waiting;
std::size_t waiting_count = 0;

int sync_folder_file_system()
{
    int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int status = folder < 0 || ::syncfs(folder) != 0 ? 1 : 0;
    if (folder >= 0)
        ::close(folder);
    return status;
}

// One sync for the waiting files, then a link that names each (by its descriptor, else by /proc).
int name_waiting_files()
{
    if (waiting_count == 0)
        return 0;
    int status = sync_folder_file_system();
    for (std::size_t i = 0; i < waiting_count; ++i) {
        waiting_file& w = waiting[i];
        if (::linkat(w.file, "", AT_FDCWD, w.name, AT_EMPTY_PATH) != 0) {
            char path[32];
            std::snprintf(path, sizeof path, "/proc/self/fd/%d", w.file);
            if (::linkat(AT_FDCWD, path, AT_FDCWD, w.name, AT_SYMLINK_FOLLOW) != 0)
                status = 1;
        }
        ::close(w.file);
    }
    waiting_count = 0;
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    bool sync_at_end = argc > 1 && std::strcmp(argv[1], "--sync") == 0;
    bool whole = argc > 1 && std::strcmp(argv[1], "--whole") == 0;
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
        int file = whole ? ::open(".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666)
                         : ::open(file_name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0) {
            status = 1;
            continue;
        }
        if (::write(file, head, at) != static_cast<ssize_t>(at))
            status = 1;
        if (!whole) {
            ::close(file);
            continue;
        }
        waiting[waiting_count].file = file;
        std::memcpy(waiting[waiting_count].name, file_name, sizeof file_name);
        if (++waiting_count == waiting.size() && name_waiting_files() != 0)
            status = 1;
    }
    if (whole) {
        if (name_waiting_files() != 0)
            status = 1;
        int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0 || ::fsync(folder) != 0)
            status = 1;
        if (folder >= 0)
            ::close(folder);
        return status;
    }
    if (sync_at_end && sync_folder_file_system() != 0)
        status = 1;
    return status;
}
