/*
 * Sends system calls through one replaceable object and can make chosen calls fail, move fewer
 * bytes or signal the process, as a text plan says. read_plan turns the plan into rules, and
 * install_fault_plan hands them to the one static faulting_system, which consults pick before it
 * passes calls on to the next system. Rules match by file name, so an open records the name for
 * its descriptor or listing and later calls look it up there. installed settles the system in use
 * at the first request, reading LEDGER_SEAM then, and install swaps it.
 */
#include "system_seam.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <signal.h>
#include <unistd.h>

namespace ledger::seam {

// The base class fails each call with ENOSYS: the comma operator sets errno first and then gives
// -1, or nullptr where a pointer is returned. A derived system can override just the calls it
// serves, and a call it leaves out shows up as an error.
int system::open(const char*, int, int) noexcept { return errno = ENOSYS, -1; }
long system::read(int, char*, std::size_t) noexcept { return errno = ENOSYS, -1; }
long system::write(int, const char*, std::size_t) noexcept { return errno = ENOSYS, -1; }
int system::close(int) noexcept { return errno = ENOSYS, -1; }
int system::remove(const char*) noexcept { return errno = ENOSYS, -1; }
int system::remove_in_folder(int, const char*) noexcept { return errno = ENOSYS, -1; }
long long system::seek(int, unsigned long long) noexcept { return errno = ENOSYS, -1; }
int system::sync(int) noexcept { return errno = ENOSYS, -1; }
int system::sync_file_system(int) noexcept { return errno = ENOSYS, -1; }
int system::truncate(int, unsigned long long) noexcept { return errno = ENOSYS, -1; }
int system::identity(int, unsigned long long&, unsigned long long&) noexcept { return errno = ENOSYS, -1; }
int system::length(int, unsigned long long&) noexcept { return errno = ENOSYS, -1; }
int system::look(const char*) noexcept { return errno = ENOSYS, -1; }
int system::kind_of_file(int, file_kind&) noexcept { return errno = ENOSYS, -1; }
int system::open_unnamed(const char*, const char*, int, int) noexcept { return errno = ENOSYS, -1; }
int system::link_unnamed(int, const char*) noexcept { return errno = ENOSYS, -1; }
int system::lock(int, int) noexcept { return errno = ENOSYS, -1; }
listing_handle system::open_listing(const char*) noexcept { return errno = ENOSYS, nullptr; }
listing_handle system::open_listing_of(int) noexcept { return errno = ENOSYS, nullptr; }
const char* system::next_in_listing(listing_handle) noexcept { return errno = ENOSYS, nullptr; }
int system::close_listing(listing_handle) noexcept { return errno = ENOSYS, -1; }
char* system::make_private_folder(char*) noexcept { return errno = ENOSYS, nullptr; }
int system::chmod(const char*, unsigned) noexcept { return errno = ENOSYS, -1; }
int system::rename(const char*, const char*, bool) noexcept { return errno = ENOSYS, -1; }
int system::remove_folder(const char*) noexcept { return errno = ENOSYS, -1; }

namespace {

// The order must be that of call_kind, since read_rule casts an index of this array to the enum.
// Some names cover several functions: "stat" is identity, length and look, "sync" includes
// sync_file_system, "rename" includes link_unnamed, and "list" is both the opening and the reading
// of a listing.
constexpr std::array<std::string_view, call_kind_count> call_names = {
    "open", "read", "write", "close", "remove", "seek", "sync", "truncate",
    "stat", "lock", "list", "mkdir", "chmod", "rename", "rmdir", "type"};

struct error_name {
    std::string_view name;
    int value;
};

// The errors that a plan can name, with the platform's own numbers. An action that is neither here
// nor one of the other forms makes the whole plan unreadable.
constexpr error_name error_names[] = {
    {"EINTR", EINTR},   {"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EACCES", EACCES},
    {"EPERM", EPERM},   {"EEXIST", EEXIST}, {"ENOENT", ENOENT}, {"EISDIR", EISDIR}, {"EBADF", EBADF},
    {"EMFILE", EMFILE}, {"ENFILE", ENFILE}, {"EROFS", EROFS},   {"EFBIG", EFBIG},   {"EAGAIN", EAGAIN},
    {"ENOMEM", ENOMEM}, {"ENAMETOOLONG", ENAMETOOLONG}, {"ENOLCK", ENOLCK}, {"EOPNOTSUPP", EOPNOTSUPP},
};

constexpr std::size_t name_capacity = 64;
constexpr std::size_t max_rules = 16;
// Descriptors from this number on carry no name, so only rules with the target * match them.
constexpr int max_files = 1024;
constexpr std::size_t max_listings = 8;

// A file name as a rule or the descriptor table holds it; a longer name is kept cut short and matches
// no rule.
struct file_name {
    std::array<char, name_capacity> text{};
    std::size_t length = 0;
    bool cut = false;

