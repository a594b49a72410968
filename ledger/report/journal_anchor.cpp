/*
 * Runs the folder's journal once through the shared reader, with a visitor that gathers the span
 * of booking years and passes each line's problem to the error writer. The years come from that
 * visitor and are kept for every outcome. The count and the last hash come from the reader's
 * summary and are copied only for a sound journal.
 */
#include "journal_anchor.h"

#include "journal/journal_check.h"

namespace ledger::report {

namespace {

// Writes every problem and keeps the range of the bookings' years.
struct year_range final : journal_visitor {
    explicit year_range(text_writer& errors) : errors_(errors) {}
    void booking(const journal_booking& booking, std::int64_t) noexcept override
    {
        int year = booking.document_date.year;
        // 0 stands for no booking yet, so the first one sets the minimum whatever its year.
        if (first == 0 || year < first)
            first = year;
        if (year > last)
            last = year;
    }
    void problem(const journal_problem& problem, std::int64_t line) noexcept override
    {
        write_journal_problem(errors_, problem, line);
    }

    int first = 0;
    int last = 0;

private:
    text_writer& errors_;
};

}  // namespace

anchor_outcome read_journal_anchor(text_reader& reader, text_writer& errors, journal_anchor& out)
{
    out = {};
    year_range years(errors);
    journal_summary summary;
    folder_journal outcome = read_folder_journal(reader, years, errors, summary);
    out.first_year = years.first;
    out.last_year = years.last;
    // Bookings of 2024 and 2025 give 0 here, with 2024 and 2025 in the two fields above.
    out.year = years.first == years.last ? years.first : 0;
    switch (outcome) {
    case folder_journal::absent:
        return anchor_outcome::absent;
    case folder_journal::sound:
        out.bookings = summary.bookings;
        out.last_hash = std::string(summary.last_hash.view());
        return anchor_outcome::sound;
    case folder_journal::problems:
        return anchor_outcome::problems;
    case folder_journal::not_read:
        break;
    }
    return anchor_outcome::not_read;
}

}  // namespace ledger::report
