/*
 * Judges the folder's journal against the entry lines of the account files. While the journal is
 * read, each booking goes into index_ and each tax doubt or faulty line into a list of its own,
 * with account names turned into file numbers. Matching then ticks off the two sides of the
 * bookings and hands back the entry lines that fit none. Writing reads those ticks, so the calls
 * must come in the order read, match, write_findings. The file table given to read is kept by
 * pointer and must live until the findings are written.
 */
#include "journal_match.h"

#include "books/account_file.h"
#include "books/account_file_set.h"
#include "text/amount_text.h"
#include "text/field_write.h"
#include "kit/messages.h"
#include "tax/vat_booking.h"

#include <algorithm>

namespace pruefen {

namespace {

namespace text = ledger::messages;

// A line number beyond INT32_MAX stays there, so the casts to std::int32_t at the writing keep
// their value.
std::uint32_t line_of(std::int64_t line) { return line > INT32_MAX ? INT32_MAX : static_cast<std::uint32_t>(line); }

// "Kasse" shows as Kasse.hb.
std::string file_name_of(std::string_view short_name)
{
    return std::string(short_name) + std::string(ledger::account_file_ending);
}

}  // namespace

void journal_match::booking(const ledger::journal_booking& booking, std::int64_t line) noexcept
{
    ledger::kept_booking kept;
    kept.cents = booking.cents;
    kept.nummer = booking.nummer;
    kept.reverses = booking.reverses;
    kept.line = line_of(line);
    // Both accounts are kept as file numbers, which match can compare directly with a record's
    // file and konto_file.
    kept.debit = file_of(booking.debit.view());
    kept.credit = file_of(booking.credit.view());
    index_.add(kept);
    check_tax(booking, kept.line);
}

void journal_match::problem(const ledger::journal_problem& problem, std::int64_t line) noexcept
{
    problems_.push_back({problem, line_of(line), std::string(problem.value)});
    // A faulty line parts a net line from a tax line behind it, which is then told as standing
    // alone.
    last_is_net_line_ = false;
}

// A tax line must fit its rate and follow its net line directly; a net line is kept for the line behind it.
void journal_match::check_tax(const ledger::journal_booking& booking, std::uint32_t line)
{
    const ledger::tax::tax_field& field = booking.tax;
    // Taken before the next statement overwrites it: the flag still speaks of the line before this
    // one.
    bool after_net_line = last_is_net_line_;
    last_is_net_line_ = field.kind != ledger::tax::tax_kind::none && !field.on_tax_line;
    // An older net line may stay in last_net_line_; it is looked at only when after_net_line says
    // that it stood directly in front.
    if (last_is_net_line_)
        last_net_line_ = booking;
    if (field.kind == ledger::tax::tax_kind::none || !field.on_tax_line)
        return;
    // The two checks are independent, so one tax line can give two findings, the one about the
    // rate first.
    if (!ledger::tax::tax_fits_rate(field, booking.cents))
        tax_findings_.push_back({line, true, booking.nummer, booking.cents, field});
    if (!after_net_line || !ledger::tax::is_tax_line_of(last_net_line_, booking))
        tax_findings_.push_back({line, false, booking.nummer, booking.cents, field});
}

void journal_match::write_tax_finding(ledger::text_writer& errors, const tax_finding& f) const
{
    // The key is shown as a net line would carry it, on a copy without the tax line's mark and net
    // amount; the net amount is shown separately.
    ledger::tax::tax_field key = f.field;
    key.on_tax_line = false;
    key.net_cents = 0;
    char key_text[ledger::tax::max_tax_field_length];
    std::string_view shown_key(key_text, ledger::tax::write_tax_field(key, key_text, sizeof key_text));
    char net[ledger::cents_text_capacity];
    std::string_view shown_net(net, ledger::write_cents(f.field.net_cents, net));
    auto line = static_cast<std::int32_t>(f.line);
    if (f.off_rate) {
        char amount[ledger::cents_text_capacity];
        char expected[ledger::cents_text_capacity];
        ledger::write_formatted(errors, text::journal_tax_off_rate, line,
                                std::string_view(amount, ledger::write_cents(f.cents, amount)), shown_key, shown_net,
                                std::string_view(expected, ledger::write_cents(
                                                               ledger::tax::tax_of_net(f.field.net_cents, f.field.rate),
                                                               expected)));
    } else {
        // The text gets the Nummer just before the tax line's own: 71 for a tax line with Nummer
        // 72.
        ledger::write_formatted(errors, text::journal_tax_line_alone, line, shown_key, f.nummer - 1, shown_net);
    }
}

std::uint32_t journal_match::file_of(std::string_view short_name)
{
    std::uint32_t file = files_->find(ledger::account_file_key(short_name));
    if (file != none)
        return file;
    // Names outside the chart are numbered on from chart_files_ in the order they first appear:
    // with 40 chart files the first gets 40, the next 41. A repeated name keeps its number. The
    // number is also the name's place in other_names_, so each new index entry must be followed by
    // its push there.
    auto [at, added] = other_index_.try_emplace(std::string(short_name),
                                                chart_files_ + static_cast<std::uint32_t>(other_names_.size()));
    if (added)
        other_names_.emplace_back(short_name);
    return at->second;
}

std::string_view journal_match::name_of(std::uint32_t file) const
{
    // The way back from file_of: with 40 chart files, number 41 is other_names_[1].
    return file < chart_files_ ? files_->short_name(file) : std::string_view(other_names_[file - chart_files_]);
}

ledger::folder_journal journal_match::read(ledger::text_reader& reader, const file_table& files, ledger::text_writer& errors)
{
    // Both must be set before the reading starts, as the booking callback already calls file_of.
    files_ = &files;
    chart_files_ = static_cast<std::uint32_t>(files.size());
    ledger::journal_summary summary;
    ledger::folder_journal outcome = ledger::read_folder_journal(reader, *this, errors, summary);
    // Judged once the reading is over, whatever its outcome, since a booking may clash with one
    // far behind it.
    index_.judge(together_);
    return outcome;
}

void journal_match::match(const record_list& records, std::vector<std::uint32_t>& strays,
                          std::vector<std::uint32_t>& booking_lines)
{
    for (std::uint32_t i = 0; i < records.size(); ++i) {
        const entry_record& r = records[i];
        // A record with Nummer 0 takes no part: it is no stray and takes no side of a booking.
        if (r.nummer == 0)
            continue;
        ledger::kept_booking* first = index_.find(r.nummer);
        if (first == nullptr)
            continue;
        std::int64_t cents = 0;
        bool debit = r.side == ledger::entry_side::debit;
        // An amount that cannot be given in cents fits no booking, so its line ends up among the
        // strays.
        bool cents_read = ledger::amount_in_cents(r.amount, cents);
        // Of several bookings of the Nummer (a finding of the journal), the first that the line fits takes it.
        bool belongs = false;
        for (ledger::kept_booking* booking = first; booking != nullptr && !belongs;
             booking = index_.next_of_nummer(*booking)) {
            // Each side of a booking can be taken once. A second identical entry line finds the
            // flag set and is a stray, unless another booking of the same Nummer still has that
            // side free.
            bool& found = debit ? booking->debit_found : booking->credit_found;
            // The entry line must name the opposite account: for a booking with debit file 3 and
            // credit file 7, the debit line stands in 3 and names 7, the credit line stands in 7
            // and names 3.
            belongs = cents_read && cents == booking->cents && !found &&
                      r.file == (debit ? booking->debit : booking->credit) &&
                      r.konto_file == (debit ? booking->credit : booking->debit);
            if (belongs)
                found = true;
        }
        if (!belongs) {
            // The two vectors grow together, so equal positions belong together. Where bookings
            // share the Nummer, the line of the first is given.
            strays.push_back(i);
            booking_lines.push_back(first->line);
        }
    }
}

bool journal_match::write_findings(ledger::text_writer& errors)
{
    // The findings of the bookings taken together, then those of their account lines, each at its line.
    const std::vector<ledger::booking_finding>& together = together_;
    std::vector<const ledger::kept_booking*> missing;
    // A booking is listed once even if both sides are missing. The merge below relies on each of
    // its four lists being in ascending line order.
    for (const ledger::kept_booking& booking : index_.bookings())
        if (!booking.debit_found || !booking.credit_found)
            missing.push_back(&booking);
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t m = 0;
    std::size_t x = 0;  // the tax findings, behind the others of their line
    bool any = !problems_.empty() || !together.empty() || !missing.empty() || !tax_findings_.empty();
    constexpr std::uint32_t end = UINT32_MAX;
    while (true) {
        // A list that is used up reports end, which lies above INT32_MAX, where line_of stops, so
        // it loses against every list with findings left.
        std::uint32_t at_p = p < problems_.size() ? problems_[p].line : end;
        std::uint32_t at_t = t < together.size() ? together[t].line : end;
        std::uint32_t at_m = m < missing.size() ? missing[m]->line : end;
        std::uint32_t at_x = x < tax_findings_.size() ? tax_findings_[x].line : end;
        std::uint32_t at = std::min({at_p, at_t, at_m, at_x});
        if (at == end)
            break;
        if (at_x == at && at_p != at && at_t != at && at_m != at) {
            write_tax_finding(errors, tax_findings_[x++]);
        } else if (at_p == at) {
            kept_problem& kept = problems_[p++];
            // Pointed at the copy only now: problems_ may have moved its elements while growing,
            // and the bytes of a short string move with it.
            kept.problem.value = kept.value;
            ledger::write_journal_problem(errors, kept.problem, kept.line);
        } else if (at_t == at) {
            const ledger::booking_finding& f = together[t++];
            auto line = static_cast<std::int32_t>(f.line);
            auto other = static_cast<std::int32_t>(f.other_line);
            switch (f.fault) {
            case ledger::booking_fault::nummer_twice:
                ledger::write_formatted(errors, text::journal_nummer_twice, line, f.nummer, other);
                break;
            case ledger::booking_fault::reverses_nothing:
                ledger::write_formatted(errors, text::journal_reverses_nothing, line, f.nummer);
                break;
            case ledger::booking_fault::reversed_twice:
                ledger::write_formatted(errors, text::journal_reversed_twice, line, f.nummer, other);
                break;
            }
        } else {
            const ledger::kept_booking& b = *missing[m++];
            char amount[ledger::cents_text_capacity];
            std::string_view shown(amount, ledger::write_cents(b.cents, amount));
            // Gives one finding for each side not found, debit first, so a booking missing from
            // both files gives two.
            for (int side = 0; side < 2; ++side) {
                bool debit = side == 0;
                if (debit ? b.debit_found : b.credit_found)
                    continue;
                std::string file = file_name_of(name_of(debit ? b.debit : b.credit));
                ledger::write_formatted(errors, text::journal_booking_not_in_file, static_cast<std::int32_t>(b.line),
                                        b.nummer, std::string_view(file),
                                        debit ? ledger::debit_title : ledger::credit_title, shown,
                                        name_of(debit ? b.credit : b.debit), b.nummer);
            }
        }
    }
    return any;
}

}  // namespace pruefen