    void set(std::string_view name) noexcept
    {
        // A name of 64 bytes still fits whole, one of 65 is cut. No terminating null is stored and
        // older bytes may remain behind the new ones, so the text must be read through length.
        cut = name.size() > name_capacity;
        length = cut ? name_capacity : name.size();
        if (length > 0)  // an empty name may have no bytes at all to copy from
            std::memcpy(text.data(), name.data(), length);
    }
    std::string_view view() const noexcept { return {text.data(), length}; }
    bool is(std::string_view name) const noexcept { return !cut && view() == name; }
};

struct rule {
    bool any_kind = false;
    call_kind kind = call_kind::open;
    bool any_target = false;
    file_name target;
    unsigned long first = 0;  // the first matching call that the rule acts on, counted from 1; 0: every one
    // Set by a + behind the number: 3+ acts on the third matching call and on those after it.
    bool and_later = false;
    int error = 0;              // the errno that the call fails with, or 0 for a short read or write
    int stop_signal = 0;        // the process gets this signal before the call (SIGKILL, SIGSTOP)
    std::size_t short_size = 0;  // the most that a short read or write moves
    // Counts the matching calls, including those on which the rule does not act.
    unsigned long matched = 0;
};

struct fault_plan {
    std::array<rule, max_rules> rules;
    std::size_t count = 0;
};

// Cuts the first word off text and leaves the rest for the next call. It gives false when only
// blanks remain, so a word it gives has at least one character; read_rule relies on that for
// which.back().
bool next_word(std::string_view& text, std::string_view& word)
{
    std::size_t start = text.find_first_not_of(" \t\n");
    if (start == std::string_view::npos)
        return false;
    std::size_t end = text.find_first_of(" \t\n", start);
    if (end == std::string_view::npos)
        end = text.size();
    word = text.substr(start, end - start);
    text.remove_prefix(end);
    return true;
}

bool read_count(std::string_view digits, unsigned long& value)
{
    // Nine digits at most keep the value within a 32-bit unsigned long. Zero is refused at the
    // end, because first == 0 already means every call and a read of 0 bytes would look like the
    // end of the file.
    if (digits.empty() || digits.size() > 9)
        return false;
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    return value > 0;
}

// Takes exactly four words: call, target, which call, action. "write journal 2+ ENOSPC" lets the
// first write to journal through and fails the later ones; "read * * short=5" lets a read ask for
// 5 bytes at most. On false, into may be partly filled.
bool read_rule(std::string_view text, rule& into)
{
    std::string_view kind, target, which, action, extra;
    if (!next_word(text, kind) || !next_word(text, target) || !next_word(text, which) || !next_word(text, action) ||
        next_word(text, extra))
        return false;
    into = rule{};
    into.any_kind = kind == "*";
    bool known_kind = into.any_kind;
    for (std::size_t i = 0; i < call_kind_count; ++i)
        if (kind == call_names[i]) {
            into.kind = static_cast<call_kind>(i);
            known_kind = true;
        }
    // A target that had to be cut would match no call, and its rule would silently do nothing, so
    // it is refused here.
    if (!known_kind || target.size() > name_capacity)
        return false;
    into.any_target = target == "*";
    into.target.set(target);
    // With * first stays 0, which stands for every matching call. A lone + leaves no digits
    // behind, and read_count refuses it.
    if (which != "*") {
        into.and_later = which.back() == '+';
        if (into.and_later)
            which.remove_suffix(1);
        if (!read_count(which, into.first))
            return false;
    }
    if (action == "KILL" || action == "STOP") {
        into.stop_signal = action == "KILL" ? SIGKILL : SIGSTOP;
        return true;
    }
    if (action.substr(0, 6) == "short=") {
        unsigned long size = 0;
        if (!read_count(action.substr(6), size))
            return false;
        into.short_size = size;
        return true;
    }
    for (const error_name& known : error_names)
        if (action == known.name) {
            into.error = known.value;
            return true;
        }
    return false;
}

bool read_plan(std::string_view text, fault_plan& plan)
{
    plan.count = 0;
    while (!text.empty()) {
        // The last part needs no semicolon, and blank parts are skipped. A text without any rule
        // is therefore a valid plan that passes every call on.
        std::size_t end = text.find(';');
        std::string_view part = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (part.find_first_not_of(" \t\n") == std::string_view::npos)
            continue;
        // The test for max_rules must come first, or a 17th rule would be read past the end of the
        // array. A rule is counted only once it has been read whole.
        if (plan.count == max_rules || !read_rule(part, plan.rules[plan.count]))
            return false;
        ++plan.count;
    }
    return true;
}

// Passes every call on to the next system, except those that its plan picks.
class faulting_system final : public system {
public:
    // Starts afresh: apart from the three standard streams, a descriptor opened before this call
    // has no name and is matched by * alone. next is kept by address, so it must live as long as
    // calls come in.
    void start(const fault_plan& plan, system& next) noexcept
    {
        plan_ = plan;
        next_ = &next;
        for (file_name& name : names_)
            name.set({});
        names_[0].set("stdin");
        names_[1].set("stdout");
        names_[2].set("stderr");
        interrupted_ = false;
        for (listing_entry& entry : listings_)
            entry.handle = nullptr;
    }

