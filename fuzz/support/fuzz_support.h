// Shared pieces of the fuzz targets: checks that stop the run with a message, and a start that
// turns the log's stderr output off (bad input logs a warning line per input, and printing them
// would cost more than the code under test; lines are still formatted and redacted).
//
// A failed check aborts, so libFuzzer keeps the input as a crash artifact like any sanitizer
// finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rot::fuzz {

// The input as text.
inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Prints `what` and `detail` (cut to a readable length) and aborts.
[[noreturn]] void fail(std::string_view what, std::string_view detail = {});

}  // namespace rot::fuzz

// Aborts the run when `cond` is false; `detail` is a text shown with the failure.
#define ROT_FUZZ_CHECK(cond, detail)                                                 \
    do {                                                                             \
        if (!(cond)) ::rot::fuzz::fail(__FILE__ ": check failed: " #cond, (detail)); \
    } while (0)
