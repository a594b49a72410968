/*
 * Stands between the program's file calls and the platform, so that a text plan can make chosen
 * calls fail, move fewer bytes or signal the process first. The plan is read into rules, and
 * faulting_system then checks each call against them by kind and file name before it fails the
 * call or hands it to the next system. As many calls carry just a descriptor or a listing handle,
 * it keeps the name each was opened under. The chain is built at the first use of installed(),
 * from the environment variable LEDGER_SEAM, and install() swaps in another system.
 */
#include "system/system_seam.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>

#include <signal.h>
#include <unistd.h>

namespace ledger::seam {

namespace {

// What a call that a system does not make gives: errno ENOSYS, and -1 or nullptr.
template <class Result>
Result not_made() noexcept
{
    errno = ENOSYS;
    // The branch is chosen at compile time because static_cast<Result>(-1) would not compile for a
    // pointer type.
    if constexpr (std::is_pointer_v<Result>)
        return nullptr;
    else
        return static_cast<Result>(-1);
}

// The default bodies below call this with their whole argument list, so that their parameters
// count as used; it takes any number of them.
template <class... Arguments>
void unused(const Arguments&...) noexcept
{
}

}  // namespace

// The list's arguments come with their own parentheses, so "unused arguments" expands to a
// complete call.
#define LEDGER_SEAM_DEFAULT(result, name, parameters, arguments, kind, rule, target) \
    result system::name parameters noexcept                                         \
    {                                                                               \
        unused arguments;                                                           \
        return not_made<result>();                                                  \
    }
LEDGER_SYSTEM_CALLS(LEDGER_SEAM_DEFAULT, LEDGER_SEAM_DEFAULT)
#undef LEDGER_SEAM_DEFAULT

namespace {

#define LEDGER_SEAM_KIND(word) #word,
// read_rule casts an index into this table to call_kind, so the words must stand in the order of
// the enumerators.
constexpr std::array<std::string_view, call_kind_count> call_names = {LEDGER_SEAM_CALL_KINDS(LEDGER_SEAM_KIND)};
#undef LEDGER_SEAM_KIND

struct error_name {
    std::string_view name;
    int value;
};

// A plan names errors by these words, as their numbers differ between platforms. An error missing
// here makes the whole plan unreadable.
constexpr error_name error_names[] = {
    {"EINTR", EINTR},   {"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EACCES", EACCES},
    {"EPERM", EPERM},   {"EEXIST", EEXIST}, {"ENOENT", ENOENT}, {"EISDIR", EISDIR}, {"EBADF", EBADF},
    {"EMFILE", EMFILE}, {"ENFILE", ENFILE}, {"EROFS", EROFS},   {"EFBIG", EFBIG},   {"EAGAIN", EAGAIN},
    {"ENOMEM", ENOMEM}, {"ENAMETOOLONG", ENAMETOOLONG}, {"ENOLCK", ENOLCK}, {"EOPNOTSUPP", EOPNOTSUPP},
};

// Counts bytes without a terminator: a name of 64 bytes is kept whole, one of 65 is cut.
constexpr std::size_t name_capacity = 64;
constexpr std::size_t max_rules = 16;
// Descriptors from 1024 up work but have no name kept, so just the rules with target "*" match
// them.
constexpr int max_files = 1024;
constexpr std::size_t max_listings = 8;

// A file name as a rule or the descriptor table holds it; a longer name is kept cut short and matches
// no rule.
struct file_name {
    std::array<char, name_capacity> text{};
    std::size_t length = 0;
    bool cut = false;

