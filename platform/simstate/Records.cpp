// The append-only record of what device programs asked the system to do.
#include "SimState.h"
#include "StateStore.h"

namespace simstate {

const wchar_t kRecordReboot[] = L"reboot";
const wchar_t kRecordPowerState[] = L"power-state";
const wchar_t kRecordHotKey[] = L"hot-key";
const wchar_t kRecordCalibration[] = L"calibration";
const wchar_t kRecordSound[] = L"sound";

namespace {
const wchar_t kRecords[] = L"Records";
}

bool AppendRecord(const std::wstring &kind, const std::wstring &detail)
{
    StateLock lock;
    uint32_t number = StateKey(L"").NextNumber(L"NextRecord");
    if (number == 0)
        return false;
    StateKey record(Numbered(kRecords, number));
    return record.WriteString(L"Kind", kind) && record.WriteString(L"Detail", detail);
}

std::vector<Record> ReadRecords()
{
    StateLock lock;
    std::vector<Record> records;
    for (uint32_t number : StateKey(kRecords).NumberedSubkeys()) {
        StateKey key(Numbered(kRecords, number));
        records.push_back({key.ReadString(L"Kind"), key.ReadString(L"Detail")});
    }
    return records;
}

bool ClearRecords()
{
    StateLock lock;
    StateKey records(kRecords);
    bool ok = records.Valid();
    for (uint32_t number : records.NumberedSubkeys())
        ok = records.DeleteSubkey(std::to_wstring(number)) && ok;
    return ok;
}

}  // namespace simstate
