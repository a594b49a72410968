// What anchors a printed report in the books: where the folder keeps a journal, the number of its
// bookings, the last hash of its chain and the year of its bookings.
#pragma once

#include <cstdint>
#include <string>

namespace ledger::report {

struct journal_anchor {
    std::int64_t bookings = 0;
    std::string last_hash;
    int year = 0;  // the year of the journal's bookings; 0 where they do not share one
};

// Reads the journal of the current folder into out. Gives false where there is no journal: so far the kit
// reads none here, and every folder counts as one without a journal.
bool read_journal_anchor(journal_anchor& out);

}  // namespace ledger::report
