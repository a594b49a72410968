// The benchmark of one booking: buchen against the append floor, which appends the same three lines to the
// same kind of three files (open, append, fsync, close each; append_floor.cpp).
//
//   booking_bench --buchen P --floor P --make-books P --work FOLDER [--runs R] [--year N] [--sizes A,B,C]
//
// For each size (1,000, 10^5 and 10^6 entry lines by default) make_books makes books of 300 account files
// with that many entry lines in all and their Journal of the same bookings, so that buchen takes its Nummer
// from the journal's end. Then, in turn, R times (101 by default): one run of buchen, booking 1.00 between
// two accounts picked by a fixed sequence (its unit from the debit account's last line, as a user books),
// and one run of the floor, which appends exactly the three lines that this buchen run appended (the debit
// line, the credit line, the journal line) to copies of those three files. The year: new books of 300
// accounts without a journal, then N bookings (50,000 by default) entered one call at a time, each followed
// by the floor's call with the same three lines; the totals of both. Every buchen run must end with 0 and
// tell its booking with the next Nummer; else the bench ends with 1. The books are synced to the disk after
// make_books has made them, before any run. Timings are reported, never asserted.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "booking_bench: %s\n", message.c_str());
    std::exit(1);
}

struct options {
    std::string buchen;
    std::string floor;
    std::string make_books;
    fs::path work;
    unsigned runs = 101;
    unsigned year = 50000;
    std::vector<unsigned> sizes = {1000, 100000, 1000000};
};

constexpr unsigned account_count = 300;