    // Copies the bytes, so the caller's string need not outlive this object.
    void set(std::string_view name) noexcept
    {
        cut = name.size() > name_capacity;
        length = cut ? name_capacity : name.size();
        if (length > 0)  // an empty name may have no bytes at all to copy from
            std::memcpy(text.data(), name.data(), length);
    }
    std::string_view view() const noexcept { return {text.data(), length}; }
    // The cut flag is checked first; otherwise a long name would match a target equal to its first
    // 64 bytes.
    bool is(std::string_view name) const noexcept { return !cut && view() == name; }
};

// One rule of a plan, written as four words: kind, target, which call, action. "write books.txt 2+
// ENOSPC" lets the first write to books.txt through and fails the second and all later ones.
struct rule {
    bool any_kind = false;
    call_kind kind = call_kind::open;
    bool any_target = false;
    file_name target;
    unsigned long first = 0;  // the first matching call that the rule acts on, counted from 1; 0: every one
    bool and_later = false;
    int error = 0;              // the errno that the call fails with, or 0 for a short read or write
    int stop_signal = 0;        // the process gets this signal before the call (SIGKILL, SIGSTOP)
    std::size_t short_size = 0;  // the most that a short read or write moves
    // Matching calls so far, counted even when the rule does not act or an earlier rule is chosen.
    unsigned long matched = 0;
};

// Only the first count rules are valid; those behind them may be left over from an earlier plan.
struct fault_plan {
    std::array<rule, max_rules> rules;
    std::size_t count = 0;
};

// Moves text past the word it gives. The word is a view into the same characters, not a copy; when
// only blanks are left, both arguments stay as they were.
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
    // Nine digits reach at most 999999999, which fits an unsigned long of 32 bits, so the sum
    // below cannot overflow.
    if (digits.empty() || digits.size() > 9)
        return false;
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    // Zero is refused: in rule::first it already means every call, which a plan writes as "*".
    return value > 0;
}

// Needs exactly four words; a fifth makes the rule unreadable. On false, into may be partly
// filled, which does no harm as read_plan does not count it.
bool read_rule(std::string_view text, rule& into)
{
    std::string_view kind, target, which, action, extra;
    if (!next_word(text, kind) || !next_word(text, target) || !next_word(text, which) || !next_word(text, action) ||
        next_word(text, extra))
        return false;
    // Clears what an earlier plan left in this slot, its count of matched calls included.
    into = rule{};
    into.any_kind = kind == "*";
    bool known_kind = into.any_kind;
    for (std::size_t i = 0; i < call_kind_count; ++i)
        if (kind == call_names[i]) {
            into.kind = static_cast<call_kind>(i);
            known_kind = true;
        }
    // A target over the capacity could match no name, so the plan is refused here rather than left
    // with a rule that never acts.
    if (!known_kind || target.size() > name_capacity)
        return false;
    into.any_target = target == "*";
    into.target.set(target);
    if (which != "*") {
        // next_word gives no empty word, so back() has a character to read. "3+" becomes first 3
        // with and_later set, "3" the third call alone, and a lone "+" fails in read_count.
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
    // "short=10" caps a read or write at 10 bytes and leaves error at 0, by which the calls tell
    // it from a failure.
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

// Splits the plan at semicolons and skips blank parts, so a trailing ";" is allowed. One bad rule,
// or a seventeenth, makes the whole plan fail.
bool read_plan(std::string_view text, fault_plan& plan)
{
    plan.count = 0;
    while (!text.empty()) {
        std::size_t end = text.find(';');
        std::string_view part = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (part.find_first_not_of(" \t\n") == std::string_view::npos)
            continue;
        if (plan.count == max_rules || !read_rule(part, plan.rules[plan.count]))
            return false;
        ++plan.count;
    }
    return true;
}

// Passes every call on to the next system, except those that its plan picks.
class faulting_system final : public system {
public:
    // Must run before the first call, as next_ is null until then. It copies the plan but keeps
    // only a pointer to next, which has to outlive its use here.
    void start(const fault_plan& plan, system& next) noexcept
    {
        plan_ = plan;
        next_ = &next;
        for (file_name& name : names_)
            name.set({});
        // The standard streams are open without having passed through open(), so they get fixed
        // names that a rule can target.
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
        // No check of error is needed: pick gives short rules only for reads and writes, and
        // nullptr for signals, so a rule that reaches an open has an error.
        if (picked != nullptr)
            return fail(picked, call_kind::open, -1, name);
        int file = next_->open(name, flags, mode);
        if (file >= 0 && file < max_files)
            names_[file].set(name);
        return file;
    }

    long read(int file, char* into, std::size_t capacity) noexcept override
    {
        const rule* picked = pick(call_kind::read, file, nullptr);
        // A picked rule without an error is a short one: the call still goes ahead, with its size
        // capped.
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
        // Picked before the close, while the table still holds the name that the rule is matched
        // by.
        const rule* picked = pick(call_kind::close, file, nullptr);
        int result = next_->close(file);  // a close releases the descriptor even where it fails
        // The system may give this number to the next file opened, which must not be matched by
        // the old name.
        if (file >= 0 && file < max_files)
            names_[file].set({});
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

    // The calls that a rule picks by their file or their path: they fail before anything is done.
#define LEDGER_SEAM_FAULT_by_file(result, name, parameters, arguments, kind, target) \
    result name parameters noexcept override                                        \
    {                                                                               \
        return by_file(call_kind::kind, target, [&] { return next_->name arguments; }); \
    }
#define LEDGER_SEAM_FAULT_by_name(result, name, parameters, arguments, kind, target) \
    result name parameters noexcept override                                        \
    {                                                                               \
        return by_name(call_kind::kind, target, [&] { return next_->name arguments; }); \
    }
// Expands to nothing: the calls marked own have their bodies written out below.
#define LEDGER_SEAM_FAULT_own(result, name, parameters, arguments, kind, target)
// Pastes the list's rule column (by_file, by_name or own) onto the macro name, which picks the
// body for each call.
#define LEDGER_SEAM_FAULT(result, name, parameters, arguments, kind, rule, target) \
    LEDGER_SEAM_FAULT_##rule(result, name, parameters, arguments, kind, target)
    LEDGER_SYSTEM_CALLS(LEDGER_SEAM_FAULT, LEDGER_SEAM_FAULT)
#undef LEDGER_SEAM_FAULT
#undef LEDGER_SEAM_FAULT_own
#undef LEDGER_SEAM_FAULT_by_name
#undef LEDGER_SEAM_FAULT_by_file

    // The calls with rules of their own.
    listing_handle open_listing(const char* name) noexcept override
    {
        // fail returns an int, so its result is dropped by the comma and nullptr returned; errno
        // is already set by then.
        if (const rule* picked = pick(call_kind::list, -1, name); picked != nullptr && picked->error != 0)
            return fail(picked, call_kind::list, -1, name), nullptr;
        return keep_listing(next_->open_listing(name), name);
    }
    listing_handle open_listing_of(int folder) noexcept override
    {
        if (const rule* picked = pick(call_kind::list, folder, nullptr); picked != nullptr && picked->error != 0)
            return fail(picked, call_kind::list, folder, nullptr), nullptr;
        file_name name;
        // The listing takes the name its descriptor was opened under, so a rule on the folder's
        // name covers its later reads too.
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
        // The slot is freed before the close, so that a later listing with the same handle value
        // does not find the old name. Closing is not matched against the plan.
        for (listing_entry& entry : listings_)
            if (entry.handle == listing)
                entry.handle = nullptr;
        return next_->close_listing(listing);
    }
    char* make_private_folder(char* pattern) noexcept override
    {
        // Matched by the pattern as the caller passed it, before the next system works on it.
        if (const rule* picked = pick(call_kind::mkdir, -1, pattern); picked != nullptr && picked->error != 0)
            return fail(picked, call_kind::mkdir, -1, pattern), nullptr;
        return next_->make_private_folder(pattern);
    }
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

private:
    // A null handle marks a free slot.
    struct listing_entry {
        listing_handle handle = nullptr;
        file_name name;
    };

    // Fails the call by the picked rule or makes it. The result type is that of the call itself,
    // to which the -1 from fail converts.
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
        // When all eight slots are taken the listing is still given back, but without a name, so
        // only "*" targets match its reads.
        for (listing_entry& entry : listings_)
            if (entry.handle == nullptr) {
                entry.handle = listing;
                entry.name.set(name);
                break;
            }
        return listing;
    }

    // The text lies in a buffer shared by all listings and is overwritten by the next lookup that
    // finds one.
    const char* listing_name(listing_handle listing) noexcept
    {
        for (listing_entry& entry : listings_)
            if (entry.handle == listing && entry.handle != nullptr) {
                listing_text_.fill('\0');
                std::memcpy(listing_text_.data(), entry.name.text.data(), entry.name.length);
                // The cut flag would be lost in a plain string, and the first 64 bytes could then
                // match a rule; the empty name matches no named target.
                return entry.name.cut ? "" : listing_text_.data();
            }
        return "";
    }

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
        // Only the very next call checked can be the retry. It passes uncounted, so a rule that
        // gives EINTR for every read fails the first, lets its retry through and fails the one
        // after; without this, a loop that retries on EINTR would never end.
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
            ++candidate.matched;
            // With first 3, the matches 1 and 2 pass and 3 acts; match 4 acts only if the plan
            // said "3+".
            bool acts = candidate.first == 0 || candidate.matched == candidate.first ||
                        (candidate.and_later && candidate.matched > candidate.first);
            // A short rule has nothing to shorten outside reads and writes, so there it counts the
            // call but does not act.
            bool can_act = candidate.error != 0 || candidate.stop_signal != 0 || kind == call_kind::read ||
                           kind == call_kind::write;
            // The first rule in plan order wins, but the loop runs on so that later rules still
            // count this call.
            if (acts && can_act && picked == nullptr)
                picked = &candidate;
        }
        if (picked != nullptr && picked->stop_signal != 0) {
            ::kill(::getpid(), picked->stop_signal);  // a stopped process goes on with the call when continued
            return nullptr;
        }
        return picked;
    }

    // Needs a rule with an error. It remembers a call failed with EINTR for pick to know its
    // retry, and sets errno last, just before returning.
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
        // With short=4, a size of 10 becomes 4 and a size of 3 stays 3; without a rule the size is
        // unchanged.
        return picked != nullptr && picked->short_size < size ? picked->short_size : size;
    }

