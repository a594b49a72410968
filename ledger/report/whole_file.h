// A file that is replaced whole or not at all: it is written under a new name in the same folder
// ("bericht.html.neu1", the first such name that nothing has), handed to the disk, and then renamed to its
// own name in one step. Whoever reads the file sees the old one or the new one, never a part.
#pragma once

#include "text/text_stream.h"

#include <string>
#include <string_view>

namespace ledger::report {

struct whole_file {
    std::string name;       // the file's own name
    std::string temporary;  // the name it is written under
    text_writer writer;
};

// Makes the temporary file and starts writing to it. Gives false when none could be made.
bool start_whole_file(whole_file& file, std::string_view name);

// Writes out and closes the temporary file and gives it the file's name. Gives false when any write, the
// close or the rename failed; the temporary file is then removed and the old file stays as it was.
bool finish_whole_file(whole_file& file);

}  // namespace ledger::report
