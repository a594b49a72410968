// The one switch of the fast paths: the ways of reading and writing that stand beside a general way of
// the same syntax and must give exactly what it gives (the common entry line read straight, lines read in
// place, the account files opened in batches, literals written by their plan, the amount writer's
// shortcut). A build configured with BOOKS_NO_FAST_PATHS (LEDGER_NO_FAST_PATHS defined) takes the general
// way everywhere, so that the whole suite can run against the definitions alone.
#pragma once

namespace ledger {

#if defined(LEDGER_NO_FAST_PATHS)
inline constexpr bool fast_paths = false;
#else
inline constexpr bool fast_paths = true;
#endif

}  // namespace ledger
