// The journal of the current folder checked, its problems told, and its last hash given.
#include "journal/journal_check.h"

#include "text/field_write.h"
#include "kit/messages.h"

namespace ledger {

namespace {

namespace text = messages;

// Lines are counted in 64 bits but told in 32: a line past INT32_MAX is told as INT32_MAX instead
// of wrapping to a wrong number.
std::int32_t line_number(std::int64_t line) { return line > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(line); }

// Passes problems on as they come and ignores the bookings. It holds errors by reference, so that
// writer has to outlive it.
struct problem_writer final : journal_visitor {
    explicit problem_writer(text_writer& errors) : errors_(errors) {}
    void booking(const journal_booking&, std::int64_t) noexcept override {}
    void problem(const journal_problem& problem, std::int64_t line) noexcept override
    {
        write_journal_problem(errors_, problem, line);
    }

private:
    text_writer& errors_;
};

}  // namespace

void write_journal_problem(text_writer& errors, const journal_problem& problem, std::int64_t line) noexcept
{
    std::int32_t at = line_number(line);
    std::string_view field = journal_field_name(problem.field);
    switch (problem.fault) {
    case journal_fault::bad_head:
        write_message(errors, text::journal_bad_head, at);
        break;
    case journal_fault::too_long:
        // One fault stands for two limits, told apart by the value: read_journal_line gives an
        // empty value where the whole line is too long, and the text itself where only the text
        // field is. Filling in a value for the first case would bring the wrong message.
        if (problem.field == journal_field::text && !problem.value.empty())
            write_message(errors, text::journal_text_too_long, at, static_cast<std::int32_t>(max_journal_text));
        else
            write_message(errors, text::journal_line_too_long, at, static_cast<std::int32_t>(max_journal_line));
        break;
    case journal_fault::missing_field:
        write_message(errors, text::journal_field_missing, at, field);
        break;
    case journal_fault::bad_field:
        write_message(errors, text::journal_field_bad, at, field, problem.value);
        break;
    case journal_fault::no_such_day:
        write_message(errors, text::journal_no_such_day, at, problem.value);
        break;
    case journal_fault::text_control:
        write_message(errors, text::journal_text_control, at);
        break;
    case journal_fault::chain_broken:
        write_message(errors, text::journal_chain_broken, at);
        break;
    case journal_fault::none:
        break;
    }
}

// Opens, scans and closes the journal. Problems of lines go to visitor and are merely counted in
// summary, so a visitor that ignores them leaves the outcome problems without any message.
folder_journal read_folder_journal(text_reader& reader, journal_visitor& visitor, text_writer& errors,
                                   journal_summary& summary) noexcept
{
    switch (open_text_file(reader, journal_file_name.data())) {
    case open_result::opened:
        break;
    case open_result::missing:
        return folder_journal::absent;
    case open_result::is_folder:
        write_message(errors, text::journal_is_folder);
        return folder_journal::not_read;
    case open_result::not_regular:  // a FIFO or a device named Journal is never waited on
    case open_result::unreadable:
        write_message(errors, text::cannot_read, journal_file_name, text::reason_other);
        return folder_journal::not_read;
    }
    journal_scan outcome = scan_journal(reader, visitor, summary);
    // Closed before the outcome is looked at, so that the three outcomes below share the one
    // close.
    close_text_file(reader);
    switch (outcome) {
    case journal_scan::read_through:
        return summary.problems > 0 ? folder_journal::problems : folder_journal::sound;
    case journal_scan::read_failed:
        // summary.lines tells how far the scan came before the read error.
        write_message(errors, text::journal_read_error, line_number(summary.lines));
        return folder_journal::not_read;
    // Leaves the switch for the message below it, which no other outcome reaches.
    case journal_scan::no_hash:
        break;
    }
    write_message(errors, text::journal_without_hash);
    return folder_journal::not_read;
}

folder_journal check_folder_journal(text_reader& reader, text_writer& errors, journal_summary& summary) noexcept
{
    problem_writer writer(errors);
    return read_folder_journal(reader, writer, errors, summary);
}

int write_journal_anchor(text_reader& reader, text_writer& output, text_writer& errors) noexcept
{
    journal_summary summary;
    int status = 0;
    switch (check_folder_journal(reader, errors, summary)) {
    case folder_journal::sound:
        write_text(output, summary.last_hash.view());
        write_text(output, "\n");
        break;
    case folder_journal::problems:
        // The check has written the problems to errors already, so the status is all that is left
        // to set.
        status = 1;
        break;
    case folder_journal::absent:
        write_message(errors, text::journal_missing);
        status = 2;
        break;
    case folder_journal::not_read:
        status = 2;
        break;
    }
    // Output is closed even where no hash was written, and a failure here turns a status of 0 or 1
    // into 2.
    if (!close_text_file(output)) {
        write_message(errors, text::write_failed, text::standard_output_name);
        status = 2;
    }
    // Flushed last, so that a message about the failed output goes out as well.
    flush_text(errors);
    return status;
}

}  // namespace ledger
