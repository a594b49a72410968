// pruefen's judging of the folder's journal against the account files: every journal booking must stand in
// both of its account files (the same Nummer, amount and sides), every entry line that carries a Nummer of
// the journal must belong to that booking, and the bookings must not share a Nummer or reverse what is not
// there or was reversed already. The journal's own findings are kept while it is read and told, in line
// order, behind those of the account files.
#pragma once

#include "booking_table.h"
#include "journal/journal_check.h"
#include "journal/journal_index.h"
#include "text/text_stream.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pruefen {

class journal_match final : ledger::journal_visitor {
public:
    // Reads and checks the folder's journal (its failure to open or read goes to errors at once), keeping
    // its bookings with their accounts as indices of files, and judges them together.
    ledger::folder_journal read(ledger::text_reader& reader, const file_table& files, ledger::text_writer& errors);

    // Stores the index of every record that carries a Nummer of the journal but does not belong to its
    // booking into strays, in record order, and that booking's journal line into booking_lines.
    void match(const record_list& records, std::vector<std::uint32_t>& strays, std::vector<std::uint32_t>& booking_lines);

    // Writes the journal's findings in line order. Gives true when there was any.
    bool write_findings(ledger::text_writer& errors);

private:
    void booking(const ledger::journal_booking& booking, std::int64_t line) noexcept override;
    void problem(const ledger::journal_problem& problem, std::int64_t line) noexcept override;

    // The file of an account the journal names: one of files below files.size(), else one of those the
    // chart does not name.
    std::uint32_t file_of(std::string_view short_name);
    std::string_view name_of(std::uint32_t file) const;

    // What a reading keeps of a problem of a line (the problem's text is copied out of the line).
    struct kept_problem {
        ledger::journal_problem problem;
        std::uint32_t line = 0;
        std::string value;
    };

    // A VAT booking's tax line whose amount does not fit its key's rate, or that has no net line right in
    // front of it (tax/vat_booking.h), at its journal line.
    struct tax_finding {
        std::uint32_t line = 0;
        bool off_rate = false;  // else: without its net line
        std::int32_t nummer = 0;
        std::int64_t cents = 0;
        ledger::tax::tax_field field;
    };
    void check_tax(const ledger::journal_booking& booking, std::uint32_t line);
    void write_tax_finding(ledger::text_writer& errors, const tax_finding& f) const;

    ledger::journal_booking last_net_line_;  // the booking read last, where it is a VAT booking's net line
    bool last_is_net_line_ = false;
    std::vector<tax_finding> tax_findings_;

    const file_table* files_ = nullptr;
    std::uint32_t chart_files_ = 0;
    std::vector<kept_problem> problems_;
    std::vector<std::string> other_names_;
    std::unordered_map<std::string, std::uint32_t> other_index_;
    ledger::journal_index index_;
    std::vector<ledger::booking_finding> together_;
};

}  // namespace pruefen