    int open(const char* name, int flags, int mode) noexcept override
    {
        const rule* picked = pick(call_kind::open, -1, name);
        // A rule picked here has an error to give: pick returns a short rule only for reads and
        // writes, and deals with signals itself.
        if (picked != nullptr)
            return fail(picked, call_kind::open, -1, name);
        int file = next_->open(name, flags, mode);
        // Later calls on the descriptor are matched by the name exactly as given here. A rule for
        // "books/a" does not match a file opened as "a".
        if (file >= 0 && file < max_files)
            names_[file].set(name);
        return file;
    }

    long read(int file, char* into, std::size_t capacity) noexcept override
    {
        const rule* picked = pick(call_kind::read, file, nullptr);
        if (picked != nullptr && picked->error != 0)
            return fail(picked, call_kind::read, file, nullptr);
        return next_->read(file, into, shortened(picked, capacity));
    }

    long write(int file, const char* bytes, std::size_t size) noexcept override
    {
        const rule* picked = pick(call_kind::write, file, nullptr);
        if (picked != nullptr && picked->error != 0)
            return fail(picked, call_kind::write, file, nullptr);
        return next_->write(file, bytes, shortened(picked, size));
    }

    int close(int file) noexcept override
    {
        // The rule is picked while the descriptor still has its name, and a signal thus comes
        // before the real close. The name is cleared afterwards because the system may give the
        // number to another file.
        const rule* picked = pick(call_kind::close, file, nullptr);
        int result = next_->close(file);  // a close releases the descriptor even where it fails
        if (file >= 0 && file < max_files)
            names_[file].set({});
        // The file has been closed even when the rule reports an error. As the name is already
        // gone, an EINTR remembers the empty name, which a repeated close would look up too.
        if (picked != nullptr && picked->error != 0)
            return fail(picked, call_kind::close, file, nullptr);
        return result;
    }

