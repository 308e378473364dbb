/*
 * Hands out one shared, default-constructed BuildSettings, made on first use.
 */
#include "app/build_settings.h"

namespace rot {

const BuildSettings& buildSettings() {
    static const BuildSettings settings;
    return settings;
}

}  // namespace rot
