#include "ProjectPathText.h"

#include <ctype.h>
#include <string.h>

std::string StudioWindowTitle(const char* path)
{
    std::string title = "Marivant Studio";
    if (path && path[0])
        title = title + " : " + path;
    return title;
}

std::string WithExtension(const std::string& path, const char* extension)
{
    const size_t length = strlen(extension);
    bool has = path.size() >= length;
    for (size_t i = 0; has && i < length; ++i)
        has = tolower(static_cast<unsigned char>(path[path.size() - length + i])) == extension[i];
    return has ? path : path + "." + extension;
}

std::string WithProjectExtension(const std::string& path)
{
    return WithExtension(path, "mpj");
}

std::string ProjectFileTitle(const char* path)
{
    const char* name = path ? path : "";
    for (const char* p = name; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':')
            name = p + 1;
    return *name ? name : "Untitled";
}

std::string FolderOfPath(const std::string& path)
{
    const size_t separator = path.find_last_of("\\/:");
    return (separator == std::string::npos ? std::string() : path.substr(0, separator + 1)) + ".";
}
