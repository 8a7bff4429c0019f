// The simulated device's state, shared by every process of the device
// prefix: what the device's hardware and system would report (OS version,
// battery, WiFi signal), what device programs asked the system to do that
// the simulation records instead of doing (reboots, power states, hot-key
// grabs, calibrations), the user-notification registrations, and the queues
// registered for power notifications.
//
// The values live in the prefix's registry under HKLM\Software\SimDevice,
// guarded by one named mutex, so every process sees the same device. Used by
// coredll.dll and aygshell.dll (the device programs' view) and by the device
// control command (the outside world's view: it changes the battery, fires
// wake-up and reads the records).
//
// Functions returning bool report a registry or system failure as false.
#ifndef SIMSTATE_H
#define SIMSTATE_H

#include <stdint.h>
#include <string>
#include <vector>

namespace simstate {

// --- What the device reports ------------------------------------------------

struct OsVersion {
    uint32_t major;
    uint32_t minor;
};
// Default 5.2 until set.
OsVersion GetOsVersion();
bool SetOsVersion(OsVersion version);

struct Battery {
    uint8_t percent;    // 0-100, or 0xFF unknown
    uint8_t flag;       // BATTERY_FLAG_* bits (8 = charging)
    uint8_t chemistry;  // BATTERY_CHEMISTRY_* (1-6, 0xFF unknown)
    uint8_t acLine;     // 0 offline, 1 online, 0xFF unknown
};
// Default 100 %, high, lithium ion, offline until set.
Battery GetBattery();
// Stores the battery and delivers PBT_POWERINFOCHANGE to every registered
// power-notification queue.
bool SetBattery(const Battery &battery);

// Received signal strength of the WiFi adapter in dBm; default -60.
int32_t GetWifiRssi();
bool SetWifiRssi(int32_t dbm);

// Wave output volume (low word left channel, high word right); default full.
uint32_t GetWaveVolume();
bool SetWaveVolume(uint32_t volume);

// --- What the device was asked to do ---------------------------------------

// Record kinds.
extern const wchar_t kRecordReboot[];      // detail: the path taken, e.g. "ExitWindowsEx"
extern const wchar_t kRecordPowerState[];  // detail: the state, e.g. "0x00200000"
extern const wchar_t kRecordHotKey[];      // detail: "vk=0x72 modifiers=0x1000"
extern const wchar_t kRecordCalibration[]; // detail: empty
extern const wchar_t kRecordSound[];       // detail: the sound file played

struct Record {
    std::wstring kind;
    std::wstring detail;
};
bool AppendRecord(const std::wstring &kind, const std::wstring &detail);
std::vector<Record> ReadRecords();
bool ClearRecords();

// --- User notifications -----------------------------------------------------

struct Notification {
    uint32_t id;           // the handle device programs see, never 0
    uint32_t event;        // NOTIFICATION_EVENT_*
    std::wstring application;  // a program path or "\\.\Notifications\NamedEvents\NAME"
    std::wstring arguments;
};
// Stores a registration; with id 0 a new one (its id returned), else replaces
// the registration of that id. Returns 0 on failure.
uint32_t SetNotification(uint32_t id, uint32_t event, const std::wstring &application,
                         const std::wstring &arguments);
bool ClearNotification(uint32_t id);
// Removes every registration whose application equals the given one (case ignored).
bool ClearNotificationsOf(const std::wstring &application);
std::vector<Notification> ListNotifications();
// Does what the system does when the event happens: sets the named event of
// every registration for it, or starts its program with its arguments.
// Returns the number of registrations served.
int FireEvent(uint32_t event);

// --- Power notifications ----------------------------------------------------

// Registers a message queue (by its name, see SharedQueue) for the power
// notifications in `flags` (PBT_* bits); returns the request id, 0 on failure.
uint32_t AddPowerQueue(const std::wstring &queueName, uint32_t flags);
bool RemovePowerQueue(uint32_t id);
// Writes PBT_POWERINFOCHANGE with the current battery to every registered
// queue that asked for it; a queue whose reader is gone is unregistered.
// Returns the number of queues reached.
int BroadcastPowerChange();

}  // namespace simstate

#endif
