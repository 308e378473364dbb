/*
 * Fills buffers with random bytes, asking the kernel first and OpenSSL only when that fails; the
 * 32-bit helper takes the same path and has std::random_device as a third source.
 */
#include "platform/base/secure_random.h"

#include <openssl/rand.h>
#include <sys/random.h>

#include <cerrno>
#include <climits>
#include <random>

#include "platform/base/log.h"

namespace rot {

namespace {

// The kernel's generator: no library state to set up, which for OpenSSL's is some hundred
// kilobytes on first use.
bool kernelRandomBytes(unsigned char* p, size_t n) {
    while (n > 0) {
        // getrandom may deliver fewer bytes than asked, so the loop continues behind what has
        // arrived.
        const ssize_t got = getrandom(p, n, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

bool secureRandomBytes(void* out, size_t n) {
    auto* p = static_cast<unsigned char*>(out);
    // p and n are passed by value, so after a failure partway OpenSSL fills the whole buffer from
    // its start.
    if (kernelRandomBytes(p, n)) return true;
    while (n > 0) {
        // RAND_bytes takes an int length, so a larger buffer is filled in pieces.
        const int chunk = n > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
        if (RAND_bytes(p, chunk) != 1) {
            log::error("secure random: RAND_bytes failed");
            return false;
        }
        p += chunk;
        n -= static_cast<size_t>(chunk);
    }
    return true;
}

uint32_t secureRandomUint32() {
    uint32_t v = 0;
    if (!secureRandomBytes(&v, sizeof v)) {
        std::random_device rd;
        v = rd();
    }
    return v;
}

}  // namespace rot
