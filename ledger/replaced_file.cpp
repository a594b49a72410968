/*
 * Replaces a file through a temporary one: start_replacing creates and claims it and gives the
 * descriptor to write to, then finish_replacing renames it over the name or abandon_replacing
 * removes it. An empty temporary name means that no replacement is under way. The descriptor stays
 * the caller's to close once start_replacing has given it out.
 */
#include "replaced_file.h"

namespace ledger {

namespace {

bool make_temporary_name(replaced_file& file, std::string_view name, std::string_view owner) noexcept
{
    // The 3 covers two dots and the terminating zero: Bilanz and abschluss need 6 + 9 + 3 = 18
    // bytes for ".Bilanz.abschluss".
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
    // An unclaimed temporary is taken for a leftover and makes way; a claimed one belongs to
    // another run and stays.
    if (name_exists(temporary) && !is_claimed(temporary))
        remove_file(temporary);
    file_descriptor written = no_file;
    if (create_new(temporary, written) != create_outcome::created) {
        file.temporary[0] = '\0';
        return no_file;
    }
    file.claim = open_for_reading(temporary);
    if (file.claim == no_file || !claim_file(file.claim)) {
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
    bool renamed = rename_replacing(file.temporary.data(), name);
    if (!renamed)
        remove_file(file.temporary.data());
    // The claim is let go only after the rename or removal, so no other run takes the temporary
    // for a leftover meanwhile.
    file.temporary[0] = '\0';
    let_go(file);
    return renamed;
}

void abandon_replacing(replaced_file& file) noexcept
{
    if (file.temporary[0] != '\0')
        remove_file(file.temporary.data());
    file.temporary[0] = '\0';
    let_go(file);
}

}  // namespace ledger
