/*
 * Defines the abstract store's virtual destructor out of line.
 */
#include "platform/settings/settings_store.h"

namespace rot {

SettingsStore::~SettingsStore() = default;

}  // namespace rot
