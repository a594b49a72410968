/*
 * Finds the account file in the current folder whose head line carries a given number.
 * find_account_by_number walks the folder listing once, keeps the names that an account name
 * makes, and passes them to read_head_line, which reads a file's first bytes and lets
 * scan_head_of_first_bytes pick the head line out of them. A file that cannot be read ends the
 * walk, because its head might carry the number too; a folder or a file without a head line is
 * passed over.
 */
#include "books/account_lookup.h"

#include "text/line_reader.h"
#include "system/system_file.h"
#include "text/text_stream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ledger {

bool scan_account_number_word(std::string_view text, std::int32_t& number) noexcept
{
    if (text.empty())
        return false;
    std::int64_t value = 0;
    for (char c : text) {
        if (!is_digit(c))
            return false;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value is at most 2147483647 before the next step and cannot
        // overflow 64 bits however long the word is: "2147483648" stops at its tenth digit.
        if (value > INT32_MAX)
            return false;
    }
    number = static_cast<std::int32_t>(value);
    return true;
}

head_outcome scan_head_of_first_bytes(std::string_view first_bytes, bool whole_file, word& name,
                                      std::int32_t& number) noexcept
{
    // Without the mark, find gives npos and substr takes everything; a text shorter than
    // first_bytes therefore means that the mark ended it.
    std::string_view text = first_bytes.substr(0, first_bytes.find(end_of_input_mark));
    bool text_ends_here = whole_file || text.size() < first_bytes.size();
    // The pieces of the text as the bounded reads take them; a carriage return before a line feed is
    // dropped first, so that it counts to no piece.
    std::array<char, max_bounded_read> piece;
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        bool dropped = c == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
        if (!dropped)
            piece[length++] = c;
        // A last piece without a line feed counts only where the text is known to end: cut off by
        // the read size, "Kasse 18" could be the beginning of "Kasse 1800".
        bool piece_ends = c == '\n' || length == piece.size() || (at + 1 == text.size() && text_ends_here);
        if (!piece_ends || dropped)
            continue;
        std::string_view line(piece.data(), length);
        length = 0;
        if (std::all_of(line.begin(), line.end(), is_white_space))
            continue;
        number = 0;
        scan_name_and_number(line, name, number);
        return head_outcome::found;
    }
    return head_outcome::no_head_line;
}

head_outcome read_head_line(const char* file_name, word& name, std::int32_t& number) noexcept
{
    file_descriptor file = open_for_reading(file_name);
    if (file == no_file)
        return head_outcome::unreadable;
    // One read takes the first bytes of a file; a read that gives fewer than asked for before the end is
    // followed by another, so that a short read is never taken for the file's end.
    std::array<char, head_read_size> bytes;
    std::size_t taken = 0;
    read_outcome outcome = read_outcome::data;
    while (taken < bytes.size() && outcome == read_outcome::data) {
        std::size_t got = 0;
        outcome = read_some(file, bytes.data() + taken, bytes.size() - taken, got);
        taken += got;
    }
    close_file(file);
    // The last read decides, even where earlier reads gave bytes: an error after the first 100
    // bytes makes the file unreadable.
    switch (outcome) {
    case read_outcome::is_folder:
        return head_outcome::is_folder;
    case read_outcome::error:
        return head_outcome::unreadable;
    case read_outcome::data:
    case read_outcome::end:
        break;
    }
    return scan_head_of_first_bytes({bytes.data(), taken}, outcome == read_outcome::end, name, number);
}

namespace {

// The account file that a listed name is, where an account name makes exactly that name ("Kasse.hb").
bool listed_account_file(std::string_view listed, account_file_name& file) noexcept
{
    if (!has_account_file_ending(listed))
        return false;
    std::string_view stem = listed.substr(0, listed.size() - account_file_ending.size());
    // The look-up later opens the name built here, not the listed one, so a stem whose built name
    // differs in length from the listed name is refused.
    return stem.size() <= short_name_length && make_account_file_name(stem, file) &&
           std::string_view(file.c_str()).size() == listed.size();
}

// strcmp compares bytes as unsigned values, so the order does not depend on the locale, and a byte
// above 127 sorts behind the ASCII letters.
bool comes_before(const account_file_name& a, const account_file_name& b) noexcept
{
    return std::strcmp(a.c_str(), b.c_str()) < 0;
}

void note_problem(folder_problem& problem, std::string_view name) noexcept
{
    problem.why = last_system_error();
    // A name longer than the field is cut to its size; length tells how many characters count, as
    // no terminating zero is written.
    problem.length = std::min(name.size(), problem.file_name.size());
    std::copy_n(name.begin(), problem.length, problem.file_name.begin());
}

}  // namespace

number_lookup_outcome find_account_by_number(std::int32_t number, number_lookup& out) noexcept
{
    folder_listing listing;
    if (!open_folder_listing(listing)) {
        out.problem.why = last_system_error();
        return number_lookup_outcome::cannot_list;
    }
    std::size_t matches = 0;
    number_lookup_outcome outcome = number_lookup_outcome::not_found;
    std::string_view listed;
    listing_outcome next;
    while ((next = next_folder_name(listing, listed)) == listing_outcome::name) {
        account_file_name file;
        if (!listed_account_file(listed, file))
            continue;
        word head_name;
        std::int32_t head_number = 0;
        head_outcome head = read_head_line(file.c_str(), head_name, head_number);
        if (head == head_outcome::unreadable) {
            note_problem(out.problem, listed);
            outcome = number_lookup_outcome::cannot_read;
            break;
        }
        // A head line without a number gives 0, so a look-up of 0 matches such files.
        if (head != head_outcome::found || head_number != number)
            continue;
        // Of many files with the number, the two first in byte order are named, whatever the listing's order.
        if (matches == 0) {
            out.file = file;
            out.head_name = head_name;
        } else if (comes_before(file, out.file)) {
            // The old first becomes the second, and a second held before drops out: with B and C
            // held, A leaves A and B. head_name is not updated, as it counts only for a single
            // match.
            out.other_file = out.file;
            out.file = file;
        } else if (matches == 1 || comes_before(file, out.other_file)) {
            out.other_file = file;
        }
        ++matches;
    }
    // A failed listing outranks the matches so far, since a name not yet seen could carry the
    // number as well. After the break above, next is still name, so cannot_read stands.
    if (next == listing_outcome::failed) {
        out.problem.why = last_system_error();
        outcome = number_lookup_outcome::cannot_list;
    }
    close_folder_listing(listing);
    if (outcome != number_lookup_outcome::not_found)
        return outcome;
    if (matches == 1)
        return number_lookup_outcome::found;
    return matches == 0 ? number_lookup_outcome::not_found : number_lookup_outcome::ambiguous;
}

}  // namespace ledger
