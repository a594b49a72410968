// The check of the current folder's journal, as the programs that read it tell its outcome: every problem
// of its lines and its chain as a message naming the line ("Journal Zeile 4: ..."), and its last hash.
#pragma once

#include "journal/journal_read.h"
#include "text/text_stream.h"

#include <cstdint>

namespace ledger {

// Writes the message of a problem of the journal's line (line numbers count from 1, the head).
void write_journal_problem(text_writer& errors, const journal_problem& problem, std::int64_t line) noexcept;

enum class folder_journal {
    absent,       // the folder has no file Journal: books without a journal
    sound,        // every line reads and the chain follows
    problems,     // problems were written to errors
    not_read,     // the journal did not open or a read error cut it short (written to errors)
};

// Reads the file Journal of the current folder through visitor (scan_journal); a failure to open or read
// it goes to errors (an absent journal is not told). summary holds what was read: its last_hash is the
// anchor a firm keeps, where the outcome is sound.
folder_journal read_folder_journal(text_reader& reader, journal_visitor& visitor, text_writer& errors,
                                   journal_summary& summary) noexcept;

// The same with every problem written to errors.
folder_journal check_folder_journal(text_reader& reader, text_writer& errors, journal_summary& summary) noexcept;

// pruefen --anker: checks the journal and, where it is sound, writes its last hash and a line end to output.
// Gives the exit status: 0 written; 1 the journal has problems (no hash written); 2 no journal, a read
// error, or output not written.
int write_journal_anchor(text_reader& reader, text_writer& output, text_writer& errors) noexcept;

}  // namespace ledger
