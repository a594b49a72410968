// The benchmark of the books, in one run: makes large books with make_books, times abschluss against the
// read floor and konten against the create floor and the durable create floor (and ledger's balance report
// on the same bookings, when ledger is installed; vortragen against the create floor of its files and
// abschluss, when it is given), run by run in turn, measures the peak resident memory of
// both programs at two sizes of the chart, checks abschluss's profit line against the profit computed in
// whole cents by the generator and against the one that ledger computes, and prints a table with the
// ratios and targets.
//
// The targets are reported, never asserted: the exit status is 1 only when a program did not do its work
// (a wrong exit status, a message, a wrong profit line, account files that differ from konten's), and 2
// for a bad command line.
//
// Each program is started with fork and exec and waited for with wait4, which gives its peak resident
// memory (ru_maxrss). A forked child starts out with the runner's own pages, so the runner keeps itself
// small; the read floor's figure shows what any program measures here.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/personality.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct options {
    std::string konten;
    std::string abschluss;
    std::string pruefen;  // optional: timed beside abschluss
    std::string vortragen;  // optional: timed against the create floor of its files and abschluss
    std::string make_books;
    std::string read_floor;
    std::string create_floor;
    std::string work;
    std::string build_type = "unknown";
    unsigned accounts = 10000;
    unsigned entries = 100;
    unsigned repetitions = 7;
    unsigned ledger_repetitions = 3;
    std::vector<unsigned> memory_accounts{1000, 100000};
    unsigned memory_entries = 10;
    // Few accounts with many entry lines each, where the work of every line weighs most.
    unsigned long_accounts = 1000;
    std::vector<unsigned> long_entries{1000, 10000};
    unsigned seed = 1;
    bool use_ledger = true;
    bool trace = true;  // measure the resident set at the exit (not under the leak checker, which refuses a tracer)
    bool pruefen_lines = false;  // pruefen also on few accounts with many lines, up to 10^7 entry lines
    unsigned lines_accounts = 1000;
};

struct outcome {
    double seconds = 0;
    long peak_kib = 0;      // ru_maxrss
    long exit_rss_kib = 0;  // the resident set when the program ends, counted page by page
    int status = -1;  // the exit status, or -1 when the program did not exit by itself
};

bool all_good = true;

void problem(const std::string& text)
{
    std::printf("PROBLEM: %s\n", text.c_str());
    std::fflush(stdout);
    all_good = false;
}

// The resident set of a process in KiB, as the page tables hold it: the "Rss:" line of smaps_rollup.
long resident_kib(pid_t process)
{
    std::ifstream rollup("/proc/" + std::to_string(process) + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line))
        if (line.starts_with("Rss:"))
            return std::strtol(line.c_str() + 4, nullptr, 10);
    return 0;
}

enum class memory_probe { none, at_exit };

// Runs program with arguments in folder, standard input from input (or /dev/null), standard output and
// standard error into the files given (or /dev/null).
//
// With memory_probe::at_exit the program runs traced, without address space randomisation, and is held
// at its exit for a moment, while its page tables still stand, to read its resident set page by page.
// That is its peak, since neither program gives memory back before its exit (abschluss frees its table of
// account files at the exit, so its row is judged on ru_maxrss too); ru_maxrss alone is not exact enough
// here: the kernel's resident counters are summed per processor and are read in steps of up to 128 KiB.
outcome run(const std::vector<std::string>& command, const fs::path& folder, const std::string& input,
            const std::string& output, const std::string& errors, memory_probe probe = memory_probe::none)
{
    std::vector<char*> arguments;
    for (const std::string& part : command)
        arguments.push_back(const_cast<char*>(part.c_str()));
    arguments.push_back(nullptr);
    std::string folder_text = folder.string();
    const char* in = input.empty() ? "/dev/null" : input.c_str();
    const char* out = output.empty() ? "/dev/null" : output.c_str();
    const char* err = errors.empty() ? "/dev/null" : errors.c_str();

    outcome result;
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        int in_file = open(in, O_RDONLY);
        int out_file = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int err_file = open(err, O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (in_file < 0 || out_file < 0 || err_file < 0 || chdir(folder_text.c_str()) != 0)
            _exit(126);
        dup2(in_file, 0);
        dup2(out_file, 1);
        dup2(err_file, 2);
        close(in_file);
        close(out_file);
        close(err_file);
        if (probe == memory_probe::at_exit) {
            personality(ADDR_NO_RANDOMIZE);
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        }
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    if (child < 0) {
        problem(std::string("fork failed: ") + std::strerror(errno));
        return result;
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        if (wait4(child, &status, 0, &usage) < 0) {
            if (errno == EINTR)
                continue;
            problem(std::string("wait4 failed: ") + std::strerror(errno));
            return result;
        }
        if (!WIFSTOPPED(status))
            break;
        // Traced: the stop after exec, the stop at the exit, or a signal to hand on.
        int signal = WSTOPSIG(status);
        if (signal == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXIT) {
            result.exit_rss_kib = resident_kib(child);
            signal = 0;
        } else if (signal == SIGTRAP) {
            ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
            signal = 0;
        }
        ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peak_kib = usage.ru_maxrss;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string read_file(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A fresh empty folder.
void make_empty(const fs::path& folder)
{
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    if (error)
        problem("cannot make " + folder.string() + ": " + error.message());
}

// Writes out what the file systems still owe (the folder removed before a run, the reports of the run
// before), so that no timed run pays for the one before it.
void settle() { sync(); }

struct books {
    fs::path root;
    fs::path folder() const { return root / "books"; }
    std::string chart() const { return (root / "chart.txt").string(); }
    std::string journal() const { return (root / "journal.ledger").string(); }
    std::string profit() const { return read_file(root / "profit.txt"); }
};

books make_books(const options& o, unsigned accounts, unsigned entries)
{
    books made{fs::path(o.work) / ("books-" + std::to_string(accounts) + "x" + std::to_string(entries))};
    std::error_code error;
    fs::remove_all(made.root, error);
    fs::create_directories(o.work, error);
    outcome result = run({o.make_books, "--accounts", std::to_string(accounts), "--entries", std::to_string(entries),
                          "--seed", std::to_string(o.seed), made.root.string()},
                         o.work, "", "", "");
    if (result.status != 0)
        problem("make_books did not make the books of " + std::to_string(accounts) + " accounts");
    else
        std::printf("made %u accounts x %u entry lines in %.2f s (%s)\n", accounts, entries, result.seconds,
                    made.root.c_str());
    return made;
}

struct series {
    std::string name;
    std::vector<double> seconds;

    double median() const
    {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        std::size_t n = sorted.size();
        if (n == 0)
            return 0;
        return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    double min() const { return seconds.empty() ? 0 : *std::min_element(seconds.begin(), seconds.end()); }
    double max() const { return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()); }
};

std::string find_in_path(const char* program)
{
    const char* path = std::getenv("PATH");
    std::stringstream parts(path == nullptr ? "" : path);
    std::string folder;
    while (std::getline(parts, folder, ':')) {
        fs::path candidate = fs::path(folder.empty() ? "." : folder) / program;
        if (access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate))
            return candidate.string();
    }
    return {};
}

std::string processor_name()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line))
        if (line.starts_with("model name")) {
            std::size_t colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(line.find_first_not_of(" \t", colon + 1));
        }
    return "unknown processor";
}

