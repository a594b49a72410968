// Steps that the read-only programs share: their options, a date given on the command line, and the end of
// a run, which writes out standard output and standard error.
#pragma once

#include "journal/calendar_date.h"
#include "journal/journal_check.h"
#include "text/text_stream.h"

#include <span>
#include <string_view>

namespace ledger {

// One option of a reading program: a switch ("--csv"), or one that takes a value ("--von 2025-01-01" or
// "--von=2025-01-01"); given once it has been read.
struct reading_option {
    std::string_view name;
    bool takes_value = true;
    bool given = false;
};

// What the program makes of the value of one option; false stops the reading (the program has told why).
class option_value_reader {
public:
    virtual bool read(std::string_view option, std::string_view value) noexcept = 0;

protected:
    ~option_value_reader() = default;
};

enum class options_outcome {
    read,
    call_refused,   // told on errors; the program adds its call line
    value_refused,  // the value reader gave false
};

// Reads argv[1] to argv[argc - 1], options only, each once, in their order: a switch with "=" or a word that
// names no option is an unknown option where it begins with '-', else an unexpected argument; an option met
// again is told as given twice; the value of an option stands behind its "=", or else is the next word (one
// that begins with "--" only where dashed_values). Each value goes to values as soon as it is read.
options_outcome read_reading_options(text_writer& errors, int argc, const char* const* argv,
                                     std::span<reading_option> options, bool dashed_values,
                                     option_value_reader& values) noexcept;

// Reads a date argument JJJJ-MM-TT into date; a bad form or a day not in the calendar is told on errors,
// and gives false.
bool read_date_argument(text_writer& errors, std::string_view argument, calendar_date& date) noexcept;

// Reads the journal of the current folder through visitor; gives 0 for a sound journal, problems_status
// where it fails its check, and failed_status where it is missing (which is told on errors) or unread.
int read_journal_of_folder(text_reader& reader, journal_visitor& visitor, text_writer& errors,
                           int problems_status, int failed_status) noexcept;

// Closes standard output and flushes errors; gives status, or failed_status where output could not be
// written (which is told on errors).
int finish_reading_run(text_writer& output, text_writer& errors, int status, int failed_status) noexcept;

}  // namespace ledger
