// Any text as a journal's booking line (the input up to its first line feed) and as a head line.
// Invariants:
//   - a line that reads has its hash field where find_hash_field finds it, holding the booking's hash;
//   - the writer takes every booking that was read and writes the very bytes of the line, with only the
//     hash field worked out anew (the chain of the line to 64 zeros), and that line reads back to the same
//     booking with the new hash;
//   - a line that does not read names a field, and a value that lies within the line;
//   - a head that reads is "Journal 1 " and the 64 digits of its anchor.
#include "fuzz_check.h"
#include "journal/journal_line.h"

#include <string>
#include <string_view>

namespace {

bool same_booking(const ledger::journal_booking& a, const ledger::journal_booking& b)
{
    return a.nummer == b.nummer && a.document_date == b.document_date && a.entered == b.entered &&
           a.beleg.view() == b.beleg.view() && a.debit.view() == b.debit.view() && a.credit.view() == b.credit.view() &&
           a.cents == b.cents && a.unit.view() == b.unit.view() && a.reverses == b.reverses &&
           a.text.view() == b.text.view();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view line = input.substr(0, input.find('\n'));

    ledger::journal_booking booking;
    ledger::journal_problem problem = ledger::read_journal_line(line, booking);
    if (problem.fault == ledger::journal_fault::none) {
        std::size_t at = 0;
        FUZZ_CHECK(ledger::find_hash_field(line, at));
        FUZZ_CHECK(line.substr(at, 64) == booking.hash.view());
        ledger::journal_booking written = booking;
        ledger::journal_line_text out;
        ledger::journal_problem refused;
        FUZZ_CHECK(ledger::write_journal_line(written, ledger::zero_hash(), out, refused) ==
                   ledger::journal_write_outcome::written);
        std::string expected(line);
        expected.replace(at, 64, written.hash.view());
        FUZZ_CHECK(out.view() == expected + "\n");
        ledger::journal_booking again;
        FUZZ_CHECK(ledger::read_journal_line(out.view().substr(0, out.length - 1), again).fault ==
                   ledger::journal_fault::none);
        FUZZ_CHECK(same_booking(again, booking) && again.hash == written.hash);
    } else {
        FUZZ_CHECK(problem.value.empty() ||
                   (problem.value.data() >= line.data() && problem.value.data() + problem.value.size() <= line.data() + line.size()));
    }

    ledger::chain_hash anchor = ledger::zero_hash();
    if (ledger::read_journal_head(line, anchor)) {
        ledger::journal_line_text head;
        ledger::write_journal_head(anchor, head);
        FUZZ_CHECK(head.view() == std::string(line) + "\n");
    }
    return 0;
}
