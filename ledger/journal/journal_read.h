// Reading a journal: its lines one by one with the check of the chain, and its last booking read cheaply
// from the end of the file.
#pragma once

#include "journal_line.h"
#include "text/text_stream.h"

#include <cstdint>

namespace ledger {

// Reads the next line of the journal, without its line end, into line: gives false when the input is at its
// end before a single character was taken, or when a read error cut the line (reader.failed tells; the
// characters of the cut line are dropped). A line longer than max_journal_line characters is read to its
// end and kept to its first max_journal_line characters, with too_long set.
bool read_journal_text_line(text_reader& reader, journal_line_text& line, bool& too_long) noexcept;

// What a reading of a whole journal meets, line by line (line numbers count from 1, the head).
class journal_visitor {
public:
    // A booking line that reads (its chain may still be broken: that comes as a problem of the same line).
    virtual void booking(const journal_booking& booking, std::int64_t line) noexcept = 0;
    // A problem of a line: its layout, or its hash not following.
    virtual void problem(const journal_problem& problem, std::int64_t line) noexcept = 0;

protected:
    ~journal_visitor() = default;
};

struct journal_summary {
    chain_hash anchor;     // the head's anchor (zeros where the head does not read)
    chain_hash last_hash;  // the hash of the last line (the anchor where there is no booking line)
    std::int64_t lines = 0;
    std::int64_t bookings = 0;  // booking lines that read
    std::int64_t problems = 0;
};

enum class journal_scan { read_through, read_failed, no_hash };

// Reads the journal from reader to its end: the head, then every booking line, each given to visitor, and
// each problem. The chain is followed on the hashes as they stand: a line whose hash does not follow from
// the hash written on the line before it and its own characters is a problem of that line, and the next
// line chains to what this one carries. So a changed line is found at itself, a line taken out at the line
// behind the gap, and a line put in at itself and at the line behind it. A line whose hash field cannot be
// found (or that is too long) has no chain to follow: the line behind it is not held to it.
// read_failed: a read error ended the journal early; no_hash: SHA-256 could not be had.
journal_scan scan_journal(text_reader& reader, journal_visitor& visitor, journal_summary& summary) noexcept;

// The journal's last booking, read from the end of the file without reading all of it.
struct journal_tail {
    std::int32_t last_nummer = 0;  // 0 when the journal holds only its head
    chain_hash last_hash;          // the head's anchor when the journal holds only its head
};

enum class tail_outcome {
    found,
    no_head,        // the file is empty, or its only line is not a head
    bad_last_line,  // the last line is no booking line (its problem is found by scan_journal)
    end_mark,       // a Ctrl-Z stands in the last bytes: only a reading from the start tells what counts
    read_failed,
};

// The bytes read from the end: more than the longest line and its line end.
inline constexpr std::size_t journal_tail_block = 1024;

// Reads the last line of the open file (at most journal_tail_block bytes from its end) and stores its
// Nummer and hash into tail, only when found. The chain is not checked here. The file's position moves.
tail_outcome read_journal_tail(file_descriptor file, journal_tail& tail) noexcept;

}  // namespace ledger
