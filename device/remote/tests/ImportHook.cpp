#include "ImportHook.h"

#include <string.h>

namespace {

// The module's import address table entry for dll!function, or nullptr.
ULONG_PTR *ImportSlot(HMODULE module, const char *dll, const char *function)
{
    auto base = reinterpret_cast<BYTE *>(module);
    auto dos = reinterpret_cast<IMAGE_DOS_HEADER *>(base);
    auto nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    IMAGE_DATA_DIRECTORY imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;
    for (auto entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
         entry->Name; ++entry) {
        if (lstrcmpiA(reinterpret_cast<char *>(base + entry->Name), dll) != 0)
            continue;
        auto names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->OriginalFirstThunk);
        auto slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<char *>(byName->Name), function) == 0)
                return &slots->u1.Function;
        }
    }
    return nullptr;
}

}  // namespace

ImportHook::ImportHook(HMODULE module, const char *dll, const char *function, void *replacement,
                       void **original)
{
    slot_ = module ? ImportSlot(module, dll, function) : nullptr;
    if (!slot_)
        return;
    original_ = reinterpret_cast<void *>(*slot_);
    *original = original_;
    Write(replacement);
}

ImportHook::~ImportHook()
{
    if (slot_)
        Write(original_);
}

void ImportHook::Write(void *value)
{
    DWORD protection = 0;
    VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &protection);
    *slot_ = reinterpret_cast<ULONG_PTR>(value);
    VirtualProtect(slot_, sizeof *slot_, protection, &protection);
}
