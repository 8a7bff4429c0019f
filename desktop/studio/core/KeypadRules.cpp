#include "KeypadRules.h"

ShortcutColumns SplitShortcut(const std::string& text)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return {text, ""};
    return {text.substr(0, comma), text.substr(comma + 1)};
}

std::string JoinShortcut(const std::string& keyCode, const std::string& action)
{
    return keyCode + "," + action;
}

bool ParseTypedKeyCode(const char* text, int32_t& code)
{
    if (!text || !*text)
        return false;
    int64_t value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        value = value * 10 + (*c - '0');
        if (value > INT32_MAX)
            return false;
    }
    code = static_cast<int32_t>(value);
    return true;
}
