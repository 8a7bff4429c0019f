// Power: the battery status, power notifications through message queues and
// system power states. The stand-in coredll.dll answers from the simulated
// device state; a power-state change is recorded there, never carried out.
#ifndef CE_POWER_H
#define CE_POWER_H

#include <windows.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Battery flags (BATTERY_FLAG_*), BATTERY_PERCENTAGE_UNKNOWN, BATTERY_LIFE_UNKNOWN
// and the AC line states (AC_LINE_OFFLINE 0, AC_LINE_ONLINE 1) have the
// desktop's values, from <windows.h>; flag 8 alone means charging.

#define BATTERY_CHEMISTRY_ALKALINE 0x01
#define BATTERY_CHEMISTRY_NICD     0x02
#define BATTERY_CHEMISTRY_NIMH     0x03
#define BATTERY_CHEMISTRY_LION     0x04
#define BATTERY_CHEMISTRY_LIPOLY   0x05
#define BATTERY_CHEMISTRY_ZINCAIR  0x06
#define BATTERY_CHEMISTRY_UNKNOWN  0xFF

typedef struct SystemPowerStatusEx2 {
    BYTE ACLineStatus;
    BYTE BatteryFlag;
    BYTE BatteryLifePercent;
    BYTE Reserved1;
    DWORD BatteryLifeTime;
    DWORD BatteryFullLifeTime;
    BYTE Reserved2;
    BYTE BackupBatteryFlag;
    BYTE BackupBatteryLifePercent;
    BYTE Reserved3;
    DWORD BackupBatteryLifeTime;
    DWORD BackupBatteryFullLifeTime;
    DWORD BatteryVoltage;
    DWORD BatteryCurrent;
    DWORD BatteryAverageCurrent;
    DWORD BatteryAverageInterval;
    DWORD BatterymAHourConsumed;
    DWORD BatteryTemperature;
    DWORD BackupBatteryVoltage;
    BYTE BatteryChemistry;
} SYSTEM_POWER_STATUS_EX2, *PSYSTEM_POWER_STATUS_EX2;

// Copies at most `size` bytes of the status; returns the number copied, 0 on failure.
DWORD WINAPI GetSystemPowerStatusEx2(PSYSTEM_POWER_STATUS_EX2 status, DWORD size, BOOL update);

// Power notifications, delivered as messages to a queue of <ce/msgqueue.h>.
#define PBT_TRANSITION      0x00000001
#define PBT_RESUME          0x00000002
#define PBT_POWERSTATUSCHANGE 0x00000004
#define PBT_POWERINFOCHANGE 0x00000008
#define POWER_NOTIFY_ALL    0xFFFFFFFF

// Message header; Length bytes of payload follow at offset 12.
typedef struct PowerBroadcast {
    DWORD Message;
    DWORD Flags;
    DWORD Length;
    WCHAR SystemPowerState[1];
} POWER_BROADCAST, *PPOWER_BROADCAST;

// Payload of PBT_POWERINFOCHANGE. Fixed-width fields: the record crosses processes.
typedef struct PowerBroadcastPowerInfo {
    uint32_t dwNumLevels;
    uint32_t dwBatteryLifeTime;
    uint32_t dwBatteryFullLifeTime;
    uint32_t dwBackupBatteryLifeTime;
    uint32_t dwBackupBatteryFullLifeTime;
    uint8_t bACLineStatus;
    uint8_t bBatteryFlag;
    uint8_t bBatteryLifePercent;
    uint8_t bBackupBatteryFlag;
    uint8_t bBackupBatteryLifePercent;
} POWER_BROADCAST_POWER_INFO, *PPOWER_BROADCAST_POWER_INFO;

#define POWER_BROADCAST_HEADER_SIZE 12

HANDLE WINAPI RequestPowerNotifications(HANDLE queue, DWORD flags);
DWORD WINAPI StopPowerNotifications(HANDLE request);

// System power states.
#define POWER_STATE_ON        0x00010000
#define POWER_STATE_OFF       0x00020000
#define POWER_STATE_CRITICAL  0x00040000
#define POWER_STATE_BOOT      0x00080000
#define POWER_STATE_IDLE      0x00100000
#define POWER_STATE_SUSPEND   0x00200000
#define POWER_STATE_RESET     0x00800000

// SetSystemPowerState(state name, state, options) is fetched by name from
// coredll.dll (SetSystemPowerStateProc in <ce/kernel.h>): the desktop's
// kernel32 has a call of that name with another meaning.

#ifdef __cplusplus
}
#endif

#endif
