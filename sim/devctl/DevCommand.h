// The device control command's verbs and values, read from its arguments.
// Pure: compiles on the host as well.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum DevVerb {
    DEV_WAKEUP,      // the device wakes up
    DEV_TIMECHANGE,  // the clock was set
    DEV_RNDIS,       // a PC connects over RNDIS
    DEV_BATTERY,     // value: 0-100, or 255 when unknown
    DEV_CHARGING,    // value: 1 on, 0 off
    DEV_ACLINE,      // value: 1 online, 0 offline
    DEV_CHEMISTRY,   // value: the chemistry code, 1-6 or 255
    DEV_WIFI,        // value: the signal in dBm
    DEV_OS,          // value: major version, minor: minor version
    DEV_RECORDS,     // print what the device was asked to do
};

struct DevCommand {
    DevVerb verb;
    int32_t value;
    int32_t minor;
};

// Reads "VERB [VALUE]" from argv[0..argc). On bad input returns false with
// a one-line reason in `error`; the command is then left unset.
bool ParseDevCommand(int argc, const char* const* argv, DevCommand* command, char* error,
                     size_t errorSize);

// The battery flag a device reports: charging alone, or the level's band
// (high above 66 %, low up to 33 %, critical up to 5 %, none between), or
// unknown with the level.
uint8_t BatteryFlagFor(uint8_t percent, bool charging);

// The flag of a charging battery, alone.
#define DEV_BATTERY_CHARGING 8

extern const char kDevUsage[];
