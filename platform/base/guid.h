// Random GUIDs.
#pragma once

#include <string>

namespace rot {

// A random version-4 GUID from the cryptographic generator: 36 lower-case characters,
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" with y in 8..b. Thread-safe.
std::string newGuid();

}  // namespace rot
