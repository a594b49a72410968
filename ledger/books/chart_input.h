// The chart of accounts on standard input, read twice: the set-up checks the whole chart before it makes
// any file, then reads it again to make the files. Standard input that is a file is read again from where
// it stood; anything else (a pipe, a terminal) is first copied whole into a temporary file of the system's
// own (outside the books' folder, gone with the run), which both readings read. Nothing of the chart is
// kept in memory.
#pragma once

#include "system/system_file.h"

#include <cstdint>

namespace ledger {

struct chart_input {
    file_descriptor file = no_file;
    std::uint64_t start = 0;  // where the chart begins in file
};

// Makes the chart ready to be read from its start as often as needed. Gives false when standard input
// can be read only once and no temporary copy can be made (or standard input cannot be read to its end).
bool open_chart_input(chart_input& chart) noexcept;

// Sets the chart back to its start, for the next reading (by a text_reader started on chart.file).
bool rewind_chart_input(const chart_input& chart) noexcept;

}  // namespace ledger
