#include "HandleProbe.h"

#include <vector>

namespace {

const ULONG kSystemHandleInformation = 16;
const LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);

// One entry of the system's handle list.
struct HandleEntry {
    ULONG ownerProcessId;
    BYTE objectType;
    BYTE flags;
    USHORT value;
    void *object;
    ULONG access;
};

struct HandleList {
    ULONG count;
    HandleEntry entries[1];
};

typedef LONG(WINAPI *QuerySystemInformation)(ULONG, void *, ULONG, ULONG *);

}  // namespace

long OpenHandleCount()
{
    auto query = reinterpret_cast<QuerySystemInformation>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation"));
    if (!query)
        return -1;
    std::vector<BYTE> buffer(1 << 16);
    LONG status;
    ULONG needed = 0;
    while ((status = query(kSystemHandleInformation, buffer.data(),
                           static_cast<ULONG>(buffer.size()), &needed)) == kInfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        return -1;
    const auto *list = reinterpret_cast<const HandleList *>(buffer.data());
    long count = 0;
    for (ULONG i = 0; i < list->count; i++)
        if (list->entries[i].ownerProcessId == GetCurrentProcessId())
            count++;
    return count;
}
