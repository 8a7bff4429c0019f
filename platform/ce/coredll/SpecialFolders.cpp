// The device's special folders (see <ce/mapped.h>). Their names depend on
// the device's language; the simulated device keeps them where the
// platform does, so a device of another language is one whose registry
// names other folders.
#define CE_LAYER_IMPLEMENTATION
#include <ce/devicepath.h>
#include <ce/mapped.h>

#include <shlobj.h>

extern "C" BOOL WINAPI CeSHGetSpecialFolderPath(HWND owner, LPWSTR path, int folder, BOOL create)
{
    if (!path)
        return FALSE;
    // The platform fills the path also when the folder is missing and it
    // was not asked to make it, which it then reports as a failure.
    if (!SHGetSpecialFolderPathW(owner, path, folder, create)) {
        path[0] = 0;
        return FALSE;
    }
    ce::ToDevicePath(path);
    return TRUE;
}
