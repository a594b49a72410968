// The account files of a chart named ahead: a run that reads its chart line by line and opens the account
// file of each line's first word names those files ahead (read_ahead.h) from the lines that the chart
// reader already holds whole, so that they are opened in batches. Nothing is read from the chart's file
// for it, so that a chart being typed is read as it comes.
#pragma once

#include "books/read_ahead.h"
#include "text/text_stream.h"

#include <cstddef>

namespace ledger {

// Where a run stands in its chart ahead of the lines it has read.
struct chart_ahead {
    // Lines taken from the chart reader's buffer ahead of the run and not read by it yet, the offset in
    // that buffer behind the last of them, and whether the run has read a line since the last call.
    std::size_t lines_ahead = 0;
    std::size_t offset = 0;
    bool line_pending = false;
    // read_ahead::let_go when the lines ahead were counted: should the files named ahead have been let go
    // since, the lines ahead are taken again from the next line on.
    std::size_t let_go = 0;
};

// Names ahead the account files of the chart lines that the chart reader holds whole, from the next line
// on (the run calls it before each line it reads, once it is done with the line before): the same files,
// in the same order, as a run that opens the account file of each chart line's first word.
void name_chart_files_ahead(chart_ahead& place, read_ahead& ahead, const text_reader& chart) noexcept;

}  // namespace ledger
