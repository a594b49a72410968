/*
 * Works out three paths from one name, builds the folder under the middle name and renames it at
 * the end. check_new_folder must come first, since the other functions use the paths it fills in;
 * start_new_folder then makes the building folder, path_in_new_folder gives the paths for its
 * files, and put_new_folder_in_place or abandon_new_folder ends the work. The claim, held from the
 * start to that end, tells other runs that the folder is in use.
 */
#include "system/new_folder.h"

#include "system/system_file.h"

namespace ledger {

namespace {

#ifdef _WIN32
constexpr bool is_separator(char c) noexcept { return c == '/' || c == '\\'; }
constexpr char separator = '\\';
#else
constexpr bool is_separator(char c) noexcept { return c == '/'; }
constexpr char separator = '/';
#endif

// The callers keep within the path's room: the name given is at most max_new_folder_path characters.
void append(folder_path& path, std::string_view part) noexcept
{
    for (char c : part)
        path.text[path.length++] = c;
    path.text[path.length] = '\0';
}

void assign(folder_path& path, std::string_view part) noexcept
{
    path.length = 0;
    append(path, part);
}

}  // namespace

// Only usable means that all three paths are filled: too_long and no_folder_name leave out as it
// was, and exists has set the target alone.
new_folder_check check_new_folder(std::string_view name, new_folder& out) noexcept
{
    if (name.size() > max_new_folder_path)
        return new_folder_check::too_long;
    // For "a/b//" end goes from 5 to 3 and start stops at 2, so the last name is "b", the target
    // "a/b" and the parent "a/". A name of separators alone ends with an empty last name.
    std::size_t end = name.size();
    while (end > 0 && is_separator(name[end - 1]))
        --end;
    std::size_t start = end;
    while (start > 0 && !is_separator(name[start - 1]))
        --start;
#ifdef _WIN32
    // A drive of its own ("C:neu") is a parent folder too.
    if (start == 0 && end >= 2 && name[1] == ':')
        start = 2;
#endif
    std::string_view last = name.substr(start, end - start);
    if (last.empty() || last == "." || last == "..")
        return new_folder_check::no_folder_name;
    assign(out.target, name.substr(0, end));
    // Separators dropped, so that a link in the name's place is looked at, not followed ("neu/").
    if (name_exists(out.target.c_str()))
        return new_folder_check::exists;
    // The parent keeps its separator, so that "/neu" gives "/" and not an empty path.
    assign(out.parent, start == 0 ? std::string_view(".") : name.substr(0, start));
    assign(out.building, name.substr(0, start));
    append(out.building, building_folder_name);
    return new_folder_check::usable;
}

// True says that the folder was made, not that it was claimed: claim may still be -1.
bool start_new_folder(new_folder& folder) noexcept
{
    if (!make_private_folder(folder.building.text.data()))
        return false;
    folder.claim = claim_folder(folder.building.c_str());
    return true;
}

namespace {

struct abandoned_search {
    const new_folder* folder;
};

// ".vortragen-" and six characters.
bool is_building_folder_name(std::string_view name) noexcept
{
    std::string_view stem = building_folder_name.substr(0, building_folder_name.size() - 6);
    return name.size() == building_folder_name.size() && name.substr(0, stem.size()) == stem;
}

void remove_if_abandoned(void* context, const char* name) noexcept
{
    const new_folder& folder = *static_cast<abandoned_search*>(context)->folder;
    if (!is_building_folder_name(name))
        return;
    folder_path path;
    // The listing gives bare names, so the part before the building folder's name is put in front:
    // "../.vortragen-XXXXXX" has 20 characters, less 17 leaves "../".
    assign(path, folder.building.view().substr(0, folder.building.length - building_folder_name.size()));
    append(path, name);
    if (!is_claimed(path.c_str()))
        remove_folder_and_files(path.c_str());
}

void let_go_of_claim(new_folder& folder) noexcept
{
    if (folder.claim != -1)
        close_file(folder.claim);
    // Set to -1 so that a second call does not close a descriptor number that may by then belong
    // to another file.
    folder.claim = -1;
}

}  // namespace

void remove_abandoned_new_folders(const new_folder& folder) noexcept
{
    // Without claims a live run's folder could not be told from one left behind.
    if (!folders_can_be_claimed)
        return;
    abandoned_search search{&folder};
    for_each_name_in(folder.parent.c_str(), remove_if_abandoned, &search);
}

void path_in_new_folder(const new_folder& folder, std::string_view file_name, folder_path& out) noexcept
{
    assign(out, folder.building.view());
    append(out, std::string_view(&separator, 1));
    // A longer name is cut, because the path has room for 16 characters; names alike in their
    // first 16 would give the same path.
    append(out, file_name.substr(0, 16));
}

new_folder_outcome put_new_folder_in_place(new_folder& folder) noexcept
{
    // Every file on the disk before the rename, so that the new name never stands for less.
    if (!flush_folder_to_disk(folder.building.c_str()) || !give_folder_usual_mode(folder.building.c_str()))
        return new_folder_outcome::failed;
    switch (rename_without_replacing(folder.building.c_str(), folder.target.c_str())) {
    case rename_outcome::renamed:
        let_go_of_claim(folder);
        flush_folder_names_to_disk(folder.parent.c_str());  // the new name; the folder is whole either way
        return new_folder_outcome::in_place;
    // The name was free in check_new_folder but can be taken before the rename. The claim is kept
    // here and on failure, for abandon_new_folder to let go.
    case rename_outcome::name_taken:
        return new_folder_outcome::name_taken;
    case rename_outcome::failed:
        break;
    }
    return new_folder_outcome::failed;
}

bool abandon_new_folder(new_folder& folder) noexcept
{
    // Removed while still claimed, so that another run's search leaves it alone meanwhile. The
    // claim is let go even if the removal fails, so that a later run can take what remains.
    bool removed = remove_folder_and_files(folder.building.c_str());
    let_go_of_claim(folder);
    return removed;
}

}  // namespace ledger
