#include "LaunchCommand.h"

#include <stdio.h>
#include <string.h>

bool TerminateRegistryText(char *buffer, size_t capacity, size_t bytesRead)
{
    if (capacity == 0 || bytesRead > capacity)
        return false;
    if (memchr(buffer, 0, bytesRead))
        return true;
    if (bytesRead == capacity)
        return false;
    buffer[bytesRead] = 0;
    return true;
}

// snprintf's result in the buffer (-1: refused); false, with the buffer
// empty, when it is cut or refused.
static bool Fits(int written, char *out, size_t capacity)
{
    if (written >= 0 && static_cast<size_t>(written) < capacity)
        return true;
    if (capacity > 0)
        out[0] = 0;
    return false;
}

// Whether the text stays one argument between double quotes.
static bool Quotable(const char *text)
{
    const size_t length = strlen(text);
    return !strchr(text, '"') && (length == 0 || text[length - 1] != '\\');
}

bool DescriptionPath(const char *launcherPath, const char *argument, char *path,
                     size_t capacity)
{
    const char *slash = strrchr(launcherPath, '\\');
    int folderLength = slash ? static_cast<int>(slash - launcherPath)
                             : static_cast<int>(strlen(launcherPath));
    return Fits(snprintf(path, capacity, "%.*s\\%s", folderLength, launcherPath, argument), path,
                capacity);
}

bool LaunchCommandLine(const char *manager, const char *description, char *line,
                       size_t capacity)
{
    const int written = Quotable(manager) && Quotable(description)
                            ? snprintf(line, capacity, "\"%s\" \"%s\"", manager, description)
                            : -1;
    return Fits(written, line, capacity);
}
