// Helpers shared by the core's tests: fixture paths, a full dump of a
// settings record and records to test with; the file helpers of TestFiles.h.
#pragma once

#include "DeviceSettings.h"
#include "RecordFields.h"
#include "TestFiles.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

std::string FixturePath(const std::string& name);

// Readable form of a 16-bit text: ASCII as is, other units as \uXXXX.
std::string Describe16(const wchar16* text);

// The device record's fields (RecordFields.h), State and FilePath first.
template <class Visit>
void ForEachField(DeviceSettings& settings, Visit&& visit)
{
    ForEachRecordField(settings, "State", "FilePath", visit);
}
template <class Visit>
void ForEachField(const DeviceSettings& settings, Visit&& visit)
{
    ForEachRecordField(settings, "State", "FilePath", visit);
}

// One "name=value" line for the field: numbers, 16-bit texts in double
// quotes, narrow texts in single quotes, a list as its size and members.
template <class Field>
void DescribeField(std::ostream& out, const std::string& name, const Field& field)
{
    if constexpr (std::is_array_v<Field>) {
        if constexpr (std::is_same_v<std::remove_extent_t<Field>, char>)
            out << name << "='" << field << "'\n";
        else
            out << name << "=\"" << Describe16(field) << "\"\n";
    } else if constexpr (std::is_base_of_v<std::string, Field>) {
        out << name << "='" << field << "'\n";
    } else if constexpr (IsFieldList<Field>::value) {
        out << name << ".size=" << field.size() << '\n';
        for (size_t i = 0; i < field.size(); ++i) {
            const std::string member = name + "[" + std::to_string(i) + "]";
            if constexpr (IsAppList<Field>::value)
                ForEachAppField(field[i], member + ".", [&](const std::string& n, const auto& v) {
                    DescribeField(out, n, v);
                });
            else
                DescribeField(out, member, field[i]);
        }
    } else {
        out << name << '=' << static_cast<long long>(field) << '\n';
    }
}

// Every field of the record (the device's or the project), one line each,
// lists in order, state, path and version included. Two records dump equal
// only when every field is equal.
template <class Record>
std::string DescribeRecord(const Record& record)
{
    std::ostringstream out;
    ForEachField(record, [&](const std::string& name, const auto& value) {
        DescribeField(out, name, value);
    });
    return out.str();
}

// The fields (ForEachFieldOnce's) that hold the same in both records: a
// record meant to set every field can be held against the defaults with it.
template <class Record>
std::vector<std::string> FieldsAlike(const Record& a, const Record& b)
{
    std::map<std::string, std::string> seen;
    std::vector<std::string> alike;
    ForEachFieldOnce(a, [&](const std::string& name, const auto& value) {
        std::ostringstream out;
        DescribeField(out, name, value);
        seen[name] = out.str();
    });
    ForEachFieldOnce(b, [&](const std::string& name, const auto& value) {
        std::ostringstream out;
        DescribeField(out, name, value);
        if (seen[name] == out.str())
            alike.push_back(name);
    });
    return alike;
}

typedef std::basic_string<wchar16> Text16String;

// A record with every field away from its default (LogFileName aside, which
// the file never holds), two applications with titles, keys and shortcuts,
// and texts that need care: é and the euro sign, & < > " '.
DeviceSettings RichRecord();

// The values of every attribute of that name in a written file's bytes, in
// the file's order, as the bytes hold them (entities not undone).
std::vector<std::string> AttributeTexts(const std::string& bytes, const std::string& name);

// Loads a settings file that the test wrote, expecting it to load.
DeviceSettings ReadBack(const std::string& path);

// A text of count copies of one character.
Text16String Repeat16(wchar16 unit, size_t count);
