#include "DevCommand.h"

#include <stdio.h>
#include <string.h>

const char kDevUsage[] =
    "usage: devctl wakeup | timechange | rndis | battery 0-100|unknown | charging on|off |\n"
    "              acline online|offline | chemistry "
    "alkaline|nicd|nimh|liion|lipoly|zincair|unknown |\n"
    "              wifi DBM | os MAJOR.MINOR | records\n";

namespace {

struct Word {
    const char* text;
    int32_t value;
};

const Word kVerbs[] = {
    {"wakeup", DEV_WAKEUP},   {"timechange", DEV_TIMECHANGE}, {"rndis", DEV_RNDIS},
    {"battery", DEV_BATTERY}, {"charging", DEV_CHARGING},     {"acline", DEV_ACLINE},
    {"chemistry", DEV_CHEMISTRY}, {"wifi", DEV_WIFI},         {"os", DEV_OS},
    {"records", DEV_RECORDS},
};
const Word kSwitch[] = {{"on", 1}, {"off", 0}};
const Word kLine[] = {{"online", 1}, {"offline", 0}};
const Word kChemistry[] = {{"alkaline", 1}, {"nicd", 2},    {"nimh", 3},      {"liion", 4},
                           {"lipoly", 5},   {"zincair", 6}, {"unknown", 255}};

template <size_t N>
bool FindWord(const Word (&words)[N], const char* text, int32_t* value)
{
    for (const Word& word : words) {
        if (strcmp(word.text, text) == 0) {
            *value = word.value;
            return true;
        }
    }
    return false;
}

// Decimal digits with an optional minus, within [low, high]; nothing else.
bool ReadNumber(const char* text, int32_t low, int32_t high, int32_t* value)
{
    const char* p = text;
    bool negative = *p == '-';
    if (negative)
        ++p;
    if (*p == 0 || strlen(p) > 6)
        return false;
    int32_t n = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        n = n * 10 + (*p - '0');
    }
    n = negative ? -n : n;
    if (n < low || n > high)
        return false;
    *value = n;
    return true;
}

bool ReadVersion(const char* text, DevCommand* command)
{
    const char* dot = strchr(text, '.');
    char major[8];
    if (!dot || dot == text || static_cast<size_t>(dot - text) >= sizeof major)
        return false;
    memcpy(major, text, dot - text);
    major[dot - text] = 0;
    return ReadNumber(major, 0, 99, &command->value) && ReadNumber(dot + 1, 0, 99, &command->minor);
}

bool ReadValue(DevVerb verb, const char* text, DevCommand* command)
{
    switch (verb) {
    case DEV_BATTERY:
        if (strcmp(text, "unknown") == 0) {
            command->value = 255;
            return true;
        }
        return ReadNumber(text, 0, 100, &command->value);
    case DEV_CHARGING:
        return FindWord(kSwitch, text, &command->value);
    case DEV_ACLINE:
        return FindWord(kLine, text, &command->value);
    case DEV_CHEMISTRY:
        return FindWord(kChemistry, text, &command->value);
    case DEV_WIFI:
        return ReadNumber(text, -120, 0, &command->value);
    case DEV_OS:
        return ReadVersion(text, command);
    default:
        return false;
    }
}

bool TakesValue(DevVerb verb)
{
    return verb != DEV_WAKEUP && verb != DEV_TIMECHANGE && verb != DEV_RNDIS && verb != DEV_RECORDS;
}

}  // namespace

bool ParseDevCommand(int argc, const char* const* argv, DevCommand* command, char* error,
                     size_t errorSize)
{
    int32_t verb = 0;
    if (argc < 1) {
        snprintf(error, errorSize, "no verb");
        return false;
    }
    if (!FindWord(kVerbs, argv[0], &verb)) {
        snprintf(error, errorSize, "unknown verb: %.40s", argv[0]);
        return false;
    }
    DevCommand read = {static_cast<DevVerb>(verb), 0, 0};
    int wanted = TakesValue(read.verb) ? 2 : 1;
    if (argc != wanted) {
        snprintf(error, errorSize, "%s takes %s", argv[0], wanted == 2 ? "one value" : "no value");
        return false;
    }
    if (wanted == 2 && !ReadValue(read.verb, argv[1], &read)) {
        snprintf(error, errorSize, "bad value for %s: %.40s", argv[0], argv[1]);
        return false;
    }
    *command = read;
    return true;
}

uint8_t BatteryFlagFor(uint8_t percent, bool charging)
{
    if (charging)
        return DEV_BATTERY_CHARGING;
    if (percent > 100)
        return 0xFF;
    if (percent <= 5)
        return 4;
    if (percent <= 33)
        return 2;
    return percent > 66 ? 1 : 0;
}
