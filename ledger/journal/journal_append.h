// Writing to the journal: where its end stands, the bytes that append one booking there, the clock of
// the entries, and the search for one booking (a Storno needs the booking it reverses).
//
// A booking appends its line behind the journal's last line end (a last line without one gets CR LF in
// front of the new line). A file Journal of no bytes is a journal that was never begun (a booking killed
// before its first line was written leaves one): the next booking writes the head in front of its line.
// A journal with a Ctrl-Z in its last bytes takes no new line: only a reading from the start tells what
// counts in it.
#pragma once

#include "journal_line.h"
#include "journal_read.h"
#include "system/system_file.h"
#include "text/text_stream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>

namespace ledger {

// The end of the journal as a booking needs it.
struct journal_end {
    bool begun = false;          // the file holds its head (and maybe bookings)
    std::int32_t last_nummer = 0;  // 0: no booking yet
    chain_hash last_hash;        // the head's anchor where there is no booking yet
    std::uint64_t length = 0;    // the file's length
    bool add_line_end = false;   // the last line has no line end
};

// Reads the end of the open journal file (see read_journal_tail). end is filled only on found; an empty
// file is found, not begun.
tail_outcome read_journal_end(file_descriptor file, journal_end& end) noexcept;

// The bytes that appending one booking writes at the journal's end: the line end the last line lacks, or
// the head of a journal not yet begun, then the line with its CR LF.
struct journal_append_bytes {
    std::array<char, 2 + 2 * (max_journal_line + 2)> bytes{};
    std::size_t length = 0;

    std::string_view view() const noexcept { return {bytes.data(), length}; }
};

// Plans the append of booking (its hash is worked out and stored) at end. As write_journal_line.
journal_write_outcome plan_journal_append(const journal_end& end, journal_booking& booking,
                                          journal_append_bytes& out, journal_problem& problem) noexcept;

// The seconds since 1970 that SOURCE_DATE_EPOCH gives where it is set to at most 15 digits; false where it
// is not set, empty or anything else.
bool fixed_epoch_seconds(std::int64_t& seconds) noexcept;

// The local date of the moment now.
calendar_date local_date_of(std::time_t now) noexcept;

// The clock of a booking: the time of entry in UTC and today's date. Where SOURCE_DATE_EPOCH is set to
// digits (seconds since 1970), both come from it (today then is its day in UTC, as the reports take it);
// else the system's clock, and today is the local date.
void read_entry_clock(utc_time& entered, calendar_date& today) noexcept;

// The moment a count of seconds since 1970 names, in UTC. Gives false outside the years 1970 to 9999.
bool utc_time_of_epoch(std::int64_t seconds, utc_time& time) noexcept;

// One booking of the journal looked up by its Nummer, and whether a later booking reverses it.
struct booking_search {
    std::int32_t nummer = 0;  // the Nummer looked for
    bool found = false;
    journal_booking booking;   // where found: the first booking of that Nummer
    std::int32_t reversed_by = 0;  // the Nummer of a booking that reverses it; 0: none
};

// Reads the journal from reader to its end for search.nummer. Problems of lines are passed over (a booking
// line that does not read is not found); the outcome is scan_journal's.
journal_scan find_journal_booking(text_reader& reader, booking_search& search) noexcept;

}  // namespace ledger