    int remove(const char* name) noexcept override
    {
        const rule* picked = pick(call_kind::remove, -1, name);
        if (picked != nullptr && picked->error != 0)
            return fail(picked, call_kind::remove, -1, name);
        return next_->remove(name);
    }

    // Rules see name as it is passed; the folder plays no part in the match.
    int remove_in_folder(int folder, const char* name) noexcept override
    {
        return by_name(call_kind::remove, name, [&] { return next_->remove_in_folder(folder, name); });
    }
    long long seek(int file, unsigned long long offset) noexcept override
    {
        return by_file(call_kind::seek, file, [&] { return next_->seek(file, offset); });
    }
    int sync(int file) noexcept override
    {
        return by_file(call_kind::sync, file, [&] { return next_->sync(file); });
    }
    int sync_file_system(int folder) noexcept override
    {
        return by_file(call_kind::sync, folder, [&] { return next_->sync_file_system(folder); });
    }
    int truncate(int file, unsigned long long length) noexcept override
    {
        return by_file(call_kind::truncate, file, [&] { return next_->truncate(file, length); });
    }
    int identity(int file, unsigned long long& device, unsigned long long& number) noexcept override
    {
        return by_file(call_kind::stat, file, [&] { return next_->identity(file, device, number); });
    }
    int length(int file, unsigned long long& size) noexcept override
    {
        return by_file(call_kind::stat, file, [&] { return next_->length(file, size); });
    }
    int look(const char* name) noexcept override
    {
        return by_name(call_kind::stat, name, [&] { return next_->look(name); });
    }
    int kind_of_file(int file, file_kind& kind) noexcept override
    {
        return by_file(call_kind::type, file, [&] { return next_->kind_of_file(file, kind); });
    }
    int lock(int file, int operation) noexcept override
    {
        return by_file(call_kind::lock, file, [&] { return next_->lock(file, operation); });
    }
    // Opening a listing counts as a list call just as reading an entry does. With "list books 2
    // EIO" the open goes through and the first next_in_listing fails.
    listing_handle open_listing(const char* name) noexcept override
    {
        if (const rule* picked = pick(call_kind::list, -1, name); picked != nullptr && picked->error != 0)
            return fail(picked, call_kind::list, -1, name), nullptr;
        return keep_listing(next_->open_listing(name), name);
    }
    listing_handle open_listing_of(int folder) noexcept override
    {
        if (const rule* picked = pick(call_kind::list, folder, nullptr); picked != nullptr && picked->error != 0)
            return fail(picked, call_kind::list, folder, nullptr), nullptr;
        file_name name;
        name.set(name_of(folder, nullptr));
        return keep_listing(next_->open_listing_of(folder), name.view());
    }
    const char* next_in_listing(listing_handle listing) noexcept override
    {
        const char* name = listing_name(listing);
        if (const rule* picked = pick(call_kind::list, -1, name); picked != nullptr && picked->error != 0)
            return fail(picked, call_kind::list, -1, name), nullptr;
        return next_->next_in_listing(listing);
    }
    int close_listing(listing_handle listing) noexcept override
    {
        // The entry is freed before the real close, since the same handle value may be given out
        // again after it. No rule picks this call.
        for (listing_entry& entry : listings_)
            if (entry.handle == listing)
                entry.handle = nullptr;
        return next_->close_listing(listing);
    }
    char* make_private_folder(char* pattern) noexcept override
    {
        if (const rule* picked = pick(call_kind::mkdir, -1, pattern); picked != nullptr && picked->error != 0)
            return fail(picked, call_kind::mkdir, -1, pattern), nullptr;
        return next_->make_private_folder(pattern);
    }
    int chmod(const char* name, unsigned mode) noexcept override
    {
        return by_name(call_kind::chmod, name, [&] { return next_->chmod(name, mode); });
    }
    // Rules are matched against the new name, not against from.
    int rename(const char* from, const char* to, bool replace) noexcept override
    {
        return by_name(call_kind::rename, to, [&] { return next_->rename(from, to, replace); });
    }
    int remove_folder(const char* name) noexcept override
    {
        return by_name(call_kind::rmdir, name, [&] { return next_->remove_folder(name); });
    }
    // Matched by name, not by folder. The descriptor then carries name, so later writes to it fall
    // under the same rules as writes to a file opened by that name.
    int open_unnamed(const char* folder, const char* name, int flags, int mode) noexcept override
    {
        const rule* picked = pick(call_kind::open, -1, name);
        if (picked != nullptr)
            return fail(picked, call_kind::open, -1, name);
        int file = next_->open_unnamed(folder, name, flags, mode);
        if (file >= 0 && file < max_files)
            names_[file].set(name);
        return file;
    }
    int link_unnamed(int file, const char* name) noexcept override
    {
        return by_name(call_kind::rename, name, [&] { return next_->link_unnamed(file, name); });
    }

private:
    struct listing_entry {
        listing_handle handle = nullptr;
        file_name name;
    };

