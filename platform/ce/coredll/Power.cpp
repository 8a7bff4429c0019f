// Power status and power notifications from the simulated device. A queue
// registered here receives PBT_* messages when the device control command
// changes the battery; the request handle is the registration's id.
#include "QueueTable.h"
#include "SimState.h"

#include <ce/power.h>

#include <string.h>

extern "C" HANDLE WINAPI RequestPowerNotifications(HANDLE queue, DWORD flags)
{
    std::shared_ptr<OpenQueue> open = FindOpenQueue(queue);
    if (!open) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    uint32_t id = simstate::AddPowerQueue(open->queue.Name(), flags);
    if (id == 0)
        SetLastError(ERROR_OUTOFMEMORY);
    return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(id));
}

extern "C" DWORD WINAPI StopPowerNotifications(HANDLE request)
{
    uint32_t id = static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(request));
    return simstate::RemovePowerQueue(id) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

extern "C" DWORD WINAPI GetSystemPowerStatusEx2(PSYSTEM_POWER_STATUS_EX2 status, DWORD size,
                                                BOOL update)
{
    if (!status || size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    simstate::Battery battery = simstate::GetBattery();
    SYSTEM_POWER_STATUS_EX2 full = {};
    full.ACLineStatus = battery.acLine;
    full.BatteryFlag = battery.flag;
    full.BatteryLifePercent = battery.percent;
    full.BatteryLifeTime = BATTERY_LIFE_UNKNOWN;
    full.BatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
    full.BackupBatteryFlag = BATTERY_FLAG_UNKNOWN;
    full.BackupBatteryLifePercent = BATTERY_PERCENTAGE_UNKNOWN;
    full.BackupBatteryLifeTime = BATTERY_LIFE_UNKNOWN;
    full.BackupBatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
    full.BatteryChemistry = battery.chemistry;
    DWORD copied = size < sizeof full ? size : static_cast<DWORD>(sizeof full);
    memcpy(status, &full, copied);
    return copied;
}
