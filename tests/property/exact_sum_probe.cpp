// Reads sums from standard input, one a line: the terms as the 16 hexadecimal digits of their bits,
// separated by blanks; writes for each line the bits of the exact sum in the same form.
#include "text/exact_sum.h"

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main()
{
    static char line[1 << 20];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        ledger::exact_sum sum;
        for (char* at = std::strtok(line, " \n"); at != nullptr; at = std::strtok(nullptr, " \n"))
            sum.add(std::bit_cast<double>(static_cast<std::uint64_t>(std::strtoull(at, nullptr, 16))));
        std::printf("%016" PRIx64 "\n", std::bit_cast<std::uint64_t>(sum.value()));
    }
    return 0;
}