std::string first_line(const std::string& text)
{
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Every account file that konten made must be the start of the generated one, and the create floor must
// make the very same files.
void check_heads(const options& o, const books& b, const fs::path& work)
{
    fs::path by_konten = work / "heads-konten";
    fs::path by_floor = work / "heads-floor";
    make_empty(by_konten);
    make_empty(by_floor);
    outcome k = run({o.konten}, by_konten, b.chart(), "", (work / "konten.err").string());
    outcome f = run({o.create_floor}, by_floor, b.chart(), "", "");
    if (k.status != 0 || !read_file(work / "konten.err").empty())
        problem("konten did not make the account files cleanly");
    if (f.status != 0)
        problem("the create floor did not make the account files");
    std::size_t files = 0;
    std::size_t unlike = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(by_konten)) {
        ++files;
        std::string made = read_file(entry.path());
        std::string generated = read_file(b.folder() / entry.path().filename());
        std::string floor = read_file(by_floor / entry.path().filename());
        if (made.empty() || generated.compare(0, made.size(), made) != 0 || floor != made)
            ++unlike;
    }
    std::size_t generated_files = 0;
    for (auto it = fs::directory_iterator(b.folder()); it != fs::directory_iterator(); ++it)
        generated_files += it->path().extension() == ".hb" ? 1 : 0;
    if (unlike > 0 || files != generated_files)
        problem("account file heads: " + std::to_string(unlike) + " of " + std::to_string(files) +
                " files differ from konten's (" + std::to_string(generated_files) + " generated)");
    else
        std::printf("account file heads: all %zu generated files begin with what konten writes, and the create "
                    "floor writes the same files\n",
                    files);
    fs::remove_all(by_konten);
    fs::remove_all(by_floor);
}

// Parses ledger's total "1234.56" (or "-1234.56", or "0") into cents.
bool cents_of(std::string text, long long& cents)
{
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        text = "0";
    else
        text = text.substr(start);
    bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    if (fraction.size() > 2 || whole.empty())
        return false;
    fraction.resize(2, '0');
    long long value = 0;
    for (char c : whole + fraction) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    cents = negative ? -value : value;
    return true;
}

