#include "system/interruption.h"

#include <csignal>
#include <cstdlib>

#ifndef _WIN32
#include <signal.h>
#endif

namespace ledger {

namespace {

interruption_cleanup installed_cleanup = nullptr;
volatile std::sig_atomic_t noted_signal = 0;

#ifdef _WIN32
constexpr int interruptions[] = {SIGINT, SIGTERM, SIGBREAK};
#else
constexpr int interruptions[] = {SIGINT, SIGTERM, SIGHUP};
#endif

extern "C" void clean_up_and_end(int signal_number)
{
    if (installed_cleanup != nullptr)
        installed_cleanup();
    // The signal's own action ends the process, so that its parent sees by what it ended; on POSIX the
    // signal waits until this handler returns.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

extern "C" void note_signal(int signal_number)
{
    noted_signal = signal_number;
#ifdef _WIN32
    std::signal(signal_number, note_signal);  // Windows puts the default action back before a handler runs
#endif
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

void install_handler(void (*handler)(int)) noexcept
{
#ifdef _WIN32
    for (int signal_number : interruptions)
        std::signal(signal_number, handler);
#else
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_mask = interruption_set();  // one handler at a time
    for (int signal_number : interruptions) {
        // An interruption that the caller of the program told it to ignore stays ignored.
        struct sigaction before = {};
        if (sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(signal_number, &action, nullptr);
    }
#endif
}

}  // namespace

void on_interruption(interruption_cleanup clean_up) noexcept
{
    installed_cleanup = clean_up;
    install_handler(clean_up_and_end);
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

void note_interruptions() noexcept { install_handler(note_signal); }

bool interruption_noted() noexcept { return noted_signal != 0; }

void end_by_interruption() noexcept
{
    int signal_number = noted_signal;
    std::signal(signal_number, SIG_DFL);
    allow_interruptions();
    std::raise(signal_number);
    std::_Exit(128 + signal_number);  // should the signal not end the process
}

}  // namespace ledger
