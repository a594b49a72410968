#include "system/replaced_file.h"

namespace ledger {

namespace {

bool make_temporary_name(replaced_file& file, std::string_view name, std::string_view owner) noexcept
{
    if (name.size() + owner.size() + 3 > file.temporary.size())
        return false;
    std::size_t at = 0;
    file.temporary[at++] = '.';
    for (char c : name)
        file.temporary[at++] = c;
    file.temporary[at++] = '.';
    for (char c : owner)
        file.temporary[at++] = c;
    file.temporary[at] = '\0';
    return true;
}

void let_go(replaced_file& file) noexcept
{
    if (file.claim != no_file)
        close_file(file.claim);
    file.claim = no_file;
}

}  // namespace

file_descriptor start_replacing(replaced_file& file, std::string_view name, std::string_view owner) noexcept
{
    file.claim = no_file;
    file.temporary[0] = '\0';
    std::array<char, 64> whole_name{};
    if (name.size() >= whole_name.size() || !make_temporary_name(file, name, owner))
        return no_file;
    for (std::size_t i = 0; i < name.size(); ++i)
        whole_name[i] = name[i];
    if (!may_be_replaced(whole_name.data())) {
        file.temporary[0] = '\0';
        return no_file;
    }
    const char* temporary = file.temporary.data();
    if (name_exists(temporary) && !is_claimed(temporary))
        remove_file(temporary);
    file_descriptor written = no_file;
    if (create_new(temporary, written) != create_outcome::created) {
        file.temporary[0] = '\0';
        return no_file;
    }
    file.claim = open_for_reading(temporary);
    bool claimed = file.claim != no_file && claim_file(file.claim);
    if (!claimed && file.claim != no_file && claims_unavailable_here()) {
        // A file system that gives no locks: the file is still written whole under its temporary name and
        // renamed at the end, only without the claim that tells a live run's file from a killed run's.
        let_go(file);
        return written;
    }
    if (!claimed) {
        // A run that found the new file between its create and its claim holds it: it is left to that run.
        let_go(file);
        close_file(written);
        remove_file(temporary);
        file.temporary[0] = '\0';
        return no_file;
    }
    return written;
}

bool finish_replacing(replaced_file& file, const char* name) noexcept
{
    if (file.temporary[0] == '\0')
        return false;
    if (!claimed_file_renames)
        let_go(file);
    bool renamed = rename_replacing(file.temporary.data(), name);
    let_go(file);
    if (!renamed)
        remove_file(file.temporary.data());
    file.temporary[0] = '\0';
    return renamed;
}

place_outcome finish_placing(replaced_file& file, const char* name) noexcept
{
    if (file.temporary[0] == '\0')
        return place_outcome::failed;
    if (!claimed_file_renames)
        let_go(file);
    rename_outcome renamed = rename_without_replacing(file.temporary.data(), name);
    let_go(file);
    if (renamed != rename_outcome::renamed)
        remove_file(file.temporary.data());
    file.temporary[0] = '\0';
    return renamed == rename_outcome::renamed    ? place_outcome::placed
           : renamed == rename_outcome::name_taken ? place_outcome::name_taken
                                                   : place_outcome::failed;
}

void remove_left_temporary_files(std::string_view owner) noexcept
{
    folder_listing listing;
    if (!open_folder_listing(listing))
        return;
    std::string_view name;
    while (next_folder_name(listing, name) == listing_outcome::name) {
        bool temporary = name.size() > owner.size() + 2 && name[0] == '.' &&
                         name.substr(name.size() - owner.size()) == owner &&
                         name[name.size() - owner.size() - 1] == '.';
        // The name stays valid only until the next one is asked for: it is used at once.
        if (temporary && !is_claimed(name.data()))
            remove_file(name.data());
    }
    close_folder_listing(listing);
}

void abandon_replacing(replaced_file& file) noexcept
{
    // The claim goes first: Windows removes no file that is open.
    let_go(file);
    if (file.temporary[0] != '\0')
        remove_file(file.temporary.data());
    file.temporary[0] = '\0';
}

}  // namespace ledger