std::string profit_line(long long cents)
{
    char amount[40];
    unsigned long long magnitude = cents < 0 ? 0ull - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    std::snprintf(amount, sizeof amount, "%s%llu.%02llu", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    char line[64];
    std::snprintf(line, sizeof line, "Gewinn %10s DM", amount);
    return line;
}

void print_series(const series& s, unsigned runs)
{
    std::printf("| %-44s | %9.1f | %9.1f | %9.1f | %4u |\n", s.name.c_str(), s.median() * 1000, s.min() * 1000,
                s.max() * 1000, runs);
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

// abschluss and the read floor on books b, in turn, after one run of each that brings the files into the
// cache. Each closing must print the profit in whole cents and nothing on standard error.
void time_closing_and_floor(const options& o, const books& b, const fs::path& work, unsigned repetitions,
                            series& closing, series& floor)
{
    std::string expected = first_line(b.profit()) + "\r\n";
    auto run_one = [&](bool closing_now) {
        std::string out = (work / "abschluss.out").string();
        std::string err = (work / "abschluss.err").string();
        settle();
        outcome result = closing_now ? run({o.abschluss}, b.folder(), b.chart(), out, err)
                                     : run({o.read_floor}, b.folder(), b.chart(), "", "");
        if (closing_now && (result.status != 0 || !read_file(err).empty() || read_file(out) != expected))
            problem("abschluss on " + b.root.filename().string() + " ended with " + std::to_string(result.status) +
                    " and printed \"" + first_line(read_file(out)) + "\"");
        if (!closing_now && result.status != 0)
            problem("the read floor read nothing");
        return result.seconds;
    };
    run_one(true);
    run_one(false);
    for (unsigned r = 0; r < repetitions; ++r)
        for (int turn = 0; turn < 2; ++turn) {
            bool closing_now = (turn == 0) == (r % 2 == 0);
            (closing_now ? closing : floor).seconds.push_back(run_one(closing_now));
        }
}

// pruefen where the accounts are few and their lines many: at lines_accounts x 1,000 and x 10,000 entry
// lines (10^7), pruefen and abschluss in turn on the same books; pruefen's peak memory (ru_maxrss, the
// highest of its runs) against its fixed part, its run on the same chart with 10 lines an account.
struct lines_figures {
    series checking[2];
    series closing[2];
    long fixed_kib = 0;
    long large_kib = 0;
    double added_lines = 0;
};

void time_checking_lines(const options& o, const fs::path& work, lines_figures& figures)
{
    const unsigned entries[3] = {10, 1000, 10000};
    for (int size = 0; size < 3; ++size) {
        books b = make_books(o, o.lines_accounts, entries[size]);
        std::string expected = first_line(b.profit()) + "\r\n";
        std::string shape = std::to_string(o.lines_accounts) + " x " + std::to_string(entries[size]);
        auto check_once = [&]() {
            std::string err = (work / "pruefen.err").string();
            settle();
            outcome result = run({o.pruefen}, b.folder(), b.chart(), "", err);
            if (result.status != 0 || !read_file(err).empty())
                problem("pruefen on " + shape + " ended with " + std::to_string(result.status) + " and wrote \"" +
                        first_line(read_file(err)) + "\"");
            return result;
        };
        auto close_once = [&]() {
            std::string out = (work / "abschluss.out").string();
            std::string err = (work / "abschluss.err").string();
            settle();
            outcome result = run({o.abschluss}, b.folder(), b.chart(), out, err);
            if (result.status != 0 || !read_file(err).empty() || read_file(out) != expected)
                problem("abschluss on " + shape + " ended with " + std::to_string(result.status));
            return result;
        };
        if (size == 0) {
            for (unsigned r = 0; r < 3; ++r)
                figures.fixed_kib = std::max(figures.fixed_kib, check_once().peak_kib);
        } else {
            series& checking = figures.checking[size - 1];
            series& closing = figures.closing[size - 1];
            checking.name = "pruefen, " + shape + " lines";
            closing.name = "abschluss beside it, " + shape + " lines";
            check_once();
            close_once();
            for (unsigned r = 0; r < o.repetitions; ++r)
                for (int turn = 0; turn < 2; ++turn) {
                    if ((turn == 0) == (r % 2 == 0)) {
                        closing.seconds.push_back(close_once().seconds);
                        continue;
                    }
                    outcome result = check_once();
                    checking.seconds.push_back(result.seconds);
                    if (size == 2)
                        figures.large_kib = std::max(figures.large_kib, result.peak_kib);
                }
        }
        fs::remove_all(b.root);
    }
    figures.added_lines = static_cast<double>(o.lines_accounts) * (entries[2] - entries[0]);
}

// vortragen on books b, timed in turn with what it cannot do without: the create floor of the files it
// makes (in an empty folder, plain and with one sync of the file system at its end) and abschluss of the
// same books. The generated books have no carry-forward account that balances to zero, so konten adds
// two accounts to them, Vortrag (9000, the chart's first carry-forward account) and Gewinn (9001, which
// takes the profit), and takes them out again at the end. Each run must make the new books (exit 0,
// nothing on standard error, the profit carried to Gewinn as its last line, one account file a chart line).
struct carry_forward_series {
    series carrying{"vortragen", {}};
    series floor{"create floor of its files", {}};
    series durable_floor{"durable create floor of its files", {}};
    series closing{"abschluss, beside vortragen", {}};
};

void time_carry_forward(const options& o, const books& b, const fs::path& work, carry_forward_series& timed)
{
    std::string chart = (work / "vortragen.chart").string();
    std::string added = (work / "vortragen-accounts.chart").string();
    std::ofstream(added, std::ios::binary) << "Vortrag 9000\r\nGewinn 9001\r\n";
    std::ofstream(chart, std::ios::binary) << read_file(added) << read_file(b.chart());
    std::string err = (work / "vortragen.err").string();
    outcome made = run({o.konten}, b.folder(), added, "", err);
    if (made.status != 0 || !read_file(err).empty())
        problem("konten did not add Vortrag and Gewinn to the books: " + first_line(read_file(err)));
    std::string profit = first_line(b.profit());
    std::string carried_line = profit + " auf Gewinn";
    std::size_t files = o.accounts + 2;
    timed.carrying.name += ", " + std::to_string(files) + " files";
    timed.floor.name += ", " + std::to_string(files);
    timed.durable_floor.name += ", " + std::to_string(files);
    fs::path target = work / "carried";
    fs::path floor_folder = work / "made";
    auto run_one = [&](unsigned which) {
        std::string out = (work / "vortragen.out").string();
        std::error_code error;
        fs::remove_all(target, error);
        make_empty(floor_folder);
        settle();
        if (which == 0) {
            outcome result = run({o.vortragen, "--gewinn", "Gewinn", target.string()}, b.folder(), chart, out, err);
            std::string printed = read_file(out);
            std::size_t last = printed.rfind('\n', printed.size() >= 2 ? printed.size() - 2 : 0);
            std::string last_line = first_line(last == std::string::npos ? printed : printed.substr(last + 1));
            std::size_t made_files = 0;
            for (auto it = fs::directory_iterator(target, error); !error && it != fs::directory_iterator(); ++it)
                ++made_files;
            if (result.status != 0 || !read_file(err).empty() || last_line != carried_line || made_files != files)
                problem("vortragen ended with " + std::to_string(result.status) + ", made " +
                        std::to_string(made_files) + " files, printed \"" + last_line + "\" last (expected \"" +
                        carried_line + "\") and wrote \"" + first_line(read_file(err)) + "\" to standard error");
            timed.carrying.seconds.push_back(result.seconds);
        } else if (which == 3) {
            outcome result = run({o.abschluss}, b.folder(), chart, out, err);
            if (result.status != 0 || !read_file(err).empty() || first_line(read_file(out)) != profit)
                problem("abschluss beside vortragen ended with " + std::to_string(result.status) + " and printed \"" +
                        first_line(read_file(out)) + "\"");
            timed.closing.seconds.push_back(result.seconds);
        } else {
            std::vector<std::string> command = {o.create_floor};
            if (which == 2)
                command.push_back("--sync");
            outcome result = run(command, floor_folder, chart, "", "");
            if (result.status != 0)
                problem("the create floor did not make the files of vortragen");
            (which == 1 ? timed.floor : timed.durable_floor).seconds.push_back(result.seconds);
        }
    };
    run_one(3);  // the old books into the cache, not counted: round r of each series is its r-th run
    timed.closing.seconds.clear();
    for (unsigned r = 0; r < o.repetitions; ++r)
        for (unsigned turn = 0; turn < 4; ++turn)
            run_one((turn + r) % 4);
    std::error_code error;
    fs::remove_all(target, error);
    fs::remove_all(floor_folder, error);
    fs::remove(b.folder() / "Vortrag.hb", error);
    fs::remove(b.folder() / "Gewinn.hb", error);
}

bool parse_count(const char* text, unsigned& out)
{
    auto [end, error] = std::from_chars(text, text + std::strlen(text), out);
    return error == std::errc() && *end == '\0';
}

bool parse_options(int argc, char** argv, options& o)
{
    bool smoke = false;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        bool ok = true;
        if (argument == "--smoke")
            smoke = true;
        else if (argument == "--no-ledger")
            o.use_ledger = false;
        else if (argument == "--untraced")
            o.trace = false;
        else if (argument == "--pruefen-lines")
            o.pruefen_lines = true;
        else if ((v = value()) == nullptr)
            return false;
        else if (argument == "--konten")
            o.konten = v;
        else if (argument == "--abschluss")
            o.abschluss = v;
        else if (argument == "--pruefen")
            o.pruefen = v;
        else if (argument == "--vortragen")
            o.vortragen = v;
        else if (argument == "--make-books")
            o.make_books = v;
        else if (argument == "--read-floor")
            o.read_floor = v;
        else if (argument == "--create-floor")
            o.create_floor = v;
        else if (argument == "--work")
            o.work = v;
        else if (argument == "--build-type")
            o.build_type = v;
        else if (argument == "--accounts")
            ok = parse_count(v, o.accounts);
        else if (argument == "--entries")
            ok = parse_count(v, o.entries);
        else if (argument == "--repetitions")
            ok = parse_count(v, o.repetitions);
        else if (argument == "--ledger-repetitions")
            ok = parse_count(v, o.ledger_repetitions);
        else if (argument == "--memory-entries")
            ok = parse_count(v, o.memory_entries);
        else if (argument == "--seed")
            ok = parse_count(v, o.seed);
        else if (argument == "--long-accounts")
            ok = parse_count(v, o.long_accounts);
        else if (argument == "--long-entries") {
            o.long_entries.clear();
            std::stringstream parts(v);
            std::string part;
            while (ok && std::getline(parts, part, ',')) {
                unsigned count = 0;
                ok = parse_count(part.c_str(), count) && count >= 1;
                o.long_entries.push_back(count);
            }
            ok = ok && o.long_entries.size() == 2;
        } else if (argument == "--memory-accounts") {
            o.memory_accounts.clear();
            std::stringstream parts(v);
            std::string part;
            while (ok && std::getline(parts, part, ',')) {
                unsigned count = 0;
                ok = parse_count(part.c_str(), count);
                o.memory_accounts.push_back(count);
            }
            ok = ok && o.memory_accounts.size() == 2;
        } else
            return false;
        if (!ok)
            return false;
    }
    if (smoke) {
        o.accounts = 20;
        o.entries = 4;
        o.repetitions = 1;
        o.ledger_repetitions = 1;
        o.memory_accounts = {10, 50};
        o.memory_entries = 2;
        o.long_accounts = 5;
        o.long_entries = {20, 40};
    }
    return !o.konten.empty() && !o.abschluss.empty() && !o.make_books.empty() && !o.read_floor.empty() &&
           !o.create_floor.empty() && !o.work.empty() && o.accounts >= 2 && o.repetitions >= 1 &&
           o.memory_accounts[0] >= 2 && o.memory_accounts[1] >= 2;
}

}  // namespace