// Runs the command in folder with standard output to out (or nowhere); gives its wall time in seconds and
// its exit status (-1 when it did not exit).
double run(const std::vector<std::string>& command, const fs::path& folder, const char* out, int& status)
{
    std::vector<char*> arguments;
    for (const std::string& part : command)
        arguments.push_back(const_cast<char*>(part.c_str()));
    arguments.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        int out_file = open(out == nullptr ? "/dev/null" : out, O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (out_file < 0 || chdir(folder.c_str()) != 0)
            _exit(126);
        dup2(out_file, 1);
        close(out_file);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    if (child < 0)
        fail(std::string("fork failed: ") + std::strerror(errno));
    int raw = 0;
    while (waitpid(child, &raw, 0) < 0 && errno == EINTR) {
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return seconds;
}

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The bytes of a file from offset on.
std::string read_from(const fs::path& path, std::uintmax_t offset)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> chart_names(const fs::path& chart)
{
    std::vector<std::string> names;
    std::istringstream lines(read_file(chart));
    std::string name;
    std::string number;
    while (lines >> name >> number)
        names.push_back(name);
    return names;
}

struct timings {
    std::vector<double> booking;
    std::vector<double> floor;

    static double median(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        std::size_t n = v.size();
        return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    static double quantile(std::vector<double> v, double q)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
    }
    // The ratios of the pairs, each booking against the floor run right after it.
    std::vector<double> ratios() const
    {
        std::vector<double> r;
        for (std::size_t i = 0; i < booking.size() && i < floor.size(); ++i)
            r.push_back(booking[i] / floor[i]);
        return r;
    }
};

// The books of one size, and the three files of the floor beside them.
struct bench_books {
    fs::path books;
    fs::path floor;
    std::vector<std::string> names;
    long next_nummer = 1;
    unsigned turn = 0;
};

bench_books make(const options& o, const std::string& label, unsigned entries_per_account, bool journal)
{
    bench_books b;
    fs::path root = o.work / label;
    fs::remove_all(root);
    std::vector<std::string> command = {o.make_books, "--accounts", std::to_string(account_count), "--entries",
                                        std::to_string(entries_per_account)};
    if (journal)
        command.push_back("--journal");
    command.push_back(root.string());
    int status = 0;
    run(command, o.work, nullptr, status);
    if (status != 0)
        fail("make_books failed for " + label);
    b.books = root / "books";
    b.floor = root / "floor";
    fs::create_directories(b.floor);
    b.names = chart_names(root / "chart.txt");
    // The books on the disk before any run, as a firm's books are: else the first sync of each file would
    // write out what make_books left in the page cache (up to 160 MB at 10^6 lines), a cost of the
    // generator's, not of a booking, and one that the floor's small files never pay.
    ::sync();
    if (journal)
        b.next_nummer = static_cast<long>(account_count) * entries_per_account / 2 + 1;
    return b;
}

// One booking by buchen and one floor run with its three lines; adds both times.
void book_once(const options& o, bench_books& b, timings& t)
{
    // A fixed walk over the pairs of accounts: never an account against itself.
    std::size_t n = b.names.size();
    std::size_t debit = (b.turn * 7919u) % n;
    std::size_t credit = (debit + 1 + (b.turn * 104729u) % (n - 1)) % n;
    ++b.turn;
    fs::path files[3] = {b.books / (b.names[debit] + ".hb"), b.books / (b.names[credit] + ".hb"), b.books / "Journal"};
    std::uintmax_t before[3];
    for (int i = 0; i < 3; ++i) {
        std::error_code error;
        before[i] = fs::exists(files[i]) ? fs::file_size(files[i], error) : 0;
    }
    fs::path told = b.floor.parent_path() / "told.txt";
    int status = 0;
    double seconds = run({o.buchen, b.names[debit], b.names[credit], "1.00", "Bench"}, b.books, told.c_str(), status);
    std::string expected_start = "Buchung " + std::to_string(b.next_nummer) + ": ";
    if (status != 0 || read_file(told).rfind(expected_start, 0) != 0)
        fail("buchen did not book Nummer " + std::to_string(b.next_nummer) + " in " + b.books.string());
    ++b.next_nummer;
    t.booking.push_back(seconds);

    std::vector<std::string> floor_command = {o.floor};
    for (int i = 0; i < 3; ++i) {
        fs::path copy = b.floor / ("file" + std::to_string(i));
        if (!fs::exists(copy))
            std::ofstream(copy, std::ios::binary).flush();
        floor_command.push_back(copy.string());
        floor_command.push_back(read_from(files[i], before[i]));
    }
    seconds = run(floor_command, b.floor, nullptr, status);
    if (status != 0)
        fail("the append floor failed");
    t.floor.push_back(seconds);
}

void print_time(const std::string& name, const std::vector<double>& seconds)
{
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    std::printf("| %-44s | %9.2f | %9.2f | %9.2f | %6zu |\n", name.c_str(), timings::median(seconds) * 1000,
                sorted.empty() ? 0 : sorted.front() * 1000, sorted.empty() ? 0 : sorted.back() * 1000, sorted.size());
}

options read_options(int argc, char** argv)
{
    options o;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        std::string value = i + 1 < argc ? argv[i + 1] : "";
        bool takes_value = true;
        if (argument == "--buchen")
            o.buchen = value;
        else if (argument == "--floor")
            o.floor = value;
        else if (argument == "--make-books")
            o.make_books = value;
        else if (argument == "--work")
            o.work = value;
        else if (argument == "--runs")
            o.runs = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        else if (argument == "--year")
            o.year = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        else if (argument == "--sizes") {
            o.sizes.clear();
            std::istringstream parts(value);
            std::string part;
            while (std::getline(parts, part, ','))
                o.sizes.push_back(static_cast<unsigned>(std::strtoul(part.c_str(), nullptr, 10)));
        } else
            fail("usage: booking_bench --buchen P --floor P --make-books P --work FOLDER [--runs R] [--year N] "
                 "[--sizes A,B,C]");
        if (takes_value)
            ++i;
    }
    if (o.buchen.empty() || o.floor.empty() || o.make_books.empty() || o.work.empty() || o.runs == 0)
        fail("usage: booking_bench --buchen P --floor P --make-books P --work FOLDER [--runs R] [--year N] "
             "[--sizes A,B,C]");
    for (std::string* path : {&o.buchen, &o.floor, &o.make_books})
        *path = fs::absolute(*path).string();
    o.work = fs::absolute(o.work);
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    options o = read_options(argc, argv);
    fs::create_directories(o.work);
    struct row {
        std::string name;
        timings t;
    };
    std::vector<row> rows;
    for (unsigned size : o.sizes) {
        unsigned per_account = std::max(1u, size / account_count);
        std::string label = std::to_string(per_account * account_count) + " lines";
        bench_books b = make(o, "booking-" + std::to_string(size), per_account, true);
        timings warm;
        book_once(o, b, warm);  // brings the files into the cache
        row r{label, {}};
        for (unsigned i = 0; i < o.runs; ++i)
            book_once(o, b, r.t);
        rows.push_back(r);
    }
    row year{"a year of " + std::to_string(o.year) + " bookings", {}};
    if (o.year > 0) {
        bench_books b = make(o, "booking-year", 0, false);
        for (unsigned i = 0; i < o.year; ++i)
            book_once(o, b, year.t);
    }

    std::printf("| time (ms)                                    |    median |       min |       max |   runs |\n");
    std::printf("|----------------------------------------------|-----------|-----------|-----------|--------|\n");
    for (const row& r : rows) {
        print_time("buchen, " + r.name + " in 300 files", r.t.booking);
        print_time("append floor, the same three lines", r.t.floor);
    }
    if (o.year > 0) {
        print_time("buchen, each call of " + year.name, year.t.booking);
        print_time("append floor, each call of the year", year.t.floor);
    }
    std::printf("\n| target                                             |   medians | target    |        | pairs q1 - q3 |\n");
    std::printf("|----------------------------------------------------|-----------|-----------|--------|---------------|\n");
    for (const row& r : rows) {
        double ratio = timings::median(r.t.booking) / timings::median(r.t.floor);
        std::vector<double> pairs = r.t.ratios();
        std::printf("| %-50s | %9.2f | %-9s | %-6s | %5.2f - %5.2f |\n", ("buchen / append floor, " + r.name).c_str(),
                    ratio, "<= 1.5", ratio <= 1.5 ? "met" : "MISSED", timings::quantile(pairs, 0.25),
                    timings::quantile(pairs, 0.75));
    }
    if (o.year > 0) {
        double booked = 0;
        double floor = 0;
        for (double s : year.t.booking)
            booked += s;
        for (double s : year.t.floor)
            floor += s;
        double ratio = booked / floor;
        std::vector<double> pairs = year.t.ratios();
        std::printf("| %-50s | %9.2f | %-9s | %-6s | %5.2f - %5.2f |\n",
                    ("buchen / append floor, " + year.name).c_str(), ratio, "<= 1.5", ratio <= 1.5 ? "met" : "MISSED",
                    timings::quantile(pairs, 0.25), timings::quantile(pairs, 0.75));
        std::printf("(the year: %.1f s of buchen, %.1f s of the floor, in turn)\n", booked, floor);
    }
    return 0;
}