    // This object's own copy: the counts of matched calls advance here, not in the plan that was
    // read.
    fault_plan plan_;
    system* next_ = nullptr;
    std::array<file_name, max_files> names_;
    bool interrupted_ = false;
    call_kind interrupted_kind_ = call_kind::open;
    int interrupted_file_ = -1;
    file_name interrupted_name_;
    std::array<listing_entry, max_listings> listings_;
    // One byte longer than a name can be, so that even a full 64 bytes end in a zero.
    std::array<char, name_capacity + 1> listing_text_{};
};

faulting_system faults;
// Null until the first call of installed() or install_fault_plan().
system* current = nullptr;

[[noreturn]] void refuse_plan(const char* plan)
{
    // The test build only: a plan that does not read must not let a test pass unfaulted.
    static constexpr char intro[] = "LEDGER_SEAM: this fault plan does not read: ";
    static constexpr char outro[] = "\n";
    // Writes straight to descriptor 2, past the seam, as no usable plan is in place at this point.
    [[maybe_unused]] long ignored = ::write(2, intro, sizeof intro - 1);
    ignored = ::write(2, plan, std::strlen(plan));
    ignored = ::write(2, outro, sizeof outro - 1);
    // Ends the process at once, without running exit handlers or static destructors.
    std::_Exit(125);
}

}  // namespace

// On false the current system stays as it was. The rules hold copies of the names, so the plan's
// text may go away afterwards; next may not.
bool install_fault_plan(const char* plan, system& next) noexcept
{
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
        // Set first, so that the plain system serves when no plan is given; a plan that reads
        // replaces it with the faulting one. The environment is read only while no system is
        // chosen, so later changes to it have no effect.
        current = &plain();
        if (const char* plan = std::getenv("LEDGER_SEAM"); plan != nullptr && !install_fault_plan(plan, plain()))
            refuse_plan(plan);
    }
    return *current;
}

system& install(system& target) noexcept
{
    // Goes through installed() so that a plan in the environment is taken up first and there is
    // always a system to give back, which the caller can install again later.
    system& replaced = installed();
    current = &target;
    return replaced;
}

}  // namespace ledger::seam
