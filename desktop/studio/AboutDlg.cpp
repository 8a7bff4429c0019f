#include "AboutDlg.h"

#include "StudioResources.h"

#include <text16.h>

#include <stdio.h>
#include <string.h>

#include <vector>

namespace {

// The special-build text of the version's first translation, or null.
const char* SpecialBuildText(const std::vector<char>& info)
{
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(info.data(), "\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translations), &length)
        || length < sizeof(Translation))
        return nullptr;
    char key[64];
    snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\%s", translations[0].language,
             translations[0].codePage, "SpecialBuild");
    char* text = nullptr;
    return VerQueryValueA(info.data(), key, reinterpret_cast<void**>(&text), &length) && length
               ? text
               : nullptr;
}

} // namespace

void FormatModuleVersion(const char* modulePath, char* buffer, size_t size)
{
    DWORD handle = 0;
    const DWORD infoSize = GetFileVersionInfoSizeA(modulePath, &handle);
    if (!infoSize || !size)
        return;
    std::vector<char> info(infoSize);
    if (!GetFileVersionInfoA(modulePath, 0, infoSize, info.data()))
        return;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || !fixed)
        return;
    snprintf(buffer, size, "v%d.%d.%d.%d", HIWORD(fixed->dwFileVersionMS),
             LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
             LOWORD(fixed->dwFileVersionLS));
    const char* special = (fixed->dwFileFlags & VS_FF_SPECIALBUILD) ? SpecialBuildText(info) : nullptr;
    // Appended only whole: a cut build name would name another build.
    const size_t used = strlen(buffer);
    if (special && used + strlen(special) < size)
        CopyAnsi(buffer + used, size - used, special);
}

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::GetVersionText(char* buffer, size_t size)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    FormatModuleVersion(path, buffer, size);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    char version[50] = {};
    GetVersionText(version, sizeof version);
    SetDlgItemTextA(m_hWnd, IDC_VERSION, version);
    return TRUE;
}
