#include "Helper.h"

#include <vector>

namespace {

bool IsNotificationOf(HANDLE notification, const WCHAR *application)
{
    DWORD needed = 0;
    CeGetUserNotification(notification, 0, &needed, nullptr);
    if (needed < sizeof(CE_NOTIFICATION_INFO_HEADER))
        return false;
    std::vector<BYTE> buffer(needed);
    if (!CeGetUserNotification(notification, needed, &needed, buffer.data()))
        return false;
    const auto *header = reinterpret_cast<const CE_NOTIFICATION_INFO_HEADER *>(buffer.data());
    return header->pcent && header->pcent->lpszApplication &&
           lstrcmpiW(header->pcent->lpszApplication, application) == 0;
}

}  // namespace

BOOL FindUserNotification(const WCHAR *application, HANDLE *found)
{
    *found = nullptr;
    DWORD count = 0;
    if (!CeGetUserNotificationHandles(nullptr, 0, &count))
        return FALSE;
    if (count == 0)
        return TRUE;
    std::vector<HANDLE> handles(count);
    if (!CeGetUserNotificationHandles(handles.data(), count, &count))
        return FALSE;
    for (DWORD i = 0; i < count && i < handles.size(); ++i) {
        if (IsNotificationOf(handles[i], application)) {
            *found = handles[i];
            break;
        }
    }
    return TRUE;
}
