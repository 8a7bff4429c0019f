// The registry store behind the simulated device state: one key in the
// device prefix's registry, one mutex for every read-modify-write across
// processes.
#ifndef SIMSTATE_STATESTORE_H
#define SIMSTATE_STATESTORE_H

#include <windows.h>
#include <stdint.h>
#include <string>
#include <vector>

namespace simstate {

// Holds the state's mutex for its lifetime.
class StateLock {
public:
    StateLock();
    ~StateLock();
    StateLock(const StateLock &) = delete;
    StateLock &operator=(const StateLock &) = delete;

private:
    HANDLE mutex_;
};

// The state's key or one of its subkeys (empty: the state's own key), created
// when missing; closed on destruction. Valid() tells whether it opened.
class StateKey {
public:
    explicit StateKey(const std::wstring &subkey);
    ~StateKey();
    StateKey(const StateKey &) = delete;
    StateKey &operator=(const StateKey &) = delete;

    bool Valid() const { return key_ != nullptr; }
    uint32_t ReadDword(const wchar_t *name, uint32_t fallback) const;
    bool WriteDword(const wchar_t *name, uint32_t value) const;
    std::wstring ReadString(const wchar_t *name) const;
    bool WriteString(const wchar_t *name, const std::wstring &value) const;
    // Names of the subkeys that are decimal numbers, in increasing order.
    std::vector<uint32_t> NumberedSubkeys() const;
    bool DeleteSubkey(const std::wstring &name) const;
    // Takes the next number of the counter `name` (1, 2, ...).
    uint32_t NextNumber(const wchar_t *name) const;

private:
    HKEY key_ = nullptr;
};

std::wstring Numbered(const std::wstring &parent, uint32_t number);

}  // namespace simstate

#endif
