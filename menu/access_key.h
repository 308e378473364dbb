// The access key: the player's account identity, made on the device at the first start.
#pragma once

#include <string>
#include <string_view>

namespace rot::menu {

// The MD5 of the text's bytes as 32 upper-case hexadecimal digits.
std::string CreateMD5(std::string_view text);

// The text a new key is hashed from: a random GUID, ten random numbers 0..1000, a second GUID and
// the current UTC date and time in the en-US form, joined without separators. Every random part
// comes from the cryptographic generator.
std::string randomKeySeed();

// A new access key: 32 upper-case hexadecimal digits. Empty only when the crypto library fails.
std::string randomHash();

// True for 32 characters from 0-9 and A-F.
bool isAccessKey(std::string_view text);

}  // namespace rot::menu
