#include "closing.h"

// abschluss takes no arguments and ignores any that are given.
int main() { return abschluss::close_books(); }
