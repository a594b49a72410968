#include "setup.h"

// konten takes no arguments and ignores any that are given.
int main() { return konten::set_up_books(); }