    // Runs call only if no rule fails it. The -1 of fail converts to the result type of call, for
    // example long long for seek. Functions that return a pointer cannot use this and test the
    // rule themselves.
    template <class Call>
    auto by_file(call_kind kind, int file, Call call) noexcept -> decltype(call())
    {
        if (const rule* picked = pick(kind, file, nullptr); picked != nullptr && picked->error != 0)
            return fail(picked, kind, file, nullptr);
        return call();
    }

    template <class Call>
    auto by_name(call_kind kind, const char* name, Call call) noexcept -> decltype(call())
    {
        if (const rule* picked = pick(kind, -1, name); picked != nullptr && picked->error != 0)
            return fail(picked, kind, -1, name);
        return call();
    }

    // Keeps the name of a listing, so that its later calls are matched by the folder's name.
    listing_handle keep_listing(listing_handle listing, std::string_view name) noexcept
    {
        if (listing == nullptr)
            return listing;
        // If all eight entries are taken, the listing still works but goes unrecorded:
        // listing_name gives "" for it, and only rules with the target * match its reads.
        for (listing_entry& entry : listings_)
            if (entry.handle == nullptr) {
                entry.handle = listing;
                entry.name.set(name);
                break;
            }
        return listing;
    }

    const char* listing_name(listing_handle listing) noexcept
    {
        for (listing_entry& entry : listings_)
            if (entry.handle == listing && entry.handle != nullptr) {
                // The stored name has no terminating null, so it is copied into a buffer one byte
                // longer that is zeroed first. The pointer returned is overwritten by the next
                // lookup and must be used before that.
                listing_text_.fill('\0');
                std::memcpy(listing_text_.data(), entry.name.text.data(), entry.name.length);
                return entry.name.cut ? "" : listing_text_.data();
            }
        return "";
    }

    // A name that is passed wins over the descriptor. Otherwise the view points into names_ and
    // changes when that entry is set again; an unknown descriptor gives the empty name.
    std::string_view name_of(int file, const char* name) const noexcept
    {
        if (name != nullptr)
            return name;
        return file >= 0 && file < max_files ? names_[file].view() : std::string_view{};
    }

