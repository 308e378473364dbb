/*
 * Hashes a byte string in one OpenSSL call and spells the digest out as hex; a failed call is
 * logged and gives an empty string.
 */
#include "platform/base/md5.h"

#include <openssl/evp.h>

#include "platform/base/log.h"

namespace rot {

std::string md5HexUpper(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr) != 1) {
        log::error("md5: digest failed");
        return {};
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        // The high nibble goes first: 0xA7 gives 'A', then '7'.
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

}  // namespace rot
