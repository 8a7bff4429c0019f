// Queues registered for power notifications, and the delivery to them.
#include "SimState.h"
#include "StateStore.h"

#include "SharedQueue.h"

#include <ce/power.h>

#include <string.h>

namespace simstate {

namespace {

const wchar_t kPowerQueues[] = L"PowerQueues";

// POWER_BROADCAST header followed by POWER_BROADCAST_POWER_INFO.
std::vector<uint8_t> PowerInfoMessage(const Battery &battery)
{
    POWER_BROADCAST_POWER_INFO info = {};
    info.dwNumLevels = 1;
    info.dwBatteryLifeTime = BATTERY_LIFE_UNKNOWN;
    info.dwBatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
    info.dwBackupBatteryLifeTime = BATTERY_LIFE_UNKNOWN;
    info.dwBackupBatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
    info.bACLineStatus = battery.acLine;
    info.bBatteryFlag = battery.flag;
    info.bBatteryLifePercent = battery.percent;
    info.bBackupBatteryFlag = BATTERY_FLAG_UNKNOWN;
    info.bBackupBatteryLifePercent = BATTERY_PERCENTAGE_UNKNOWN;

    const uint32_t header[3] = {PBT_POWERINFOCHANGE, 0, sizeof info};
    std::vector<uint8_t> message(POWER_BROADCAST_HEADER_SIZE + sizeof info);
    memcpy(message.data(), header, sizeof header);
    memcpy(message.data() + POWER_BROADCAST_HEADER_SIZE, &info, sizeof info);
    return message;
}

struct Registration {
    uint32_t id;
    std::wstring queue;
    uint32_t flags;
};

std::vector<Registration> Registrations()
{
    StateLock lock;
    std::vector<Registration> list;
    for (uint32_t id : StateKey(kPowerQueues).NumberedSubkeys()) {
        StateKey key(Numbered(kPowerQueues, id));
        list.push_back({id, key.ReadString(L"Queue"), key.ReadDword(L"Flags", 0)});
    }
    return list;
}

}  // namespace

uint32_t AddPowerQueue(const std::wstring &queueName, uint32_t flags)
{
    StateLock lock;
    uint32_t id = StateKey(L"").NextNumber(L"NextPowerQueue");
    if (id == 0)
        return 0;
    StateKey key(Numbered(kPowerQueues, id));
    if (!key.WriteString(L"Queue", queueName) || !key.WriteDword(L"Flags", flags))
        return 0;
    return id;
}

bool RemovePowerQueue(uint32_t id)
{
    StateLock lock;
    return StateKey(kPowerQueues).DeleteSubkey(std::to_wstring(id));
}

int BroadcastPowerChange()
{
    std::vector<uint8_t> message = PowerInfoMessage(GetBattery());
    int reached = 0;
    for (const Registration &r : Registrations()) {
        if ((r.flags & PBT_POWERINFOCHANGE) == 0)
            continue;
        SharedQueue queue;
        DWORD error = queue.Open(r.queue);
        if (error == ERROR_FILE_NOT_FOUND) {
            RemovePowerQueue(r.id);  // its reader is gone
            continue;
        }
        // A full queue misses this change, as a device's would.
        if (error == ERROR_SUCCESS &&
            queue.Write(message.data(), static_cast<uint32_t>(message.size()), 0) == ERROR_SUCCESS)
            reached++;
    }
    return reached;
}

}  // namespace simstate
