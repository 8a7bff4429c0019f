#include "standin.h"

static bool CopyText(wchar_t* out, const wchar_t* text)
{
    if (lstrlenW(text) >= STANDIN_TEXT)
        return false;
    lstrcpynW(out, text, STANDIN_TEXT);
    return true;
}

static bool AddTitle(wchar_t (*titles)[STANDIN_TEXT], int* count, const wchar_t* title)
{
    if (*count >= STANDIN_MAX_EXTRA || !CopyText(titles[*count], title))
        return false;
    ++*count;
    return true;
}

bool ParseStandInOptions(int argc, wchar_t** argv, const Role& role, StandInOptions* options)
{
    *options = {};
    CopyText(options->className, role.className);
    CopyText(options->title, role.title);
    for (int i = 1; i < argc; ++i) {
        const wchar_t* option = argv[i];
        int left = argc - i - 1;
        if (lstrcmpiW(option, L"/window") == 0) {
            if (left < 2 || !CopyText(options->className, argv[i + 1]) ||
                !CopyText(options->title, argv[i + 2]))
                return false;
            i += 2;
        } else if (lstrcmpiW(option, L"/owned") == 0) {
            if (left < 1 || !AddTitle(options->owned, &options->ownedCount, argv[++i]))
                return false;
        } else if (lstrcmpiW(option, L"/start") == 0) {
            if (left < 1 || !CopyText(options->start, argv[++i]))
                return false;
        } else if (lstrcmpiW(option, L"/hang") == 0) {
            options->hang = true;
        } else if (lstrcmpiW(option, L"/okbutton") == 0) {
            options->okButton = true;
        } else if (lstrcmpiW(option, L"/hiddendialogs") == 0) {
            options->hiddenDialogs = true;
        } else if (lstrcmpiW(option, L"/nowindow") == 0) {
            options->noWindow = true;
        } else if (lstrcmpiW(option, L"/dialog") == 0) {
            if (left < 1 || !AddTitle(options->dialogs, &options->dialogCount, argv[++i]))
                return false;
        }
    }
    return options->className[0] != 0;
}
