// User-notification registrations and their firing.
#include "SimState.h"
#include "StateStore.h"

#include <ce/devicecommand.h>
#include <ce/notify.h>

#include <wchar.h>

namespace simstate {

namespace {

const wchar_t kNotifications[] = L"Notifications";

Notification ReadNotification(uint32_t id)
{
    StateKey key(Numbered(kNotifications, id));
    return {id, key.ReadDword(L"Event", 0), key.ReadString(L"Application"),
            key.ReadString(L"Arguments")};
}

bool SetNamedEvent(const std::wstring &name)
{
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str());
    if (!event)
        return false;
    BOOL ok = SetEvent(event);
    CloseHandle(event);
    return ok != FALSE;
}

bool StartProgram(const Notification &n)
{
    std::wstring line = ce::DeviceCommandLine(n.application, n.arguments.c_str());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(n.application.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info))
        return false;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

bool Serve(const Notification &n)
{
    const size_t prefixLength = wcslen(NAMED_EVENT_PREFIX);
    if (_wcsnicmp(n.application.c_str(), NAMED_EVENT_PREFIX, prefixLength) == 0)
        return SetNamedEvent(n.application.substr(prefixLength));
    return StartProgram(n);
}

}  // namespace

uint32_t SetNotification(uint32_t id, uint32_t event, const std::wstring &application,
                         const std::wstring &arguments)
{
    StateLock lock;
    if (id == 0)
        id = StateKey(L"").NextNumber(L"NextNotification");
    else if (!StateKey(kNotifications).Valid())
        return 0;
    if (id == 0)
        return 0;
    StateKey key(Numbered(kNotifications, id));
    bool ok = key.WriteDword(L"Event", event) && key.WriteString(L"Application", application) &&
              key.WriteString(L"Arguments", arguments);
    return ok ? id : 0;
}

bool ClearNotification(uint32_t id)
{
    StateLock lock;
    return StateKey(kNotifications).DeleteSubkey(std::to_wstring(id));
}

bool ClearNotificationsOf(const std::wstring &application)
{
    StateLock lock;
    StateKey all(kNotifications);
    bool ok = all.Valid();
    for (uint32_t id : all.NumberedSubkeys()) {
        if (_wcsicmp(ReadNotification(id).application.c_str(), application.c_str()) == 0)
            ok = all.DeleteSubkey(std::to_wstring(id)) && ok;
    }
    return ok;
}

std::vector<Notification> ListNotifications()
{
    StateLock lock;
    std::vector<Notification> list;
    for (uint32_t id : StateKey(kNotifications).NumberedSubkeys())
        list.push_back(ReadNotification(id));
    return list;
}

int FireEvent(uint32_t event)
{
    int served = 0;
    for (const Notification &n : ListNotifications()) {
        if (n.event == event && Serve(n))
            served++;
    }
    return served;
}

}  // namespace simstate
