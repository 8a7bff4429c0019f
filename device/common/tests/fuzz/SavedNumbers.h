// What a save must keep of any record that was read, whatever its texts: a
// text may be cut at the writer's limit or lose what the code page cannot
// hold, but every number and the length of every list come back.
#pragma once

#include "RecordFields.h"

#include <sstream>
#include <string>
#include <type_traits>

template <class Field>
void DescribeNumbers(std::ostream& out, const std::string& name, const Field& field)
{
    if constexpr (std::is_arithmetic_v<Field>) {
        out << name << '=' << static_cast<long long>(field) << '\n';
    } else if constexpr (IsFieldList<Field>::value) {
        out << name << ".size=" << field.size() << '\n';
        if constexpr (IsAppList<Field>::value) {
            for (size_t i = 0; i < field.size(); ++i)
                ForEachAppField(field[i], name + "[" + std::to_string(i) + "].",
                                [&](const std::string& n, const auto& v) {
                                    DescribeNumbers(out, n, v);
                                });
        } else if constexpr (std::is_arithmetic_v<typename Field::value_type>) {
            for (size_t i = 0; i < field.size(); ++i)
                out << name << '[' << i << "]=" << field[i] << '\n';
        }
    }
}

// The numbers and list lengths of the record's sections (its state, path
// and version say where it came from, not what it holds).
template <class Record>
std::string SavedNumbers(const Record& record)
{
    std::ostringstream out;
    ForEachSectionField(record, [&](const std::string& name, const auto& value) {
        DescribeNumbers(out, name, value);
    });
    return out.str();
}

// A file of this process's own for the fuzzers' saves, removed at its end.
const char* FuzzSavePath();
