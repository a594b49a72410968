/*
 * Delays the signals that would stop the process while a step is held. A count of nested holds
 * lets only the outermost pair act: on POSIX it blocks three signals and then puts the saved mask
 * back; on Windows a console handler notes the event and the release ends the process. Ignoring
 * SIGPIPE is separate and shares no state with this.
 */
#include "system/signals.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <atomic>
#include <windows.h>
#else
#include <signal.h>
#endif

namespace ledger {

namespace {

int holds = 0;

#ifdef _WIN32
std::atomic<bool> holding{false};
std::atomic<bool> stop_came{false};

// Runs on a thread of its own: while a step is held, the event waits for its end.
BOOL WINAPI on_console_event(DWORD) noexcept
{
    if (!holding.load())
        return FALSE;
    stop_came.store(true);
    return TRUE;
}
#else
sigset_t before_hold;

sigset_t stop_signals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    return signals;
}
#endif

}  // namespace

void ignore_broken_pipes() noexcept
{
#ifndef _WIN32
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    sigaction(SIGPIPE, &ignored, nullptr);
#endif
}

void hold_stop_signals() noexcept
{
    // Two nested holds take the count through 1, 2, 1, 0. A second save would overwrite
    // before_hold with the already blocked set.
    if (holds++ > 0)
        return;
#ifdef _WIN32
    static bool handler_set = false;
    if (!handler_set)
        handler_set = SetConsoleCtrlHandler(on_console_event, TRUE) != 0;
    holding.store(true);
#else
    sigset_t signals = stop_signals();
    sigprocmask(SIG_BLOCK, &signals, &before_hold);
#endif
}

void let_stop_signals_through() noexcept
{
    // A call without a hold changes nothing, so the count stays at 0 or above.
    if (holds == 0 || --holds > 0)
        return;
#ifdef _WIN32
    holding.store(false);
    if (stop_came.exchange(false))
        ExitProcess(STATUS_CONTROL_C_EXIT);
#else
    sigprocmask(SIG_SETMASK, &before_hold, nullptr);  // a pending signal takes effect here
#endif
}

}  // namespace ledger
