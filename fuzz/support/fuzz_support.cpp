/*
 * Reports a failed check on stderr and aborts, and turns off the log's stderr output before the
 * first input runs.
 */
#include "fuzz/support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/log.h"

namespace rot::fuzz {

void fail(std::string_view what, std::string_view detail) {
    constexpr size_t kShown = 400;
    // The precision bounds the print, since a string_view need not end in a zero byte.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty()) {
        const size_t n = detail.size() < kShown ? detail.size() : kShown;
        std::fprintf(stderr, "  %.*s%s\n", static_cast<int>(n), detail.data(),
                     detail.size() > kShown ? "..." : "");
    }
    std::abort();
}

}  // namespace rot::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rot::log::setStderr(false);
    return 0;
}
