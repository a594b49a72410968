/*
 * Answers file calls from memory: names_ maps each name to a shared entry, and files_ maps each
 * descriptor to an entry with its own position and access rights. Since a name and the descriptors
 * opened on it share one entry, a write through one descriptor is seen by the others, and the
 * entry outlives its name for as long as a descriptor holds it. A call that is refused sets errno
 * and gives -1, as a system call does. reset must run before the standard streams are used,
 * because it makes their entries and gives them their descriptors.
 */
#include "system/memory_folder.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>

namespace ledger::seam {

namespace {

constexpr std::size_t longest_name = 255;

int failure(int error) noexcept
{
    errno = error;
    return -1;
}

bool is_own_folder(std::string_view name) noexcept { return name == "." || name == ".."; }

}  // namespace

// files_ is emptied before the streams take descriptors, so input, output and errors get 0, 1 and
// 2 in that order; another order of the three calls would swap the streams.
void memory_folder::reset(std::string_view input)
{
    names_.clear();
    files_.clear();
    input_ = std::make_shared<entry>(entry{false, std::string(input)});
    output_ = std::make_shared<entry>();
    errors_ = std::make_shared<entry>();
    take_descriptor(input_, true, false);
    take_descriptor(output_, false, true);
    take_descriptor(errors_, false, true);
}

void memory_folder::clear() noexcept
{
    // Swapping with empty containers also gives back the vector's capacity, which files_.clear()
    // would keep. Afterwards standard_output and standard_error have no entry to read until reset
    // makes new ones.
    std::map<std::string, node, std::less<>>().swap(names_);
    std::vector<open_file>().swap(files_);
    input_ = output_ = errors_ = nullptr;
}

// A name already there gets a new entry; a descriptor open on the former one goes on with the old
// content.
void memory_folder::add_file(std::string_view name, std::string_view content)
{
    names_[std::string(name)] = std::make_shared<entry>(entry{false, std::string(content)});
}

void memory_folder::add_folder(std::string_view name)
{
    names_[std::string(name)] = std::make_shared<entry>(entry{true, {}});
}

memory_folder::listing memory_folder::list() const
{
    // The entries are copied, so later writes do not change a listing already taken.
    listing result;
    for (const auto& [name, target] : names_)
        result.emplace(name, *target);
    return result;
}

// Searches from 0 for a slot without a target and grows the vector only when there is none: with
// 0, 1 and 2 open, closing 1 makes the next open give 1 again.
int memory_folder::take_descriptor(node target, bool readable, bool writable)
{
    std::size_t file = 0;
    while (file < files_.size() && files_[file].target != nullptr)
        ++file;
    if (file == files_.size())
        files_.emplace_back();
    files_[file] = open_file{std::move(target), 0, readable, writable};
    return static_cast<int>(file);
}

// The pointer given points into files_, so it must not be kept across take_descriptor, which may
// move the vector's elements.
memory_folder::open_file* memory_folder::find(int file) noexcept
{
    if (file < 0 || static_cast<std::size_t>(file) >= files_.size() || files_[file].target == nullptr)
        return nullptr;
    return &files_[file];
}

int memory_folder::kind_of_file(int file, file_kind& kind, unsigned long long& size) noexcept
{
    open_file* opened = find(file);
    if (opened == nullptr) {
        errno = EBADF;
        return -1;
    }
    kind = opened->target->folder ? file_kind::folder : file_kind::regular;
    size = opened->target->content.size();
    return 0;
}

int memory_folder::look(const char* name) noexcept
{
    return names_.find(std::string_view(name)) != names_.end() ? 0 : failure(ENOENT);
}

// No other process shares the folder: every lock is had at once.
int memory_folder::lock(int file, int) noexcept { return find(file) != nullptr ? 0 : failure(EBADF); }

int memory_folder::rename(const char* from, const char* to, bool replace) noexcept
{
    auto source = names_.find(std::string_view(from));
    if (source == names_.end())
        return failure(ENOENT);
    auto target = names_.find(std::string_view(to));
    if (target != names_.end()) {
        if (!replace)
            return failure(EEXIST);
        if (target->second->folder && !source->second->folder)
            return failure(EISDIR);
    }
    // The entry is held here before its name is erased, since source ends with the erase. Renaming
    // a name to itself with replace therefore keeps the content, and a descriptor open on a
    // replaced target keeps the old one.
    node moved = source->second;
    names_.erase(source);
    names_[std::string(to)] = std::move(moved);
    return 0;
}

int memory_folder::open(const char* name, int flags, int) noexcept
{
    std::string_view wanted = name;
    int access = flags & O_ACCMODE;
    bool readable = access == O_RDONLY || access == O_RDWR;
    bool writable = access == O_WRONLY || access == O_RDWR;
    if (wanted.empty() || wanted.find('/') != std::string_view::npos)
        return failure(ENOENT);
    // A name of 255 characters still passes; one of 256 is refused.
    if (wanted.size() > longest_name)
        return failure(ENAMETOOLONG);
    // These two names are not kept in names_, so opening one gives a fresh folder entry that only
    // its descriptor holds.
    if (is_own_folder(wanted)) {
        if ((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0)
            return failure(EEXIST);
        return writable ? failure(EISDIR) : take_descriptor(std::make_shared<entry>(entry{true, {}}), true, false);
    }
    auto found = names_.find(wanted);
    if (found == names_.end()) {
        if ((flags & O_CREAT) == 0)
            return failure(ENOENT);
        found = names_.emplace(std::string(wanted), std::make_shared<entry>()).first;
    } else if ((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0) {
        return failure(EEXIST);
    }
    node target = found->second;
    if (target->folder && writable)
        return failure(EISDIR);
    // The content is cut in the shared entry, so other descriptors on this file lose it too, while
    // their positions stay where they were.
    if ((flags & O_TRUNC) != 0 && writable)
        target->content.clear();
    return take_descriptor(std::move(target), readable, writable);
}

long memory_folder::read(int file, char* into, std::size_t capacity) noexcept
{
    open_file* at = find(file);
    if (at == nullptr || !at->readable)
        return failure(EBADF);
    if (at->target->folder)
        return failure(EISDIR);
    const std::string& content = at->target->content;
    // The position can lie beyond the end after another descriptor truncated the file: at position
    // 10 with 4 bytes of content, nothing is left, where a plain subtraction would wrap round to a
    // huge count.
    std::size_t left = at->position < content.size() ? content.size() - at->position : 0;
    std::size_t count = left < capacity ? left : capacity;
    std::memcpy(into, content.data() + at->position, count);
    at->position += count;
    return static_cast<long>(count);
}

long memory_folder::write(int file, const char* bytes, std::size_t size) noexcept
{
    open_file* at = find(file);
    if (at == nullptr || !at->writable)
        return failure(EBADF);
    std::string& content = at->target->content;
    // Overwrites within the content and grows it only past its end. From position 10 in a file cut
    // to 3 bytes, writing 5 makes 15 bytes, with bytes 3 to 9 filled with zeros.
    if (content.size() < at->position + size)
        content.resize(at->position + size);
    std::memcpy(content.data() + at->position, bytes, size);
    at->position += size;
    return static_cast<long>(size);
}

int memory_folder::close(int file) noexcept
{
    open_file* at = find(file);
    if (at == nullptr)
        return failure(EBADF);
    // Only the slot is freed and the vector does not shrink, so the other descriptors keep their
    // numbers.
    at->target = nullptr;
    return 0;
}

int memory_folder::remove(const char* name) noexcept
{
    std::string_view wanted = name;
    if (is_own_folder(wanted))
        return failure(EISDIR);
    auto found = names_.find(wanted);
    if (found == names_.end())
        return failure(ENOENT);
    if (found->second->folder)
        return failure(EISDIR);
    // Only the name goes; open descriptors can still read and write the entry.
    names_.erase(found);
    return 0;
}

}  // namespace ledger::seam
