#include "RichTextFile.h"

#include <classlib/FileArchive.h>

#include <string>

bool ShowRichTextFile(CRichEditCtrl& control, const char* fileName)
{
    CFile file;
    if (!file.Open(fileName, CFile::modeRead))
        return false;
    std::string text;
    char chunk[4096];
    size_t got;
    while ((got = file.Read(chunk, sizeof chunk)) > 0)
        text.append(chunk, got);
    control.SetWindowText(text.c_str());
    return true;
}
