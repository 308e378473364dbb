/*
 * Takes the device language from the process environment, LC_ALL outranking the others, and
 * returns it unparsed.
 */
#include "menu/device_services.h"

#include <cstdlib>

namespace rot::menu {

std::string EnvironmentDeviceLanguage::code() const {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

}  // namespace rot::menu
