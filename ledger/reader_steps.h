// Steps that the read-only programs share: a date given on the command line, and the end of a run, which
// writes out standard output and standard error.
#pragma once

#include "journal/calendar_date.h"
#include "text_stream.h"

#include <string_view>

namespace ledger {

// Reads a date argument JJJJ-MM-TT into date; a bad form or a day not in the calendar is told on errors,
// and gives false.
bool read_date_argument(text_writer& errors, std::string_view argument, calendar_date& date) noexcept;

// Closes standard output and flushes errors; gives status, or failed_status where output could not be
// written (which is told on errors).
int finish_reading_run(text_writer& output, text_writer& errors, int status, int failed_status) noexcept;

}  // namespace ledger
