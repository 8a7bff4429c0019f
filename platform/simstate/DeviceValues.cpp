// What the simulated device's hardware and system report.
#include "SimState.h"
#include "StateStore.h"

namespace simstate {

namespace {
const OsVersion kDefaultOsVersion = {5, 2};
const Battery kDefaultBattery = {100, 0x01, 0x04, 0};
const int32_t kDefaultRssi = -60;
const uint32_t kFullVolume = 0xFFFFFFFF;
}  // namespace

OsVersion GetOsVersion()
{
    StateKey key(L"");
    return {key.ReadDword(L"OsMajor", kDefaultOsVersion.major),
            key.ReadDword(L"OsMinor", kDefaultOsVersion.minor)};
}

bool SetOsVersion(OsVersion version)
{
    StateLock lock;
    StateKey key(L"");
    return key.WriteDword(L"OsMajor", version.major) && key.WriteDword(L"OsMinor", version.minor);
}

Battery GetBattery()
{
    StateKey key(L"");
    Battery b;
    b.percent = static_cast<uint8_t>(key.ReadDword(L"BatteryPercent", kDefaultBattery.percent));
    b.flag = static_cast<uint8_t>(key.ReadDword(L"BatteryFlag", kDefaultBattery.flag));
    b.chemistry =
        static_cast<uint8_t>(key.ReadDword(L"BatteryChemistry", kDefaultBattery.chemistry));
    b.acLine = static_cast<uint8_t>(key.ReadDword(L"ACLineStatus", kDefaultBattery.acLine));
    return b;
}

bool SetBattery(const Battery &battery)
{
    {
        StateLock lock;
        StateKey key(L"");
        if (!key.WriteDword(L"BatteryPercent", battery.percent) ||
            !key.WriteDword(L"BatteryFlag", battery.flag) ||
            !key.WriteDword(L"BatteryChemistry", battery.chemistry) ||
            !key.WriteDword(L"ACLineStatus", battery.acLine))
            return false;
    }
    BroadcastPowerChange();
    return true;
}

int32_t GetWifiRssi()
{
    StateKey key(L"");
    return static_cast<int32_t>(key.ReadDword(L"WifiRssi", static_cast<uint32_t>(kDefaultRssi)));
}

bool SetWifiRssi(int32_t dbm)
{
    StateLock lock;
    return StateKey(L"").WriteDword(L"WifiRssi", static_cast<uint32_t>(dbm));
}

uint32_t GetWaveVolume()
{
    return StateKey(L"").ReadDword(L"WaveVolume", kFullVolume);
}

bool SetWaveVolume(uint32_t volume)
{
    StateLock lock;
    return StateKey(L"").WriteDword(L"WaveVolume", volume);
}

}  // namespace simstate
