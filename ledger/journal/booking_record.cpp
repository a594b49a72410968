#include "booking_record.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace ledger::journal {

namespace {

constexpr std::string_view line_end = "\r\n";
constexpr std::string_view head_word = "Buchung ";
constexpr std::string_view end_line = "Ende\r\n\x1a";
constexpr char hex_digits[] = "0123456789ABCDEF";

// The record as it is written or read: one static buffer, since a run books once.
struct record_text {
    std::array<char, max_record_size + 1> bytes;
    std::size_t length = 0;
    bool too_long = false;

    void add(std::string_view text) noexcept
    {
        if (text.size() > max_record_size - length) {
            too_long = true;
            return;
        }
        std::memcpy(bytes.data() + length, text.data(), text.size());
        length += text.size();
    }
    void add_number(std::uint64_t value) noexcept
    {
        std::array<char, 24> digits;
        auto done = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        add({digits.data(), static_cast<std::size_t>(done.ptr - digits.data())});
    }
    void add_hex(std::string_view raw) noexcept
    {
        if (raw.empty()) {
            add("-");
            return;
        }
        for (char c : raw) {
            auto byte = static_cast<unsigned char>(c);
            const char pair[2] = {hex_digits[byte >> 4], hex_digits[byte & 0xf]};
            add({pair, 2});
        }
    }
    std::string_view view() const noexcept { return {bytes.data(), length}; }
};

record_text record;

// The two byte strings of one file line, decoded.
std::array<char, max_changed_bytes> old_decoded;
std::array<char, max_changed_bytes> new_decoded;
// The bytes found behind a file's old text: at most the longer of the two strings and one more.
std::array<char, max_changed_bytes + 2> found_bytes;

bool remove_record_keeping_errno() noexcept
{
    int error = errno;
    bool removed = remove_file(record_file_name);
    errno = error;
    return removed;
}

// Takes the next field up to a blank (or up to the end of the text).
std::string_view next_field(std::string_view& text) noexcept
{
    std::size_t blank = text.find(' ');
    std::string_view field = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    return field;
}

template <class Number>
bool read_number(std::string_view field, Number& value) noexcept
{
    if (field.empty())
        return false;
    auto done = std::from_chars(field.data(), field.data() + field.size(), value);
    return done.ec == std::errc{} && done.ptr == field.data() + field.size();
}

int hex_value(char c) noexcept
{
    const char* at = std::strchr(hex_digits, c);
    return c != '\0' && at != nullptr ? static_cast<int>(at - hex_digits) : -1;
}

bool read_hex(std::string_view field, std::array<char, max_changed_bytes>& into, std::string_view& raw) noexcept
{
    if (field == "-") {
        raw = {};
        return true;
    }
    if (field.empty() || field.size() % 2 != 0 || field.size() / 2 > into.size())
        return false;
    for (std::size_t i = 0; i < field.size(); i += 2) {
        int high = hex_value(field[i]);
        int low = hex_value(field[i + 1]);
        if (high < 0 || low < 0)
            return false;
        into[i / 2] = static_cast<char>(high * 16 + low);
    }
    raw = {into.data(), field.size() / 2};
    return true;
}

// A record names only files of its own folder, as a booking writes them: never a path to a file
// elsewhere, which a record that a booking did not write could otherwise have cut.
bool names_a_file_here(std::string_view name) noexcept
{
    return !name.empty() && name.size() <= max_record_name && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// One file line of a record, taken apart; false where it is not one.
bool read_file_line(std::string_view line, file_change& change, std::string_view& name) noexcept
{
    if (!read_number(next_field(line), change.old_length) || !read_number(next_field(line), change.offset) ||
        change.offset > change.old_length || !read_hex(next_field(line), old_decoded, change.old_bytes) ||
        change.old_bytes.size() != change.old_length - change.offset ||
        !read_hex(next_field(line), new_decoded, change.new_bytes) || !names_a_file_here(line))
        return false;
    name = line;
    return true;
}

// Reads the record into record.bytes. Gives false with errno where it could not be read; present false
// where there is none.
bool read_record(bool& present) noexcept
{
    record.length = 0;
    present = false;
    file_descriptor file = open_for_reading(record_file_name);
    if (file == no_file)
        return errno == ENOENT || errno == ENOTDIR;
    present = true;
    for (;;) {
        std::size_t got = 0;
        read_outcome outcome =
            read_some(file, record.bytes.data() + record.length, record.bytes.size() - record.length, got);
        if (outcome == read_outcome::end || (outcome == read_outcome::data && record.length + got == record.bytes.size())) {
            record.length += got;
            break;
        }
        if (outcome != read_outcome::data) {
            int error = errno;
            close_file(file);
            errno = error;
            return false;
        }
        record.length += got;
    }
    close_file(file);
    return true;
}

// Reads what stands behind a file's old text, from offset on (and the byte in front of it, which must be
// there), up to one byte more than capacity. Gives false with errno where it cannot be read; shorter
// where the file ends before offset.
bool read_behind(file_descriptor file, std::uint64_t offset, std::size_t capacity, std::string_view& found,
                 bool& shorter) noexcept
{
    std::uint64_t from = offset > 0 ? offset - 1 : 0;
    std::size_t wanted = capacity + 1 + (offset > 0 ? 1 : 0);
    std::size_t have = 0;
    if (!seek_to(file, from))
        return false;
    while (have < wanted) {
        std::size_t got = 0;
        read_outcome outcome = read_some(file, found_bytes.data() + have, wanted - have, got);
        if (outcome == read_outcome::end)
            break;
        if (outcome != read_outcome::data)
            return false;
        have += got;
    }
    shorter = offset > 0 && have == 0;
    std::size_t skip = offset > 0 && have > 0 ? 1 : 0;
    found = {found_bytes.data() + skip, have - skip};
    return true;
}

file_recovery recover_file(const file_change& change) noexcept
{
    file_descriptor file = no_file;
    switch (open_for_update(change.name, file)) {
    case update_outcome::opened:
        break;
    case update_outcome::missing:
    case update_outcome::is_folder:
        return file_recovery::missing;
    case update_outcome::failed:
        return file_recovery::failed;
    }
    file_recovery outcome = file_recovery::failed;
    std::string_view found;
    bool shorter = false;
    std::size_t capacity = std::max(change.old_bytes.size(), change.new_bytes.size());
    if (lock_file(file) && read_behind(file, change.offset, capacity, found, shorter)) {
        if (shorter || found.size() > capacity)
            outcome = file_recovery::changed_since;
        else if (found == change.old_bytes)
            outcome = file_recovery::unchanged;
        else if (change.new_bytes.substr(0, found.size()) != found)
            outcome = file_recovery::changed_since;
        else {
            file_change open_change = change;
            open_change.file = file;
            outcome = take_back_change(open_change) ? file_recovery::cut_back : file_recovery::failed;
        }
    }
    int error = errno;
    close_file(file);
    errno = error;
    return outcome;
}

}  // namespace

bool begin_booking(std::int32_t nummer, const file_change* changes, std::size_t count) noexcept
{
    record.length = 0;
    record.too_long = false;
    record.add(head_word);
    record.add_number(static_cast<std::uint64_t>(nummer));
    record.add(" ");
    record.add_number(count);
    record.add(line_end);
    for (std::size_t i = 0; i < count; ++i) {
        const file_change& change = changes[i];
        record.add_number(change.old_length);
        record.add(" ");
        record.add_number(change.offset);
        record.add(" ");
        record.add_hex(change.old_bytes);
        record.add(" ");
        record.add_hex(change.new_bytes);
        record.add(" ");
        record.add(change.name);
        record.add(line_end);
        if (change.old_bytes.size() > max_changed_bytes || change.new_bytes.size() > max_changed_bytes)
            record.too_long = true;
    }
    record.add(end_line);
    if (record.too_long || count > max_record_files) {
        errno = EFBIG;
        return false;
    }
    file_descriptor file = no_file;
    switch (create_new(record_file_name, file)) {
    case create_outcome::created:
        break;
    case create_outcome::name_taken:
        errno = EEXIST;
        return false;
    case create_outcome::failed:
        return false;
    }
    bool written = write_all(file, record.bytes.data(), record.length) && sync_to_disk(file);
    int error = errno;
    bool closed = close_file(file);
    errno = error;
    if (written && closed && flush_folder_names_to_disk("."))
        return true;
    remove_record_keeping_errno();
    return false;
}

bool apply_change(const file_change& change) noexcept
{
    return seek_to(change.file, change.offset) &&
           write_all(change.file, change.new_bytes.data(), change.new_bytes.size()) && sync_to_disk(change.file);
}

bool take_back_change(const file_change& change) noexcept
{
    // Cut at the offset first: a file cut there and not yet given its old bytes back still reads as the
    // first of the new bytes (none), and is put back again by the next recovery.
    return cut_to_length(change.file, change.offset) && seek_to(change.file, change.offset) &&
           write_all(change.file, change.old_bytes.data(), change.old_bytes.size()) && sync_to_disk(change.file);
}

bool finish_booking() noexcept
{
    if (!remove_file(record_file_name) && errno != ENOENT)
        return false;
    return flush_folder_names_to_disk(".");
}

bool booking_record_left() noexcept { return name_exists(record_file_name); }

recovery_outcome recover_booking(recovery& result) noexcept
{
    result.count = 0;
    result.nummer = 0;
    bool present = false;
    if (!read_record(present)) {
        result.why = last_system_error();
        return recovery_outcome::record_unreadable;
    }
    if (!present)
        return recovery_outcome::nothing;

    std::string_view text = record.view();
    bool whole = text.size() <= max_record_size && text.substr(0, head_word.size()) == head_word &&
                 text.size() >= end_line.size() && text.substr(text.size() - end_line.size()) == end_line;
    std::size_t count = 0;
    if (whole) {
        std::size_t head_end = text.find(line_end);
        std::string_view head = text.substr(head_word.size(), head_end - head_word.size());
        whole = read_number(next_field(head), result.nummer) && read_number(head, count) && count <= max_record_files;
        text.remove_prefix(head_end + line_end.size());
        text.remove_suffix(end_line.size());
    }
    // Every file line must read before any file is touched; the bytes are decoded again file by file.
    for (std::size_t i = 0; whole && i < count; ++i) {
        std::size_t end = text.find(line_end);
        file_change change;
        std::string_view name;
        whole = end != std::string_view::npos && read_file_line(text.substr(0, end), change, name);
        if (whole) {
            file_recovered& file = result.files[i];
            std::memcpy(file.name.data(), name.data(), name.size());
            file.name[name.size()] = '\0';
            text.remove_prefix(end + line_end.size());
        }
    }
    if (!whole || !text.empty()) {
        // Written in part, it was never followed by a change of any file.
        if (!finish_booking()) {
            result.why = last_system_error();
            return recovery_outcome::record_not_removed;
        }
        return recovery_outcome::incomplete;
    }

    result.count = count;
    bool all_back = true;
    std::string_view lines = record.view().substr(record.view().find(line_end) + line_end.size());
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t end = lines.find(line_end);
        file_change change;
        std::string_view name;
        read_file_line(lines.substr(0, end), change, name);
        lines.remove_prefix(end + line_end.size());
        file_recovered& file = result.files[i];
        change.name = file.c_str();
        file.outcome = recover_file(change);
        file.why = file.outcome == file_recovery::failed ? last_system_error() : system_error::none;
        all_back = all_back && file.outcome != file_recovery::failed;
    }
    if (!all_back)
        return recovery_outcome::file_not_put_back;
    if (!finish_booking()) {
        result.why = last_system_error();
        return recovery_outcome::record_not_removed;
    }
    return recovery_outcome::taken_back;
}

}  // namespace ledger::journal
