// A new folder that appears whole or not at all: its files are written into a folder beside it, under a
// name nobody can guess and that only the user can enter, which takes the new folder's name in one
// rename at the end, never replacing anything.
//
// The name given is the user's own path (relative or absolute, with ".." where the user writes them): it
// is used as given, but its last name must be a name (not empty, "." or ".."), separators behind it are
// dropped, and nothing may have the name yet, not even a symbolic link that points nowhere. The folder
// beside it is "<parent>/.vortragen-XXXXXX", the six characters random; the parent folder must exist.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ledger {

// The longest path taken for a new folder.
inline constexpr std::size_t max_new_folder_path = 1024;
inline constexpr std::string_view building_folder_name = ".vortragen-XXXXXX";

// A path of the new folder: room for the name given, a separator, the building folder's name, a separator
// and a file name of up to 16 characters.
struct folder_path {
    std::array<char, max_new_folder_path + 1 + building_folder_name.size() + 1 + 16 + 1> text{};
    std::size_t length = 0;

    const char* c_str() const noexcept { return text.data(); }
    std::string_view view() const noexcept { return {text.data(), length}; }
};

struct new_folder {
    folder_path target;    // the name given, without separators at its end
    folder_path parent;    // the folder that holds it ("." for a name without one)
    folder_path building;  // the folder beside it, in which its files are written
    int claim = -1;        // the run's claim on the building folder (see claim_folder), or -1
};

// Removes the building folders beside the target ("<parent>/.vortragen-XXXXXX") that no live run holds:
// what runs that were killed left. Nothing is removed where folders cannot be claimed (Windows).
void remove_abandoned_new_folders(const new_folder& folder) noexcept;

enum class new_folder_check { usable, too_long, no_folder_name, exists };

// Checks that name can be a new folder and fills out. "neu/" gives neu beside .vortragen-XXXXXX in the
// current folder; "../2027" gives ../2027 beside ../.vortragen-XXXXXX; ".." gives no_folder_name.
new_folder_check check_new_folder(std::string_view name, new_folder& out) noexcept;

// Makes the building folder and claims it for the run. Gives false when it cannot be made (the parent
// folder is missing or full).
bool start_new_folder(new_folder& folder) noexcept;

// The path of file_name (an account file name, at most 16 characters) in the building folder.
void path_in_new_folder(const new_folder& folder, std::string_view file_name, folder_path& out) noexcept;

enum class new_folder_outcome { in_place, name_taken, failed };

// Hands the building folder's files to the disk, gives the folder the user's usual mode and renames it to
// the target, without replacing anything that took the name meanwhile. On any outcome but in_place the
// building folder is still there: abandon_new_folder removes it.
new_folder_outcome put_new_folder_in_place(new_folder& folder) noexcept;

// Removes the building folder and its files. Gives false when it is still there.
bool abandon_new_folder(new_folder& folder) noexcept;

}  // namespace ledger
