// The functions of the platform layer that are the same on every platform, built on the hook points and
// on what each platform does its own way (system_file_platform.h); the platform's own parts are in
// system_file_posix.cpp and system_file_windows.cpp.

#include "system/system_file.h"

#include "system/system_file_platform.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>

namespace ledger {

using namespace platform;

bool keep_only_regular(file_descriptor file) noexcept
{
    std::uint64_t length = 0;
    return keep_only_regular(file, length);
}

// Takes over the descriptor: on false it is already closed and errno holds the reason, so the
// caller must not close it again. length is written only on success.
bool keep_only_regular(file_descriptor file, std::uint64_t& length) noexcept
{
    file_kind kind = file_kind::other;
    unsigned long long size = 0;
    int known = retrying([&] { return system_kind_of_file(file, kind, size); });
    if (known == 0 && kind == file_kind::regular) {
        length = size;
        return true;
    }
    // The reason is picked before system_close, which may set errno itself. A failed check keeps
    // its own errno, a folder gives EISDIR, anything else not_regular_error.
    int error = known != 0 ? errno : kind == file_kind::folder ? EISDIR : not_regular_error;
    system_close(file);
    errno = error;
    return false;
}

file_descriptor open_for_reading(const char* name) noexcept
{
    std::uint64_t length = 0;
    return open_for_reading(name, length);
}

file_descriptor open_for_reading(const char* name, std::uint64_t& length) noexcept
{
    // Without no_wait_flag the open of a FIFO could block until a writer came, before
    // keep_only_regular had a chance to turn it away.
    int file = open_retrying(name, O_RDONLY | no_wait_flag);
    return file < 0 || !keep_only_regular(file, length) ? no_file : file;
}

file_descriptor create_or_empty(const char* name) noexcept
{
    // An existing file loses its contents at this open, before a new byte is written; whoever must
    // keep the old text until the new one is complete uses start_replacing instead.
    int file = open_retrying(name, O_WRONLY | O_CREAT | O_TRUNC);
    return file < 0 ? no_file : file;
}

create_outcome create_new(const char* name, file_descriptor& file) noexcept
{
    // O_CREAT with O_EXCL makes the test for the name and the creation one step, so no other
    // process can take the name in between. file is set only when the file was created.
    int created = open_retrying(name, O_WRONLY | O_CREAT | O_EXCL | no_follow_flag);
    if (created >= 0) {
        file = created;
        return create_outcome::created;
    }
    return name_is_taken(errno, name) ? create_outcome::name_taken : create_outcome::failed;
}

// One read, which may give fewer bytes than capacity without being at the end; only a count of 0
// means the end. A capacity of 0 would therefore look like the end as well.
read_outcome read_some(file_descriptor file, char* into, std::size_t capacity, std::size_t& got) noexcept
{
    got = 0;
    long count = retrying([&] { return system_read(file, into, capacity); });
    if (count > 0) {
        got = static_cast<std::size_t>(count);
        return read_outcome::data;
    }
    if (count == 0)
        return read_outcome::end;
    return errno == EISDIR ? read_outcome::is_folder : read_outcome::error;
}

bool write_all(file_descriptor file, const char* bytes, std::size_t size) noexcept
{
    // A write may take only part of the bytes: of 10, a first call that takes 4 leaves bytes 4
    // further on and size at 6. A count of 0 is a failure, or the loop could turn forever. After
    // false, some of the bytes may already be written.
    while (size > 0) {
        long count = retrying([&] { return system_write(file, bytes, size); });
        if (count <= 0)
            return false;
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

bool close_file(file_descriptor file) noexcept
{
    // An interrupted close has released the descriptor all the same (Linux does so at once), and every
    // byte was handed over by a write that succeeded: it is no failure, and a second close could close a
    // file that has taken the number since.
    return system_close(file) == 0 || errno == EINTR;
}

bool remove_file(const char* name) noexcept
{
    return retrying([&] { return system_remove(name); }) == 0;
}

void* allocate_large_block(std::size_t size) noexcept
{
    // The rounding below adds large_block_alignment - 1, which would wrap round for a size near
    // the top of the range and give far too small a block. A size of 1 becomes one alignment, one
    // byte more than an alignment becomes two, and 0 stays 0 until it is raised to one.
    if (size > ~std::size_t{0} - large_block_alignment)
        return nullptr;
    // Whole large pages, at least one (an empty table too).
    std::size_t whole = (size + large_block_alignment - 1) / large_block_alignment * large_block_alignment;
    if (whole == 0)
        whole = large_block_alignment;
    return allocate_aligned(whole);
}

name_kind kind_of_name(const char* name) noexcept { return system_kind_of_name(name); }

// Changing an account file in place. Each raw call of the system goes through one small wrapper here.

namespace {

bool is_dot_or_dot_dot(std::string_view name) { return name == "." || name == ".."; }

}  // namespace

// Reads errno as the last call left it, so ask directly after the failure, before any clean-up
// that could change it. A full disk and a used-up quota give the same answer.
system_error last_system_error() noexcept
{
    switch (errno) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return system_error::no_space;
    case EACCES:
    case EPERM:
        return system_error::no_permission;
    case EROFS:
        return system_error::read_only;
    case EIO:
        return system_error::input_output;
    case EFBIG:
        return system_error::too_large;
    case 0:
        return system_error::none;
    default:
        return system_error::other;
    }
}

namespace {

// Opens without creating and sorts the failures. file is set only for opened; in the other cases
// no descriptor is left open, as keep_only_regular closes what it rejects. A FIFO or a device is
// reported as is_folder too, and a path that runs through something other than a folder (ENOTDIR)
// counts as missing.
update_outcome open_existing(const char* name, int flags, file_descriptor& file)
{
    int opened = open_retrying(name, flags | no_wait_flag);
    if (opened >= 0 && keep_only_regular(opened)) {
        file = opened;
        return update_outcome::opened;
    }
    int error = errno;
    if (opened >= 0 && error == not_regular_error)
        return update_outcome::is_folder;
    if (refused_as_folder(error, name))
        return update_outcome::is_folder;
    if (error == ENOENT || error == ENOTDIR)
        return update_outcome::missing;
    if (error == EISDIR)
        return update_outcome::is_folder;
    // refused_as_folder may have changed errno; the caller of a failed open still needs the first
    // reason, for last_system_error.
    errno = error;
    return update_outcome::failed;
}

}  // namespace

update_outcome open_for_update(const char* name, file_descriptor& file) noexcept
{
    return open_existing(name, O_RDWR, file);
}

update_outcome open_not_following(const char* name, bool for_update, file_descriptor& file) noexcept
{
    return open_existing(name, (for_update ? O_RDWR : O_RDONLY) | no_follow_flag, file);
}

bool seek_to(file_descriptor file, std::uint64_t offset) noexcept
{
    // Success gives the new offset, not 0, hence the test for >= 0 where the neighbouring calls
    // compare with 0.
    return retrying([&] { return system_seek(file, offset); }) >= 0;
}

bool file_length(file_descriptor file, std::uint64_t& length) noexcept
{
    unsigned long long size = 0;
    if (retrying([&] { return system_length(file, size); }) != 0)
        return false;
    length = size;
    return true;
}

bool sync_to_disk(file_descriptor file) noexcept
{
    return retrying([&] { return system_sync(file); }) == 0;
}

bool sync_data_to_disk(file_descriptor file) noexcept
{
    return retrying([&] { return system_sync_data(file); }) == 0;
}

bool sync_all_to_disk(const file_descriptor* files, std::size_t count) noexcept
{
#ifdef __linux__
    // A single call writes out the whole file system that the first file lies on. The other files
    // are covered only if they lie on that same file system.
    return count == 0 || retrying([&] { return system_sync_file_system(files[0]); }) == 0;
#else
    bool all = true;
    // sync_to_disk stands before && all, so a file is still synced after an earlier one has
    // failed; the other way round, the first failure would skip the rest.
    for (std::size_t i = 0; i < count; ++i)
        all = sync_to_disk(files[i]) && all;
    return all;
#endif
}

bool cut_to_length(file_descriptor file, std::uint64_t length) noexcept
{
    return retrying([&] { return system_truncate(file, length); }) == 0;
}

namespace {

enum class identities { known, first_unknown, second_unknown };

// Stops at the first file whose identity cannot be had, so when both would fail the answer is
// first_unknown and the second is not asked.
identities identities_of(file_descriptor first, file_descriptor second, file_key& one, file_key& other)
{
    if (!identity_of(first, one))
        return identities::first_unknown;
    if (!identity_of(second, other))
        return identities::second_unknown;
    return identities::known;
}

}  // namespace

sameness same_open_file(file_descriptor first, file_descriptor second) noexcept
{
    file_key one{}, other{};
    switch (identities_of(first, second, one, other)) {
    case identities::first_unknown:
        return sameness::first_unknown;
    case identities::second_unknown:
        return sameness::second_unknown;
    case identities::known:
        break;
    }
    return one == other ? sameness::same : sameness::different;
}

file_order order_of_files(file_descriptor first, file_descriptor second) noexcept
{
    file_key one{}, other{};
    switch (identities_of(first, second, one, other)) {
    case identities::first_unknown:
        return file_order::first_unknown;
    case identities::second_unknown:
        return file_order::second_unknown;
    case identities::known:
        break;
    }
    // The order comes from the files' keys, not from the arguments: swapping two different files
    // swaps the answer too, so every caller arrives at one order. Equal keys give second_before;
    // same_open_file tells that case apart.
    return one < other ? file_order::first_before : file_order::second_before;
}

namespace {

std::string_view kept_name(const folder_listing& listing) { return listing.name.data(); }

}  // namespace

bool platform::keep_name(folder_listing& listing, std::string_view name)
{
    // One place is kept for the terminating zero, so the longest name that fits is one shorter
    // than the array. A longer name is refused whole, and the listing keeps what it had.
    if (name.size() >= listing.name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        listing.name[i] = name[i];
    listing.name[name.size()] = '\0';
    return true;
}

// A name goes through the listing itself: next_entry leaves it pending, and the next turn of the
// loop hands it out unless it is "." or "..". The view given points into listing.name, so it holds
// only until the next name is kept there.
listing_outcome next_folder_name(folder_listing& listing, std::string_view& name) noexcept
{
    for (;;) {
        if (listing.pending) {
            listing.pending = false;
            if (!is_dot_or_dot_dot(kept_name(listing))) {
                name = kept_name(listing);
                return listing_outcome::name;
            }
        }
        // Tested after the pending name, so a name already read is still given when the handle is
        // -1.
        if (listing.handle == -1)
            return listing_outcome::end;
        listing_outcome entry = next_entry(listing);
        if (entry != listing_outcome::name)
            return entry;
    }
}

void unlock_folder(folder_lock& lock) noexcept
{
    // The handle is set to -1 below, so a second call does nothing and cannot release a handle
    // that has been given out anew.
    if (lock.handle == -1)
        return;
    let_go_of_folder(lock.handle);
    lock.handle = -1;
}

void close_folder_listing(folder_listing& listing) noexcept
{
    if (listing.handle == -1)
        return;
    end_listing(listing.handle);
    listing.handle = -1;
}

bool platform::flush_to_disk(int file)
{
    return retrying([&] { return system_flush(file); }) == 0;
}

bool is_claimed(const char* name) noexcept
{
    int file = open_retrying(name, O_RDONLY | no_wait_flag | no_follow_flag);
    if (file < 0)
        return false;
    // The only test is to try for the claim, so for a moment this call holds it itself when nobody
    // else does. A file that cannot be opened, a missing one for example, counts as not claimed.
    bool held = !claim_file(file);
    system_close(file);  // lets go of the claim, where it was had
    return held;
}

bool may_be_replaced(const char* name) noexcept
{
    // Opened for writing, but neither created nor emptied, nor followed where it is a link: a folder gives
    // EISDIR (on Windows EACCES), a file the user may not write EACCES.
    int file = open_retrying(name, O_WRONLY | no_wait_flag | no_follow_flag);
    if (file >= 0) {
        system_close(file);
        return true;
    }
    // Only these refusals stand in the way of a replacement. Other errors count as replaceable:
    // ENOENT, for example, means that nothing is there to protect.
    return errno != EACCES && errno != EPERM && errno != EISDIR && errno != EROFS;
}

regular_open open_regular_for_reading(const char* name, file_descriptor& file) noexcept
{
    int opened = no_file;
    regular_open outcome = open_to_read(name, opened);
    if (outcome != regular_open::opened)
        return outcome;
    // keep_only_regular has closed the descriptor by now, and its errno separates a file of the
    // wrong kind from a check that failed. file stays untouched in both cases.
    if (!keep_only_regular(opened))
        return errno == EISDIR || errno == not_regular_error ? regular_open::not_regular : regular_open::failed;
    file = opened;
    return regular_open::opened;
}

}  // namespace ledger
