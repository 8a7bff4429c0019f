// libFuzzer target for the settings reader: any bytes, parsed as a settings
// file is, must neither crash nor trip a sanitizer, and the record read must
// survive a save: read back, it holds every number and list it held, and a
// second save of what was read back changes nothing. Whatever the nesting guard lets through is also
// parsed by TinyXML directly: its tree must be no deeper than the guard
// counted, or the guard could let a file through that overflows the stack.
#include "ElementTreeDepth.h"
#include "SettingsDocument.h"
#include "SavedNumbers.h"
#include "SettingsFile.h"
#include "XmlDepth.h"

#include <stdint.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const SettingsText text = PrepareSettingsText(bytes, size);
    const int counted = ParsedElementDepth(text.Text(), text.Encoding, kMaxSettingsElementDepth);
    if (counted <= kMaxSettingsElementDepth) {
        TiXmlDocument doc;
        doc.Parse(text.Text(), nullptr, text.Encoding);
        if (ElementTreeDepth(doc) > counted)
            __builtin_trap();
    }

    DeviceSettings read;
    if (ParseSettingsXml(read, bytes, size) != 0)
        return 0;
    DeviceSettings back, again;
    if (SaveSettingsXml(read, FuzzSavePath()) != 0 || LoadSettingsXml(back, FuzzSavePath()) != 0 ||
        SavedNumbers(back) != SavedNumbers(read))
        __builtin_trap();
    if (SaveSettingsXml(back, FuzzSavePath()) != 0 || LoadSettingsXml(again, FuzzSavePath()) != 0 ||
        !(again == back))
        __builtin_trap();
    return 0;
}
