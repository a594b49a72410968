// The journal's check against the time it takes to read the file at all: a journal of N bookings (10^6 by
// default) is made in the work folder, then, in turn, read through in 64 KiB chunks (the read floor), read
// and checked whole (every line taken apart and its chain hash worked out again), and its last booking read
// from its end. Prints the medians; ends with 1 when the check found anything or the end gave a wrong
// Nummer or hash, never for a time.
//   journal_bench [--lines N] [--runs R] [--work FOLDER]
#include "journal/journal_index.h"
#include "journal/journal_read.h"
#include "system/system_file.h"
#include "text/text_stream.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Writes one made-up journal, then reads that same file in four ways within each run, so that slow
// changes in the machine's speed fall on all four alike. The line count and the hash that
// make_journal leaves in last are the answers the plain check and the read from the end are held
// against. Two visitors take what scan_journal hands out: one drops it, so its pass times the scan
// alone, and the other fills an index that is then judged and searched. The flag sound gathers the
// results of all runs and decides the exit status.
struct silent final : ledger::journal_visitor {
    void booking(const ledger::journal_booking&, std::int64_t) noexcept override {}
    void problem(const ledger::journal_problem&, std::int64_t) noexcept override {}
};

// Gives the hash of the last booking in last, which main later compares with what the readers
// find. Each line is chained to the one before, so the lines must be made in rising order, one
// after the other.
bool make_journal(const std::string& path, long lines, ledger::chain_hash& last)
{
    ledger::text_writer writer;
    ledger::file_descriptor file = ledger::create_or_empty(path.c_str());
    if (file == ledger::no_file)
        return false;
    ledger::start_writing(writer, file);
    ledger::journal_line_text text;
    ledger::write_journal_head(ledger::zero_hash(), text);
    ledger::write_text(writer, text.view());
    last = ledger::zero_hash();
    for (long n = 1; n <= lines; ++n) {
        ledger::journal_booking booking;
        booking.nummer = static_cast<std::int32_t>(n);
        // Month 1 to 12 and day 1 to 28, so the date exists in every month: n = 13 gives month 2,
        // day 14.
        booking.document_date = {2026, static_cast<std::uint8_t>(n % 12 + 1), static_cast<std::uint8_t>(n % 28 + 1)};
        booking.entered = {{2026, 12, 31}, static_cast<std::uint8_t>(n % 24), static_cast<std::uint8_t>(n % 60), 0};
        booking.beleg.assign("RE-" + std::to_string(n));
        booking.debit.assign("Kasse");
        // Every third booking credits Bank, the others Erloese; neither is the debit account
        // Kasse.
        booking.credit.assign(n % 3 ? "Erloese" : "Bank");
        // 1.00 to 1000.99: n = 99999 gives 100099 cents, and n = 100000 starts again at 100.
        booking.cents = 100 + n % 100000;
        booking.unit.assign("EUR");
        booking.text.assign("Auftrag Nummer " + std::to_string(n) + " Schmidt und Partner");
        ledger::journal_problem problem;
        if (ledger::write_journal_line(booking, last, text, problem) != ledger::journal_write_outcome::written)
            return false;
        // The next line is chained to this hash; without this step every line would follow on the
        // zero hash of the head.
        last = booking.hash;
        ledger::write_text(writer, text.view());
    }
    // No write is checked on the way, so the result of the close is what tells whether the journal
    // was written.
    return ledger::close_text_file(writer);
}

double milliseconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Keeps every booking as pruefen keeps them for judging them together and against the account files.
struct keeper final : ledger::journal_visitor {
    void booking(const ledger::journal_booking& booking, std::int64_t line) noexcept override
    {
        ledger::kept_booking kept;
        kept.cents = booking.cents;
        kept.nummer = booking.nummer;
        kept.reverses = booking.reverses;
        kept.line = static_cast<std::uint32_t>(line);
        // Fixed numbers whatever accounts the booking names, so no lookup of names is in the
        // measured time.
        kept.debit = 0;
        kept.credit = 1;
        index.add(kept);
    }
    void problem(const ledger::journal_problem&, std::int64_t) noexcept override {}
    ledger::journal_index index;
};

