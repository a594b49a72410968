/*
 * Builds the path of a shipped file from the place of the running program, so the result does not
 * depend on the working directory.
 */
#include "shared_data.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <array>

namespace ledger::report {

namespace {

// The path of the running program; empty where it cannot be had.
std::string program_path()
{
    std::array<char, 4096> path{};
#ifdef _WIN32
    DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size())
        return {};
    return std::string(path.data(), length);
#else
    ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink writes no ending zero and cuts a long path silently, so a completely filled buffer
    // counts as a failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return {};
    return std::string(path.data(), static_cast<std::size_t>(length));
#endif
}

}  // namespace

std::string shipped_chart_file(std::string_view name)
{
    std::string path = program_path();
    std::size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        return {};
    // The separator is kept: "/opt/bin/x" becomes "/opt/bin/" before the relative part is added.
    path.resize(separator + 1);
    return path + "../share/buchhaltung/kontenrahmen/" + std::string(name);
}

}  // namespace ledger::report
