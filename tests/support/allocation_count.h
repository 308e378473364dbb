// Counts every C++ heap allocation of the program that links this library: the global operator
// new is replaced (a program may do that only once, so link it into its own binary).
#pragma once

namespace rot::test {

// Allocations through operator new since the start, on every thread.
long allocationCount();

}  // namespace rot::test
