// A file replaced whole: the new text is written under a temporary name beside it, ".NAME.OWNER" (for the
// balance sheet of the closing ".Bilanz.abschluss"), and renamed over the old file only when it is
// complete, so that a reader finds the old file or the new one, never a part. A link of that name is
// itself replaced; what it points to is never written. The run holds a claim on its temporary file (see
// claim_file): a temporary file that nobody holds was left by a run that is gone, and the next run
// removes it; one that a live run holds makes the next run refuse (two runs would replace each other's).
#pragma once

#include "system/system_file.h"

#include <array>
#include <string_view>

namespace ledger {

struct replaced_file {
    std::array<char, 64> temporary{};  // ".NAME.OWNER" and its terminating zero
    file_descriptor claim = no_file;   // a second descriptor on the temporary file, that holds the claim
};

// Removes what a run that is gone left of the temporary file, then creates the temporary file and takes
// the claim on it. Gives the descriptor to write the new text with, or no_file when the temporary file
// cannot be made (a live run holds it, the folder is not writable) or the file of that name may not be
// replaced (a folder, a file the user may not write).
file_descriptor start_replacing(replaced_file& file, std::string_view name, std::string_view owner) noexcept;

// Renames the temporary file over name, then lets go of the claim. Gives false when the rename failed;
// the temporary file is then removed.
bool finish_replacing(replaced_file& file, const char* name) noexcept;

enum class place_outcome { placed, name_taken, failed };

// For a new file: renames the temporary file to name without replacing anything, then lets go of the
// claim. Where the file is not placed, the temporary file is removed.
place_outcome finish_placing(replaced_file& file, const char* name) noexcept;

// Removes the temporary files ".*.OWNER" of the current folder that no live run holds: what runs that are
// gone left.
void remove_left_temporary_files(std::string_view owner) noexcept;

// Removes the temporary file and lets go of the claim: the old file stays as it was.
void abandon_replacing(replaced_file& file) noexcept;

// The temporary file's name, for a clean-up in a signal handler (empty when none was made).
inline const char* temporary_name(const replaced_file& file) noexcept { return file.temporary.data(); }

}  // namespace ledger
