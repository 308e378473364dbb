// MD5 digest as text.
#pragma once

#include <string>
#include <string_view>

namespace rot {

// The MD5 of the bytes as 32 upper-case hex digits. Returns an empty string only if the crypto
// library fails (it logs an error line then).
std::string md5HexUpper(std::string_view bytes);

}  // namespace rot
