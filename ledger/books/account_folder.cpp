#include "books/account_folder.h"

#include "books/account_file.h"
#include "books/account_read.h"

namespace ledger {

namespace {

// Reads one account file; gives false when it could not be opened or read to its end. What is no regular
// file (a folder, a FIFO, a device) and a link that points nowhere hold no entry line: they are passed
// over, and a FIFO is never waited for.
bool read_highest_nummer(text_reader& reader, line_buffer& line, const char* file_name, std::int32_t& highest)
{
    file_descriptor file = no_file;
    switch (open_regular_for_reading(file_name, file)) {
    case regular_open::opened:
        break;
    case regular_open::not_regular:
    case regular_open::missing:
        return true;
    case regular_open::failed:
        return false;
    }
    start_reading(reader, file);
    word name;
    std::int32_t number = 0;
    std::int16_t haben_column = read_account_head(reader, line, name, number);
    entry_line entry;
    entry_scan found;
    if (haben_column != no_column_head)
        while (read_entry_line(reader, line, haben_column, entry, found) != entry_side::none)
            if (found.fields == 4 && entry.nummer > highest)
                highest = entry.nummer;
    bool failed = reader.failed;
    close_text_file(reader);
    return !failed;
}

}  // namespace

folder_outcome find_highest_nummer(text_reader& reader, line_buffer& line, std::int32_t& highest,
                                   folder_problem& problem) noexcept
{
    highest = 0;
    folder_listing listing;
    if (!open_folder_listing(listing)) {
        problem.why = last_system_error();
        return folder_outcome::cannot_list;
    }
    folder_outcome outcome = folder_outcome::done;
    std::string_view name;
    listing_outcome next;
    while ((next = next_folder_name(listing, name)) == listing_outcome::name) {
        if (!has_account_file_ending(name) || read_highest_nummer(reader, line, name.data(), highest))
            continue;
        problem.why = last_system_error();
        problem.length = name.size();
        for (std::size_t i = 0; i < name.size(); ++i)
            problem.file_name[i] = name[i];
        outcome = folder_outcome::cannot_read;
        break;
    }
    if (next == listing_outcome::failed) {
        problem.why = last_system_error();
        outcome = folder_outcome::cannot_list;
    }
    close_folder_listing(listing);
    return outcome;
}

}  // namespace ledger
