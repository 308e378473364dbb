#include "platform/base/secure_random.h"

#include <openssl/rand.h>

#include <climits>
#include <random>

#include "platform/base/log.h"

namespace rot {

bool secureRandomBytes(void* out, size_t n) {
    auto* p = static_cast<unsigned char*>(out);
    while (n > 0) {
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