int main(int argc, char** argv)
{
    options o;
    if (!parse_options(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: bench_runner --konten P --abschluss P --make-books P --read-floor P --create-floor P "
                     "--work FOLDER\n"
                     "       [--accounts N] [--entries M] [--repetitions R] [--ledger-repetitions R]\n"
                     "       [--memory-accounts N1,N2] [--memory-entries M] [--long-accounts N] [--long-entries M1,M2]\n"
                     "       [--seed S] [--no-ledger] [--untraced] [--smoke]\n"
                     "       [--pruefen P [--pruefen-lines]] [--vortragen P]\n"
                     "       [--build-type T]\n");
        return 2;
    }
    for (std::string* path : {&o.konten, &o.abschluss, &o.make_books, &o.read_floor, &o.create_floor})
        *path = fs::absolute(*path).string();
    o.work = fs::absolute(o.work).string();
    if (!o.pruefen.empty())
        o.pruefen = fs::absolute(o.pruefen).string();
    if (!o.vortragen.empty())
        o.vortragen = fs::absolute(o.vortragen).string();

    fs::path work(o.work);
    std::error_code made_error;
    fs::create_directories(work, made_error);
    if (made_error) {
        std::fprintf(stderr, "bench_runner: cannot make %s: %s\n", work.c_str(), made_error.message().c_str());
        return 2;
    }

    std::printf("machine: %ld cores, %s; build type %s\n", sysconf(_SC_NPROCESSORS_ONLN), processor_name().c_str(),
                o.build_type.c_str());
    std::string ledger = o.use_ledger ? find_in_path("ledger") : "";
    if (ledger.empty())
        std::printf("ledger: %s; its rows are left out\n", o.use_ledger ? "not installed" : "not asked for");
    else {
        run({ledger, "--version"}, work, "", (work / "ledger.version").string(), "");
        std::printf("ledger: %s (%s)\n", ledger.c_str(), first_line(read_file(work / "ledger.version")).c_str());
    }
    std::fflush(stdout);

    books timed = make_books(o, o.accounts, o.entries);
    check_heads(o, timed, work);
    std::fflush(stdout);

    // konten, the create floor, the durable create floor (the same, with one sync of the file system at
    // its end: what a set-up whose files are on the disk when it ends takes at least) and the whole-file
    // floor (each file named only once it is on the disk: what a set-up whose files are whole or absent
    // after a power loss takes at least), each run in a new empty folder, in turn.
    series konten{"konten, " + std::to_string(o.accounts) + " accounts", {}};
    series create_floor{"create floor, " + std::to_string(o.accounts) + " accounts", {}};
    series durable_floor{"durable create floor, " + std::to_string(o.accounts) + " accounts", {}};
    series whole_floor{"whole-file create floor, " + std::to_string(o.accounts) + " accounts", {}};
    const char* floor_names[] = {"konten", "the create floor", "the durable create floor", "the whole-file create floor"};
    for (unsigned r = 0; r < o.repetitions; ++r) {
        for (unsigned turn = 0; turn < 4; ++turn) {
            unsigned which = (turn + r) % 4;
            series& timed_series = which == 0 ? konten : which == 1 ? create_floor : which == 2 ? durable_floor : whole_floor;
            std::vector<std::string> command = {which == 0 ? o.konten : o.create_floor};
            if (which == 2)
                command.push_back("--sync");
            if (which == 3)
                command.push_back("--whole");
            fs::path folder = work / "made";
            make_empty(folder);
            settle();
            std::string errors = (work / "made.err").string();
            outcome result = run(command, folder, timed.chart(), "", errors);
            if (result.status != 0 || !read_file(errors).empty())
                problem(std::string(floor_names[which]) +
                        " ended with " + std::to_string(result.status) + ": " + first_line(read_file(errors)));
            timed_series.seconds.push_back(result.seconds);
        }
    }
    fs::remove_all(work / "made");

    // abschluss, the read floor and ledger, in turn; one run of each first brings the files into the cache.
    series closing{"abschluss, " + std::to_string(o.accounts) + " x " + std::to_string(o.entries) + " lines", {}};
    series read_floor{"read floor, " + std::to_string(o.accounts) + " files", {}};
    series ledger_balance{"ledger -f journal balance", {}};
    // abschluss once more with the plain calls, every account file opened and read one call at a time.
    series closing_plain{"abschluss, plain calls, " + std::to_string(o.accounts) + " x " + std::to_string(o.entries) + " lines", {}};
    std::string expected_profit = first_line(timed.profit());
    std::string printed_profit;
    auto close_once = [&]() {
        std::string out = (work / "abschluss.out").string();
        std::string err = (work / "abschluss.err").string();
        outcome result = run({o.abschluss}, timed.folder(), timed.chart(), out, err);
        printed_profit = read_file(out);
        if (result.status != 0 || !read_file(err).empty() || printed_profit != expected_profit + "\r\n")
            problem("abschluss ended with " + std::to_string(result.status) + ", printed \"" + first_line(printed_profit) +
                    "\" (expected \"" + expected_profit + "\") and wrote \"" + first_line(read_file(err)) +
                    "\" to standard error");
        return result;
    };
    close_once();
    run({o.read_floor}, timed.folder(), timed.chart(), "", "");
    for (unsigned r = 0; r < o.repetitions; ++r) {
        bool with_ledger = !ledger.empty() && r < o.ledger_repetitions;
        int programs = with_ledger ? 4 : 3;
        for (int turn = 0; turn < programs; ++turn) {
            int which = (turn + static_cast<int>(r)) % programs;
            settle();
            if (which == 0)
                closing.seconds.push_back(close_once().seconds);
            else if (which == 2) {
                setenv("LEDGER_PLAIN_CALLS", "1", 1);
                closing_plain.seconds.push_back(close_once().seconds);
                unsetenv("LEDGER_PLAIN_CALLS");
            } else if (which == 1) {
                outcome result = run({o.read_floor}, timed.folder(), timed.chart(), "", "");
                if (result.status != 0)
                    problem("the read floor read nothing");
                read_floor.seconds.push_back(result.seconds);
            } else {
                outcome result = run({ledger, "-f", timed.journal(), "balance"}, work, "", "", "");
                if (result.status != 0)
                    problem("ledger ended with " + std::to_string(result.status));
                ledger_balance.seconds.push_back(result.seconds);
            }
        }
    }

    // pruefen and abschluss, in turn, on the same books: pruefen reads them as abschluss does and pairs the
    // two lines of every booking; on these balanced books it must find nothing.
    series checking{"pruefen, " + std::to_string(o.accounts) + " x " + std::to_string(o.entries) + " lines", {}};
    series closing_beside{"abschluss, beside pruefen", {}};
    long checking_peak_kib = 0;
    for (unsigned r = 0; !o.pruefen.empty() && r < o.repetitions; ++r) {
        for (int turn = 0; turn < 2; ++turn) {
            settle();
            if ((turn == 0) == (r % 2 == 0)) {
                closing_beside.seconds.push_back(close_once().seconds);
                continue;
            }
            std::string err = (work / "pruefen.err").string();
            outcome result = run({o.pruefen}, timed.folder(), timed.chart(), "", err);
            if (result.status != 0 || !read_file(err).empty())
                problem("pruefen ended with " + std::to_string(result.status) + " and wrote \"" +
                        first_line(read_file(err)) + "\" to standard error");
            checking.seconds.push_back(result.seconds);
            checking_peak_kib = std::max(checking_peak_kib, result.peak_kib);
        }
    }

    lines_figures lines;
    if (!o.pruefen.empty() && o.pruefen_lines)
        time_checking_lines(o, work, lines);
    // vortragen against the create floor of its files and abschluss of the same books, in turn.
    carry_forward_series carried;
    if (!o.vortragen.empty())
        time_carry_forward(o, timed, work, carried);

    // The profit that ledger computes: the balance of the income and expense accounts, its sign turned.
    std::string ledger_check;
    if (!ledger.empty()) {
        std::string out = (work / "ledger.profit").string();
        run({ledger, "-f", timed.journal(), "--balance-format", "%(quantity(scrub(display_total)))\n", "--no-total",
             "--depth", "1", "balance", "^GuV"},
            work, "", out, "");
        long long cents = 0;
        if (!cents_of(read_file(out), cents))
            problem("cannot read ledger's balance of the income accounts: \"" + first_line(read_file(out)) + "\"");
        std::string from_ledger = profit_line(-cents);
        bool equal = from_ledger == first_line(printed_profit);
        if (!equal)
            problem("abschluss prints \"" + first_line(printed_profit) + "\", ledger computes \"" + from_ledger + "\"");
        ledger_check = std::string(equal ? "equal" : "DIFFERENT") + " to ledger's (income accounts' balance " +
                       first_line(read_file(out)) + " DM, its sign turned)";
    } else
        ledger_check = "not checked against ledger (not installed)";

    // Peak resident memory at two sizes of the chart, three runs each, the highest counting.
    struct memory_row {
        std::string name;
        long resident[2] = {0, 0};  // page by page, at the exit
        long maxrss[2] = {0, 0};    // ru_maxrss
    };
    memory_row memory[3] = {{"konten", {}, {}}, {"abschluss", {}, {}}, {"read floor (what any program takes)", {}, {}}};
    bool exact = true;
    // At the two sizes of the chart abschluss is also timed against the read floor: many small files, where
    // opening them weighs most, and a small firm's books, where the start of the program weighs most (those
    // runs are short, so they are repeated three times as often).
    series small_closing[2];
    series small_floor[2];
    for (int size = 0; size < 2; ++size) {
        books b = make_books(o, o.memory_accounts[size], o.memory_entries);
        std::string shape = std::to_string(o.memory_accounts[size]) + " x " + std::to_string(o.memory_entries);
        small_closing[size].name = "abschluss, " + shape + " lines";
        small_floor[size].name = "read floor, " + std::to_string(o.memory_accounts[size]) + " files";
        time_closing_and_floor(o, b, work, size == 0 ? 3 * o.repetitions : o.repetitions, small_closing[size],
                               small_floor[size]);
        fs::path folder = work / "made";
        for (int repetition = 0; repetition < 3; ++repetition) {
            make_empty(folder);
            memory_probe probe = o.trace ? memory_probe::at_exit : memory_probe::none;
            outcome measured[3] = {
                run({o.konten}, folder, b.chart(), "", "", probe),
                run({o.abschluss}, b.folder(), b.chart(), "", "", probe),
                run({o.read_floor}, b.folder(), b.chart(), "", "", probe),
            };
            for (int i = 0; i < 3; ++i) {
                if (measured[i].status != 0)
                    problem("the memory run of " + memory[i].name + " ended with " +
                            std::to_string(measured[i].status));
                if (measured[i].exit_rss_kib == 0)
                    exact = false;  // not traced: ru_maxrss is all there is
                long resident = measured[i].exit_rss_kib != 0 ? measured[i].exit_rss_kib : measured[i].peak_kib;
                memory[i].resident[size] = std::max(memory[i].resident[size], resident);
                memory[i].maxrss[size] = std::max(memory[i].maxrss[size], measured[i].peak_kib);
            }
        }
        fs::remove_all(folder);
        fs::remove_all(b.root);
    }

    // Few long account files, where the line parse weighs most: abschluss against the read floor, in turn.
    series long_closing[2];
    series long_floor[2];
    for (int size = 0; size < 2; ++size) {
        books b = make_books(o, o.long_accounts, o.long_entries[size]);
        std::string shape = std::to_string(o.long_accounts) + " x " + std::to_string(o.long_entries[size]);
        long_closing[size].name = "abschluss, " + shape + " lines";
        long_floor[size].name = "read floor, " + shape + " lines";
        time_closing_and_floor(o, b, work, o.repetitions, long_closing[size], long_floor[size]);
        fs::remove_all(b.root);
    }

    std::printf("\n| %-44s | %9s | %9s | %9s | %4s |\n", "time (ms)", "median", "min", "max", "runs");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(11, '-').c_str(),
                std::string(11, '-').c_str(), std::string(11, '-').c_str(), std::string(6, '-').c_str());
    print_series(closing, o.repetitions);
    print_series(closing_plain, o.repetitions);
    print_series(read_floor, o.repetitions);
    for (int size : {1, 0}) {
        print_series(small_closing[size], static_cast<unsigned>(small_closing[size].seconds.size()));
        print_series(small_floor[size], static_cast<unsigned>(small_floor[size].seconds.size()));
    }
    for (int size : {1, 0}) {
        print_series(long_closing[size], o.repetitions);
        print_series(long_floor[size], o.repetitions);
    }
    if (!ledger.empty())
        print_series(ledger_balance, static_cast<unsigned>(ledger_balance.seconds.size()));
    if (!o.pruefen.empty()) {
        print_series(checking, o.repetitions);
        print_series(closing_beside, o.repetitions);
    }
    for (int size = 0; size < 2 && o.pruefen_lines; ++size) {
        print_series(lines.checking[size], o.repetitions);
        print_series(lines.closing[size], o.repetitions);
    }
    if (!o.vortragen.empty()) {
        print_series(carried.carrying, o.repetitions);
        print_series(carried.floor, o.repetitions);
        print_series(carried.durable_floor, o.repetitions);
        print_series(carried.closing, o.repetitions);
    }
    print_series(konten, o.repetitions);
    print_series(create_floor, o.repetitions);
    print_series(durable_floor, o.repetitions);
    print_series(whole_floor, o.repetitions);

    std::string small = std::to_string(o.memory_accounts[0]);
    std::string large = std::to_string(o.memory_accounts[1]);
    std::printf("\n| %-44s | %15s | %15s | %8s | %23s |\n",
                ("peak RSS (KiB), " + std::to_string(o.memory_entries) + " entry lines per account").c_str(),
                (small + " accounts").c_str(), (large + " accounts").c_str(), "growth",
                ("ru_maxrss " + small + " / " + large).c_str());
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(17, '-').c_str(),
                std::string(17, '-').c_str(), std::string(10, '-').c_str(), std::string(8, '-').c_str(),
                std::string(25, '-').c_str());
    // abschluss may keep one table that grows with the account files it has closed, 16 bytes a file.
    long more_files = static_cast<long>(o.memory_accounts[1]) - static_cast<long>(o.memory_accounts[0]);
    long closing_allowance = 64 + (16 * std::max(more_files, 0L) + 1023) / 1024;
    for (int i = 0; i < 3; ++i) {
        long growth = memory[i].resident[1] - memory[i].resident[0];
        bool met = growth <= 64 && growth >= -64;
        if (i == 1)
            met = std::max(growth, memory[i].maxrss[1] - memory[i].maxrss[0]) <= closing_allowance;
        std::string maxrss = std::to_string(memory[i].maxrss[0]) + " / " + std::to_string(memory[i].maxrss[1]);
        std::printf("| %-44s | %15ld | %15ld | %8ld | %-6s | %23s |\n", memory[i].name.c_str(), memory[i].resident[0],
                    memory[i].resident[1], growth, i < 2 ? verdict(met) : "", maxrss.c_str());
    }
    std::printf("(abschluss: <= %ld KiB, 64 and 16 bytes for each further account file, judged on the larger growth of "
                "both counts, as it frees that table at its exit)\n",
                closing_allowance);
    if (exact)
        std::printf("(resident set counted page by page at the exit; ru_maxrss is read by the kernel in steps of up "
                    "to 128 KiB)\n");
    else
        std::printf("(the programs were not traced: the figures are ru_maxrss, read by the kernel in steps of up "
                    "to 128 KiB)\n");

    if (!o.pruefen.empty())
        std::printf("pruefen: peak RSS %ld KiB (ru_maxrss) on %u x %u entry lines; its records grow with them\n",
                    checking_peak_kib, o.accounts, o.entries);
    if (!o.pruefen.empty() && o.pruefen_lines)
        std::printf("pruefen: peak RSS %ld KiB (ru_maxrss) on %u x 10000 entry lines, %ld KiB on %u x 10 (its fixed "
                    "part)\n",
                    lines.large_kib, o.lines_accounts, lines.fixed_kib, o.lines_accounts);
    // Every target in one table. The time ratios are judged on the medians; the ratio of the fastest runs
    // shows how much of a miss is noise.
    std::printf("\n| %-50s | %9s | %-9s | %-6s | %12s |\n", "target", "medians", "target", "", "fastest runs");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(52, '-').c_str(), std::string(11, '-').c_str(),
                std::string(11, '-').c_str(), std::string(8, '-').c_str(), std::string(14, '-').c_str());
    auto ratio_row = [](const std::string& name, const series& over, const series& under, const char* target,
                        double bound, bool at_least = false) {
        double ratio = over.median() / under.median();
        bool met = at_least ? ratio >= bound : ratio <= bound;
        std::printf("| %-50s | %9.2f | %-9s | %-6s | %12.2f |\n", name.c_str(), ratio, target, verdict(met),
                    over.min() / under.min());
    };
    std::string main_shape = std::to_string(o.accounts) + " x " + std::to_string(o.entries);
    ratio_row("abschluss / read floor, " + main_shape, closing, read_floor, "<= 1.4", 1.4);
    ratio_row("  the same with the plain calls", closing_plain, read_floor, "<= 1.3", 1.3);
    ratio_row("abschluss / read floor, " + large + " x " + std::to_string(o.memory_entries), small_closing[1],
              small_floor[1], "<= 1.1", 1.1);
    ratio_row("abschluss / read floor, " + small + " x " + std::to_string(o.memory_entries), small_closing[0],
              small_floor[0], "<= 1.15", 1.15);
    const std::string long_shape[2] = {std::to_string(o.long_accounts) + " x " + std::to_string(o.long_entries[0]),
                                       std::to_string(o.long_accounts) + " x " + std::to_string(o.long_entries[1])};
    ratio_row("abschluss / read floor, " + long_shape[1], long_closing[1], long_floor[1], "<= 2.0", 2.0);
    ratio_row("abschluss / read floor, " + long_shape[0], long_closing[0], long_floor[0], "<= 1.6", 1.6);
    ratio_row("konten / create floor, " + std::to_string(o.accounts) + " accounts", konten, create_floor, "<= 1.0", 1.0);
    std::printf("| %-50s | %9.2f | %-9s | %-6s | %12.2f |\n",
                ("konten / durable create floor, " + std::to_string(o.accounts) + " accounts").c_str(),
                konten.median() / durable_floor.median(), "-", "-", konten.min() / durable_floor.min());
    std::printf("| %-50s | %9.2f | %-9s | %-6s | %12.2f |\n",
                ("konten / whole-file create floor, " + std::to_string(o.accounts) + " accounts").c_str(),
                konten.median() / whole_floor.median(), "-", "-", konten.min() / whole_floor.min());
    if (!o.pruefen.empty())
        ratio_row("pruefen / abschluss, " + main_shape, checking, closing_beside, "<= 1.6", 1.6);
    if (!o.pruefen.empty() && o.pruefen_lines) {
        std::string few = std::to_string(o.lines_accounts);
        ratio_row("pruefen / abschluss, " + few + " x 10000", lines.checking[1], lines.closing[1], "<= 2.0", 2.0);
        ratio_row("pruefen, " + few + " x 10000 / " + few + " x 1000", lines.checking[1], lines.checking[0], "<= 10.5",
                  10.5);
        double per_line = static_cast<double>(lines.large_kib - lines.fixed_kib) * 1024 / lines.added_lines;
        std::printf("| %-50s | %9.2f | %-9s | %-6s | %12s |\n",
                    ("pruefen peak RSS per entry line, " + few + " x 10000").c_str(), per_line, "<= 24",
                    verdict(per_line <= 24), "");
    }
    if (!o.vortragen.empty()) {
        // vortragen reads the books as abschluss does and makes their files: what it takes beyond the two.
        const carry_forward_series& c = carried;
        double plain = c.carrying.median() / (c.floor.median() + c.closing.median());
        std::printf("| %-50s | %9.2f | %-9s | %-6s | %12.2f |\n",
                    ("vortragen / (create floor + abschluss) " + main_shape).c_str(), plain, "<= 1.2",
                    verdict(plain <= 1.2), c.carrying.min() / (c.floor.min() + c.closing.min()));
        std::printf("| %-50s | %9.2f | %-9s | %-6s | %12.2f |\n", "  the same with the durable create floor",
                    c.carrying.median() / (c.durable_floor.median() + c.closing.median()), "-", "-",
                    c.carrying.min() / (c.durable_floor.min() + c.closing.min()));
    }
    if (!ledger.empty())
        ratio_row("ledger / abschluss, " + main_shape, ledger_balance, closing, ">= 50", 50, true);
    else
        std::printf("| %-50s | %9s | %-9s | %-6s | %12s |\n", ("ledger / abschluss, " + main_shape).c_str(), "-",
                    ">= 50", "-", "-");
    // Memory: no growth with the chart beyond what abschluss remembers of the account files it took apart.
    double added_files = static_cast<double>(o.memory_accounts[1]) - static_cast<double>(o.memory_accounts[0]);
    for (int i = 0; i < 2; ++i) {
        double per_file = static_cast<double>(memory[i].resident[1] - memory[i].resident[0]) * 1024 / added_files;
        std::printf("| %-50s | %9.2f | %-9s | %-6s | %12s |\n",
                    (memory[i].name + " peak RSS growth, bytes per account").c_str(), per_file, "<= 16",
                    verdict(per_file <= 16), "");
    }

    if (!o.vortragen.empty()) {
        // The same ratio round by round (the four programs of a round ran one after the other): its spread.
        series rounds{"", {}};
        for (std::size_t r = 0; r < carried.carrying.seconds.size(); ++r)
            rounds.seconds.push_back(carried.carrying.seconds[r] /
                                     (carried.floor.seconds[r] + carried.closing.seconds[r]));
        std::printf("vortragen / (create floor + abschluss), round by round: median %.2f, from %.2f to %.2f in %zu "
                    "rounds\n",
                    rounds.median(), rounds.min(), rounds.max(), rounds.seconds.size());
    }
    bool profit_exact = first_line(printed_profit) == expected_profit;
    std::printf("\nprofit check: abschluss prints \"%s\": %s the profit in whole cents (\"%s\"); %s\n",
                first_line(printed_profit).c_str(), profit_exact ? "equal to" : "DIFFERENT from", expected_profit.c_str(),
                ledger_check.c_str());
    if (!profit_exact)
        problem("the profit line is not the profit in whole cents");
    std::printf("%s\n", all_good ? "all programs did their work" : "SOME PROGRAM DID NOT DO ITS WORK (see PROBLEM above)");
    return all_good ? 0 : 1;
}
