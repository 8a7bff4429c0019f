// Allowing and disallowing one key in the settings record: the phone's
// call and end keys switch the phone settings' buttons, any other key
// goes into or out of the enabled-key list. Pure: compiles on the host.
#pragma once

#include "DeviceSettings.h"

// Whether the record changed: a key already allowed changes nothing.
bool EnableKey(DeviceSettings& settings, int32_t key);
// Removes the first entry of the key, keeping the order of the others;
// whether the record changed.
bool DisableKey(DeviceSettings& settings, int32_t key);
