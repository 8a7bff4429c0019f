#include "KeySettings.h"

#include "KeyArgument.h"

#include <algorithm>

namespace {

// The phone button that a key stands for, or nullptr for an ordinary key.
int32_t* PhoneButton(DeviceSettings& settings, int32_t key)
{
    if (key == kCallKey)
        return &settings.Phone.EnableCallButton;
    if (key == kEndKey)
        return &settings.Phone.EnableHangupButton;
    return nullptr;
}

} // namespace

bool EnableKey(DeviceSettings& settings, int32_t key)
{
    if (int32_t* button = PhoneButton(settings, key)) {
        if (*button != 0)
            return false;
        *button = 1;
        return true;
    }
    std::vector<int32_t>& keys = settings.Keypad.EnabledKeys;
    if (std::find(keys.begin(), keys.end(), key) != keys.end())
        return false;
    keys.push_back(key);
    return true;
}

bool DisableKey(DeviceSettings& settings, int32_t key)
{
    if (int32_t* button = PhoneButton(settings, key)) {
        if (*button == 0)
            return false;
        *button = 0;
        return true;
    }
    std::vector<int32_t>& keys = settings.Keypad.EnabledKeys;
    auto first = std::find(keys.begin(), keys.end(), key);
    if (first == keys.end())
        return false;
    keys.erase(first);
    return true;
}