struct timings {
    std::vector<double> runs;
    void print(const char* what) const
    {
        // Sorts a copy, so runs keeps its order. The median is the element at size / 2: the fourth
        // of 7, and for an even count the upper of the middle two. There must be at least one run,
        // which main makes sure of.
        std::vector<double> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        std::printf("| %-36s | %9.2f | %9.2f | %9.2f | %4zu |\n", what, sorted[sorted.size() / 2], sorted.front(),
                    sorted.back(), sorted.size());
    }
};

}  // namespace

int main(int argc, char** argv)
{
    long lines = 1000000;
    int runs = 7;
    std::string work = ".";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--lines")
            lines = std::atol(argv[i + 1]);
        else if (option == "--runs")
            runs = std::atoi(argv[i + 1]);
        else if (option == "--work")
            work = argv[i + 1];
    }
    const std::string path = work + "/Journal";
    ledger::chain_hash last;
    // A count that is no number comes out of atol or atoi as 0 and ends here too, before any file
    // is made.
    if (lines < 1 || runs < 1 || !make_journal(path, lines, last)) {
        std::fprintf(stderr, "journal_bench: cannot make %s\n", path.c_str());
        return 1;
    }
    timings floor, check, kept, tail;
    bool sound = true;
    static ledger::text_reader reader;
    static char chunk[64 * 1024];
    for (int run = 0; run < runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        ledger::file_descriptor file = ledger::open_for_reading(path.c_str());
        std::size_t got = 0;
        while (ledger::read_some(file, chunk, sizeof chunk, got) == ledger::read_outcome::data) {
        }
        ledger::close_file(file);
        floor.runs.push_back(milliseconds_since(start));

        start = std::chrono::steady_clock::now();
        silent visitor;
        ledger::journal_summary summary;
        // No problems alone would not show that the whole journal was seen, so the count and the
        // last hash must agree as well.
        sound = sound && ledger::open_text_file(reader, path.c_str()) == ledger::open_result::opened &&
                ledger::scan_journal(reader, visitor, summary) == ledger::journal_scan::read_through &&
                summary.problems == 0 && summary.bookings == lines && summary.last_hash == last;
        ledger::close_text_file(reader);
        check.runs.push_back(milliseconds_since(start));

        // The check as pruefen makes it: every booking kept, then judged together and each found by Nummer.
        start = std::chrono::steady_clock::now();
        {
            // Lives in a block of its own, and the time is taken before the block ends, so freeing
            // the index and the findings is not counted.
            keeper keep;
            std::vector<ledger::booking_finding> findings;
            sound = sound && ledger::open_text_file(reader, path.c_str()) == ledger::open_result::opened &&
                    ledger::scan_journal(reader, keep, summary) == ledger::journal_scan::read_through;
            ledger::close_text_file(reader);
            keep.index.judge(findings);
            for (long n = 1; n <= lines; ++n)
                sound = sound && keep.index.find(static_cast<std::int32_t>(n)) != nullptr;
            sound = sound && findings.empty();
            kept.runs.push_back(milliseconds_since(start));
        }

        start = std::chrono::steady_clock::now();
        file = ledger::open_for_reading(path.c_str());
        ledger::journal_tail end;
        sound = sound && ledger::read_journal_tail(file, end) == ledger::tail_outcome::found &&
                end.last_nummer == lines && end.last_hash == last;
        ledger::close_file(file);
        // In microseconds, unlike the other three: 0.05 ms is kept as 50.
        tail.runs.push_back(milliseconds_since(start) * 1000.0);
    }
    std::printf("journal of %ld bookings\n", lines);
    std::printf("| %-36s | %9s | %9s | %9s | %4s |\n", "time", "median", "min", "max", "runs");
    std::printf("|--------------------------------------|-----------|-----------|-----------|------|\n");
    floor.print("read floor (ms)");
    check.print("whole journal checked (ms)");
    kept.print("checked, kept, judged, found (ms)");
    tail.print("last booking from the end (us)");
    std::printf("%s\n", sound ? "check: no problem, the last Nummer and hash agree"
                              : "FAILED: the check or the end did not give the journal's last booking");
    return sound ? 0 : 1;
}
