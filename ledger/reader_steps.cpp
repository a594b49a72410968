/*
 * Turns the outcome of a date check into a message, and settles a run's exit status by whether its
 * output could be written.
 */
#include "reader_steps.h"

#include "field_write.h"
#include "messages.h"

namespace ledger {

bool read_date_argument(text_writer& errors, std::string_view argument, calendar_date& date) noexcept
{
    switch (check_date_text(argument, date)) {
    case date_check::valid:
        return true;
    case date_check::no_such_day:
        write_message(errors, messages::date_no_such_day, argument);
        return false;
    case date_check::bad_form:
        break;
    }
    write_message(errors, messages::date_bad_form, argument);
    return false;
}

int finish_reading_run(text_writer& output, text_writer& errors, int status, int failed_status) noexcept
{
    // output is closed before errors is flushed, so that the message about a failed close still
    // goes out; failed_status then replaces whatever status came in.
    if (!close_text_file(output)) {
        write_message(errors, messages::write_failed, messages::standard_output_name);
        status = failed_status;
    }
    flush_text(errors);
    return status;
}

}  // namespace ledger
