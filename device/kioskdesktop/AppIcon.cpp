#include "AppIcon.h"

#include <ce/ce.h>
#include <shellapi.h>

#include "Background.h"
#include "Desktop.h"
#include "DesktopResources.h"
#include "IconPath.h"

// "#file,index": an icon of a device library (negative index: a resource id).
static HICON LibraryIcon(const WCHAR *iconPath)
{
    WCHAR file[MAX_PATH];
    int index = 0;
    SplitLibraryIconPath(iconPath, file, MAX_PATH, &index);
    HICON icon = nullptr;
    if (ExtractIconExW(file, index, &icon, nullptr, 1) == 0)
        return nullptr;
    return icon;
}

// "customicons" beside the program, then the icon path's file name; cut
// at the buffer's end.
static void CustomIconFile(WCHAR (&path)[MAX_PATH], const WCHAR *iconPath)
{
    CopyText16(path, g_ModulePath);
    size_t used = FileNamePart<WCHAR>(path) - path;
    CopyText16(path + used, MAX_PATH - used, L"customicons\\");
    used += lstrlenW(path + used);
    CopyText16(path + used, MAX_PATH - used, FileNamePart(iconPath));
}

// Any other icon path names a file that the build put into "customicons";
// only its file name counts.
static HICON CustomIcon(const WCHAR *iconPath)
{
    WCHAR path[MAX_PATH];
    CustomIconFile(path, iconPath);
    HBITMAP bitmap = LoadImageFile(path, g_IconSize, g_IconSize);
    if (!bitmap)
        return nullptr;
    ICONINFO info = {TRUE, 0, 0, bitmap, bitmap};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(bitmap);
    return icon;
}

// The image of an icon group that best fits g_IconSize, at its own size:
// the device's loader does not scale icons, so an icon of another size is
// refused below as it is there.
static HICON BestFitIcon(HMODULE module, LPCWSTR group)
{
    HRSRC dirInfo = FindResourceW(module, group, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    BYTE *dir = dirInfo ? static_cast<BYTE *>(LockResource(LoadResource(module, dirInfo))) : nullptr;
    if (!dir)
        return nullptr;
    int id = LookupIconIdFromDirectoryEx(dir, TRUE, g_IconSize, g_IconSize, LR_DEFAULTCOLOR);
    HRSRC imageInfo = id ? FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3)) : nullptr;
    BYTE *image = imageInfo ? static_cast<BYTE *>(LockResource(LoadResource(module, imageInfo))) : nullptr;
    if (!image)
        return nullptr;
    return CreateIconFromResourceEx(image, SizeofResource(module, imageInfo), TRUE, 0x00030000,
                                    0, 0, LR_DEFAULTCOLOR);
}

// The group's name lives only while the enumeration calls back (a string
// name is the enumeration's own copy), so the icon is looked up here.
static BOOL CALLBACK TakeFirstGroupIcon(HMODULE module, LPCWSTR, LPWSTR group, LONG_PTR found)
{
    *reinterpret_cast<HICON *>(found) = BestFitIcon(module, group);
    return FALSE;
}

// The program's first icon group.
static HICON NaturalSizeIcon(HMODULE module)
{
    HICON icon = nullptr;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, TakeFirstGroupIcon,
                       reinterpret_cast<LONG_PTR>(&icon));
    return icon;
}

static int IconWidth(HICON icon)
{
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info))
        return 0;
    BITMAP colour = {};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof colour, &colour);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return colour.bmWidth;
}

// The program file's own icon, taken only at exactly g_IconSize.
static HICON ProgramFileIcon(const WCHAR *path)
{
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return nullptr;
    HICON icon = NaturalSizeIcon(module);
    if (icon && IconWidth(icon) != g_IconSize) {
        DestroyIcon(icon);
        icon = nullptr;
    }
    FreeLibrary(module);
    return icon;
}

static HICON ShellIcon(const WCHAR *path)
{
    SHFILEINFOW info = {};
    if (!SHGetFileInfoW(path, FILE_ATTRIBUTE_NORMAL, &info, sizeof info, SHGFI_ICON))
        return nullptr;
    return info.hIcon;
}

void AddAppIcon(HIMAGELIST images, const AppEntry &app)
{
    HICON icon = nullptr;
    if (app.IconPath[0])
        icon = IsLibraryIconPath(app.IconPath) ? LibraryIcon(app.IconPath) : CustomIcon(app.IconPath);
    if (!icon)
        icon = ProgramFileIcon(app.Path);
    if (!icon)
        icon = ShellIcon(app.Path);
    if (icon) {
        ImageList_ReplaceIcon(images, -1, icon);
        DestroyIcon(icon);
        return;
    }
    // A shared icon of the program: not destroyed.
    ImageList_ReplaceIcon(images, -1, LoadIconW(g_hInst, MAKEINTRESOURCEW(IDI_DEFAULT_APP)));
}