    // Counts the call in every rule that matches it and gives the first rule that acts on it, or nullptr.
    const rule* pick(call_kind kind, int file, const char* name) noexcept
    {
        std::string_view target = name_of(file, name);
        // After an EINTR the very next call is let through uncounted if it has the same kind, file
        // and name; any other call ends the wait. With "read a * EINTR" each read fails once and
        // its retry succeeds, so a retry loop comes to an end.
        if (interrupted_) {
            interrupted_ = false;
            if (kind == interrupted_kind_ && file == interrupted_file_ && interrupted_name_.is(target))
                return nullptr;  // the retry of the interrupted call
        }
        const rule* picked = nullptr;
        for (std::size_t i = 0; i < plan_.count; ++i) {
            rule& candidate = plan_.rules[i];
            if ((!candidate.any_kind && candidate.kind != kind) ||
                (!candidate.any_target && !candidate.target.is(target)))
                continue;
            // Counting goes on in the later rules even after one is picked. With "write a 1 EIO;
            // write * 2 ENOSPC" the first write to a counts in both, fails with EIO, and the next
            // write to whatever file fails with ENOSPC.
            ++candidate.matched;
            bool acts = candidate.first == 0 || candidate.matched == candidate.first ||
                        (candidate.and_later && candidate.matched > candidate.first);
            // A short rule can act only on reads and writes, yet other calls use up its count. "*
            // a 1 short=5" is spent on the open of a; with 2 in place of 1 it shortens the first
            // read that follows.
            bool can_act = candidate.error != 0 || candidate.stop_signal != 0 || kind == call_kind::read ||
                           kind == call_kind::write;
            if (acts && can_act && picked == nullptr)
                picked = &candidate;
        }
        if (picked != nullptr && picked->stop_signal != 0) {
            ::kill(::getpid(), picked->stop_signal);  // a stopped process goes on with the call when continued
            return nullptr;
        }
        return picked;
    }

    // Needs a rule with an error, not a null pointer. An EINTR also records the call, so that pick
    // can recognise its retry.
    int fail(const rule* picked, call_kind kind, int file, const char* name) noexcept
    {
        if (picked->error == EINTR) {
            interrupted_ = true;
            interrupted_kind_ = kind;
            interrupted_file_ = file;
            interrupted_name_.set(name_of(file, name));
        }
        errno = picked->error;
        return -1;
    }

    static std::size_t shortened(const rule* picked, std::size_t size) noexcept
    {
        // The smaller of the two sizes counts: short=5 turns a write of 100 bytes into one of 5,
        // while a write of 3 stays whole. Without a rule the size is unchanged.
        return picked != nullptr && picked->short_size < size ? picked->short_size : size;
    }

    fault_plan plan_;
    // Not owned, and null until start has run; install_fault_plan runs start before it makes this
    // object current.
    system* next_ = nullptr;
    std::array<file_name, max_files> names_;
    bool interrupted_ = false;
    call_kind interrupted_kind_ = call_kind::open;
    int interrupted_file_ = -1;
    file_name interrupted_name_;
    std::array<listing_entry, max_listings> listings_;
    std::array<char, name_capacity + 1> listing_text_{};
};

faulting_system faults;
system* current = nullptr;

[[noreturn]] void refuse_plan(const char* plan)
{
    // The test build only: a plan that does not read must not let a test pass unfaulted.
    static constexpr char intro[] = "LEDGER_SEAM: this fault plan does not read: ";
    static constexpr char outro[] = "\n";
    [[maybe_unused]] long ignored = ::write(2, intro, sizeof intro - 1);
    ignored = ::write(2, plan, std::strlen(plan));
    ignored = ::write(2, outro, sizeof outro - 1);
    // Ends the process at once, without exit handlers or flushing of stdio buffers.
    std::_Exit(125);
}

}  // namespace

bool install_fault_plan(const char* plan, system& next) noexcept
{
    // Read into separate storage first, so a plan that does not read leaves the rules in force and
    // the current system as they were. next must not be the faulting system itself, or a call
    // would call itself without end.
    static fault_plan rules;
    if (!read_plan(plan, rules))
        return false;
    faults.start(rules, next);
    current = &faults;
    return true;
}

system& installed() noexcept
{
    if (current == nullptr) {
        // The plain system is set before the plan is read, because install_fault_plan then
        // replaces it; the other way round the plan would be lost. As current is no longer null
        // afterwards, the environment is read once at most.
        current = &plain();
        if (const char* plan = std::getenv("LEDGER_SEAM"); plan != nullptr && !install_fault_plan(plan, plain()))
            refuse_plan(plan);
    }
    return *current;
}

system& install(system& target) noexcept
{
    // Going through installed means that a plan in the environment is read even if this is the
    // first call. The caller can pass the returned system back in to restore it.
    system& replaced = installed();
    current = &target;
    return replaced;
}

}  // namespace ledger::seam
