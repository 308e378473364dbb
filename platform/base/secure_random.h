// Random bytes from the kernel's cryptographic generator (getrandom), OpenSSL's RAND_bytes where
// that fails. Thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rot {

// Fills `out` with `n` random bytes. Returns false (and logs an error) when the generator fails;
// `out` is then unspecified.
bool secureRandomBytes(void* out, size_t n);

// A random 32-bit value. If the generator fails it falls back to std::random_device.
uint32_t secureRandomUint32();

}  // namespace rot
