// The cost per line of the hot pieces of the ledger layer on their own: the field scanner of entry lines
// ("%lf %s %s %ld"), the common entry line read fast, and the amount writer (two decimals by the rounding
// rule).
#include "books/account_read.h"
#include "text/amount_text.h"
#include "text/field_scan.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

namespace {

// Entry lines as the books hold them (the line feed stays in the line), and a few that are not.
constexpr std::string_view entry_lines[] = {
    "          463.25 DM                 Wa000001    3500\n",
    "                         760.53 DM  An000000      10\n",
    "                      951177.93 DM  An000001     500\n",
    "           12.50 DM                 Kasse       1000\n",
    "12.50DM\n",
    "\n",
};

void scan_entry_lines(benchmark::State& state)
{
    double amount = 0;
    ledger::word unit;
    ledger::word konto;
    std::int32_t nummer = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        for (std::string_view line : entry_lines) {
            benchmark::DoNotOptimize(ledger::scan_entry_fields(line, amount, unit, konto, nummer));
            benchmark::ClobberMemory();
        }
        lines += std::size(entry_lines);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(lines));
}
BENCHMARK(scan_entry_lines);

// The same lines as the closing reads them: amount, unit word and side only, the common line read fast.
void scan_entry_sides(benchmark::State& state)
{
    ledger::entry_line entry;
    ledger::entry_scan found;
    std::size_t lines = 0;
    for (auto _ : state) {
        for (std::string_view line : entry_lines) {
            std::size_t unit_end = 0;
            benchmark::DoNotOptimize(ledger::scan_common_entry(line, entry.amount, entry.unit, found.unit_position, unit_end));
            benchmark::ClobberMemory();
        }
        lines += std::size(entry_lines);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(lines));
}
BENCHMARK(scan_entry_sides);

void scan_one_debit_line(benchmark::State& state)
{
    double amount = 0;
    ledger::word unit;
    ledger::word konto;
    std::int32_t nummer = 0;
    std::string_view line = entry_lines[0];
    for (auto _ : state) {
        benchmark::DoNotOptimize(ledger::scan_entry_fields(line, amount, unit, konto, nummer));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(scan_one_debit_line);

void scan_amount_field(benchmark::State& state)
{
    double amount = 0;
    std::string_view field = "951177.93";
    for (auto _ : state) {
        benchmark::DoNotOptimize(ledger::scan_amount(field, amount));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(scan_amount_field);

// Balances as a closing writes them: sums of many cents, some with a binary tail.
constexpr double balances[] = {12.5, -380.0, 951177.93, 127534439.31, 0.1 + 0.2, -2.675, 1e-3, 99.995};

void format_amounts(benchmark::State& state)
{
    ledger::amount_text text;
    std::size_t amounts = 0;
    for (auto _ : state) {
        for (double balance : balances) {
            ledger::format_amount(balance, text);
            benchmark::DoNotOptimize(text);
        }
        amounts += std::size(balances);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(amounts));
}
BENCHMARK(format_amounts);

}  // namespace

BENCHMARK_MAIN();
