// Which sanitizer a test build runs under, for the tests that it would answer in its own way:
// BOOKS_WITH_ADDRESS_SANITIZER where the address sanitizer is in (it reserves far more address space than
// a memory limit leaves, and answers an allocation it cannot make with its own report).
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOOKS_WITH_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BOOKS_WITH_ADDRESS_SANITIZER 1
#endif
