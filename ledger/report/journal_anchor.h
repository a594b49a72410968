// What anchors a printed report in the books: where the folder keeps a journal, the number of its
// bookings, the last hash of its chain and the year of its bookings.
#pragma once

#include "text/text_stream.h"

#include <cstdint>
#include <string>

namespace ledger::report {

struct journal_anchor {
    std::int64_t bookings = 0;
    std::string last_hash;
    int year = 0;        // the year of the journal's bookings; 0 where there is none or they do not share one
    int first_year = 0;  // the earliest and the latest year of its bookings' Belegdaten (0: no booking)
    int last_year = 0;
};

enum class anchor_outcome {
    absent,    // the folder has no file Journal
    sound,     // every line reads and the chain follows: out holds the anchor
    problems,  // the journal fails its check (its problems written to errors); out holds the years read
    not_read,  // the journal could not be opened or read to its end (written to errors)
};

// Reads and checks the journal of the current folder into out, with every problem of its lines written to
// errors as the other readers of the journal write them.
anchor_outcome read_journal_anchor(text_reader& reader, text_writer& errors, journal_anchor& out);

}  // namespace ledger::report
