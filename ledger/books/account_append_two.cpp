#include "books/account_append_two.h"

#include <cstring>

namespace ledger {

bool plan_append_two(const append_point& point, std::string_view first, std::string_view second,
                     appended_two_lines& into) noexcept
{
    // The first line as if the file ended behind its text; the second behind the first's line end, with the
    // Ctrl-Z kept behind it where there was one.
    append_point first_point = point;
    first_point.keep_mark = false;
    append_point second_point = point;
    second_point.add_line_end = false;
    appended_bytes one;
    appended_bytes two;
    if (!plan_append(first_point, first, one) || !plan_append(second_point, second, two))
        return false;
    std::memcpy(into.bytes.data(), one.bytes.data(), one.length);
    std::memcpy(into.bytes.data() + one.length, two.bytes.data(), two.length);
    into.length = one.length + two.length;
    into.written_over = two.written_over;
    return true;
}

}  // namespace ledger
