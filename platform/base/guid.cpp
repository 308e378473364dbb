/*
 * Fills 16 bytes with random data, stamps the version and variant bits over them and writes them
 * as dashed lower-case hex.
 */
#include "platform/base/guid.h"

#include <array>
#include <random>

#include "platform/base/secure_random.h"

namespace rot {

std::string newGuid() {
    std::array<unsigned char, 16> b{};
    if (!secureRandomBytes(b.data(), b.size())) {
        std::random_device rd;
        for (auto& x : b) x = static_cast<unsigned char>(rd());
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < b.size(); ++i) {
        // Dashes before these bytes give groups of 8-4-4-4-12 digits; 32 digits and 4 dashes fill
        // the reserved 36.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(kHex[b[i] >> 4]);
        out.push_back(kHex[b[i] & 0x0F]);
    }
    return out;
}

}  // namespace rot
