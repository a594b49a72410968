// Closes the books of one input of the whole-closing fuzz target in the in-memory folder, and writes both
// the folder before the run and what the run left, so that memory_agrees.py can close the same books in a
// real folder and compare.
//   closing_in_memory INPUT OUT
// writes OUT/before/ (the input's files and folders), OUT/chart, and OUT/after/ with OUT/stdout,
// OUT/stderr and OUT/status: the folder, the standard streams and the exit status after the closing.
#include "closing_input.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

bool write_file(const fs::path& path, const std::string& content)
{
    std::ofstream file(path, std::ios::binary);
    file << content;
    return static_cast<bool>(file);
}

bool write_folder(const fs::path& path, const fuzz::folder_listing& listing)
{
    fs::create_directories(path);
    for (const auto& [name, item] : listing) {
        if (item.folder)
            fs::create_directory(path / name);
        else if (!write_file(path / name, item.content))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: closing_in_memory INPUT OUT\n");
        return 1;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    fuzz::books input = fuzz::parse_input(bytes);

    ledger::seam::memory_folder folder;
    ledger::seam::install(folder);
    int status = fuzz::close_books_in(folder, input);

    fs::path out = argv[2];
    bool written = write_folder(out / "before", input.files) && write_file(out / "chart", input.chart) &&
                   write_folder(out / "after", folder.list()) &&
                   write_file(out / "stdout", folder.standard_output()) &&
                   write_file(out / "stderr", folder.standard_error()) &&
                   write_file(out / "status", std::to_string(status));
    return written ? 0 : 1;
}
