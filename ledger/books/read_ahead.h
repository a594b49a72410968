// Reading account files ahead: a run that knows which account files it reads next, in order, names them
// ahead, and they are opened and their first bytes taken in batches, with a few calls to the system for a
// whole batch where the system offers that (see open_files_at_once). A file is asked for by its name in
// its turn and comes out as open_text_file gives it at that moment: the same outcome, the same text. Where
// no batch can be had, nothing is named ahead and every file is opened when it is asked for, as always.
//
// The run asks for the files in the order it named them: for each file named ahead, it either opens it
// or passes it over. Should it ask for another file than the next one named, everything named ahead is
// dropped (its files closed) and the file is opened by itself; the run only loses time.
#pragma once

#include "books/account_file.h"
#include "system/system_file.h"
#include "text/text_stream.h"

#include <array>
#include <cstddef>

namespace ledger {

// Files opened in one batch, at most; each has a reader of its own.
inline constexpr std::size_t read_ahead_depth = 32;

struct read_ahead {
    std::array<text_reader, read_ahead_depth> readers;
    std::array<account_file_name, read_ahead_depth> names;
    std::array<file_opening, read_ahead_depth> openings;
    std::array<file_descriptor, read_ahead_depth> finished;  // files read through, not closed yet
    std::size_t finished_count = 0;
    // The files named ahead are the slots first, first + 1, ... (all modulo the depth), named of them; the
    // first opened of those are open. The slot in front of first is the caller's, from open to close.
    std::size_t first = 0;
    std::size_t named = 0;
    std::size_t opened = 0;
    bool batched = false;
    // Times the files named ahead were dropped because the run asked for another one: a run that names
    // its files in the order it asks for them never drops any (it would only lose time).
    std::size_t dropped = 0;
    // Times everything named ahead was let go (dropped, or the run started or ended): a caller that keeps
    // its own place in what it named takes it up again from there.
    std::size_t let_go = 0;
};

// Starts a run: batched where open_files_at_once batches, else every file is opened when it is asked for.
void start_read_ahead(read_ahead& ahead) noexcept;

// Whether another file can be named ahead now.
bool has_room_ahead(const read_ahead& ahead) noexcept;

// Names the file that the run asks for next, behind those named before (has_room_ahead must hold).
void name_ahead(read_ahead& ahead, const account_file_name& name) noexcept;

// Opens the file for reading as open_text_file does, and points reader at the reader that holds it.
open_result open_read_ahead(read_ahead& ahead, const account_file_name& name, text_reader*& reader) noexcept;

// The run passes over the next file named ahead, without opening it.
void pass_read_ahead(read_ahead& ahead, const account_file_name& name) noexcept;

// Closes the file of a reader that open_read_ahead gave.
void close_read_ahead(read_ahead& ahead, text_reader& reader) noexcept;

// Closes every file still open ahead: the run ends, or goes another way.
void end_read_ahead(read_ahead& ahead) noexcept;

}  // namespace ledger
