/*
 * Writes a file under a temporary name beside its own and lets a rename put it in place.
 * finish_whole_file relies on the writer and names that a successful start_whole_file has set.
 */
#include "whole_file.h"

#include "system/system_file.h"

namespace ledger::report {

namespace {

// A run that finds this many temporary names taken is not going to find a free one.
constexpr int most_attempts = 100;

}  // namespace

bool start_whole_file(whole_file& file, std::string_view name)
{
    file.name = std::string(name);
    for (int attempt = 1; attempt <= most_attempts; ++attempt) {
        file.temporary = file.name + ".neu" + std::to_string(attempt);
        file_descriptor created = no_file;
        switch (create_new(file.temporary.c_str(), created)) {
        case create_outcome::created:
            start_writing(file.writer, created);
            return true;
        // Only a taken name leads to another attempt; any other failure ends the search.
        case create_outcome::name_taken:
            continue;
        case create_outcome::failed:
            return false;
        }
    }
    return false;
}

bool finish_whole_file(whole_file& file)
{
    flush_text(file.writer);
    bool whole = !file.writer.failed && sync_to_disk(file.writer.file);
    // The close stands first in the condition so that it runs even after a failed write or sync.
    whole = close_text_file(file.writer) && whole;
    if (whole && rename_replacing(file.temporary.c_str(), file.name.c_str()))
        return true;
    remove_file(file.temporary.c_str());
    return false;
}

}  // namespace ledger::report
