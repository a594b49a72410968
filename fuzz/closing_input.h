// The input of the whole-closing fuzz target, and the closing of it in an in-memory folder: shared by the
// target and by the check that the in-memory folder closes the books as a real folder does.
//
// The input is a chart of accounts and the files of the folder, in sections that begin with a line
// "--- NAME": the text before the first such line is the chart (standard input), every section after it
// is a file of that name with the section's text as its content; a NAME that ends with '/' makes a folder
// instead. Names with another '/', a zero byte, "." and ".." are passed over, and so is every section
// after the 24th.
#pragma once

#include "closing.h"
#include "system/memory_folder.h"

#include <string>
#include <string_view>

namespace fuzz {

using entry = ledger::seam::memory_folder::entry;
using folder_listing = ledger::seam::memory_folder::listing;

constexpr std::string_view section_mark = "\n--- ";

inline bool usable_name(std::string_view name)
{
    return !name.empty() && name.size() <= 64 && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

struct books {
    std::string chart;
    folder_listing files;
};

inline books parse_input(std::string_view input)
{
    books result;
    std::size_t mark = input.find(section_mark);
    result.chart = std::string(input.substr(0, mark));
    int sections = 0;
    while (mark != std::string_view::npos && sections++ < 24) {
        std::size_t start = mark + section_mark.size();
        mark = input.find(section_mark, start);
        std::string_view section = input.substr(start, mark == std::string_view::npos ? mark : mark - start);
        std::size_t line_end = section.find('\n');
        std::string_view name = section.substr(0, line_end);
        entry file;
        if (!name.empty() && name.back() == '/') {
            file.folder = true;
            name.remove_suffix(1);
        } else if (line_end != std::string_view::npos) {
            file.content = std::string(section.substr(line_end + 1));
        }
        if (usable_name(name))
            result.files.emplace(std::string(name), file);
    }
    return result;
}

// Runs the closing on the input in folder, which is installed as the system of the seam. Gives its exit
// status; the folder then holds what the closing left.
inline int close_books_in(ledger::seam::memory_folder& folder, const books& input)
{
    folder.reset(input.chart);
    for (const auto& [name, file] : input.files) {
        if (file.folder)
            folder.add_folder(name);
        else
            folder.add_file(name, file.content);
    }
    return abschluss::close_books();
}

}  // namespace fuzz
