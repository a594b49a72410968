#include "interruption.h"

#include <csignal>

#ifndef _WIN32
#include <signal.h>
#endif

namespace ledger {

namespace {

interruption_cleanup installed_cleanup = nullptr;

#ifdef _WIN32
constexpr int interruptions[] = {SIGINT, SIGTERM, SIGBREAK};
#else
constexpr int interruptions[] = {SIGINT, SIGTERM, SIGHUP};
#endif

extern "C" void on_signal(int signal_number)
{
    if (installed_cleanup != nullptr)
        installed_cleanup();
    // The signal's own action ends the process, so that its parent sees by what it ended; on POSIX the
    // signal waits until this handler returns.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

#ifndef _WIN32
sigset_t interruption_set() noexcept
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal_number : interruptions)
        sigaddset(&set, signal_number);
    return set;
}
#endif

}  // namespace

void on_interruption(interruption_cleanup clean_up) noexcept
{
    installed_cleanup = clean_up;
#ifdef _WIN32
    for (int signal_number : interruptions)
        std::signal(signal_number, on_signal);
#else
    struct sigaction action = {};
    action.sa_handler = on_signal;
    action.sa_mask = interruption_set();  // one clean-up at a time
    for (int signal_number : interruptions) {
        // An interruption that the caller of the program told it to ignore stays ignored.
        struct sigaction before = {};
        if (sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(signal_number, &action, nullptr);
    }
#endif
}

void defer_interruptions() noexcept
{
#ifndef _WIN32
    sigset_t set = interruption_set();
    sigprocmask(SIG_BLOCK, &set, nullptr);
#endif
}

void allow_interruptions() noexcept
{
#ifndef _WIN32
    sigset_t set = interruption_set();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
#endif
}

}  // namespace ledger
