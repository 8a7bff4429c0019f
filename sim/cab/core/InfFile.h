// Reading a device INF: sections of lines, each an optional key before an
// unquoted "=" and fields apart at unquoted commas. Text after an unquoted
// ";" is a comment; inside double quotes "" is one quote and "=", ",", ";"
// are plain characters. Lines end in CR LF, CR CR LF, LF or a lone CR; the
// last may have no end. Pure: compiles on the host too.
#ifndef CAB_INFFILE_H
#define CAB_INFFILE_H

#include <string>
#include <vector>

namespace cab {

struct InfLine {
    int number = 0;  // 1-based line of the file, for messages
    bool hasKey = false;
    std::string key;
    std::vector<std::string> fields;  // unquoted, not yet substituted
};

struct InfSection {
    std::string name;
    std::vector<InfLine> lines;
};

class InfFile {
public:
    // UTF-8 text (a leading byte-order mark is skipped).
    static InfFile Parse(const std::string &text);

    // Sections of the same name (case ignored) read as one; null when none.
    const InfSection *Find(const std::string &name) const;
    // The value of `key` in `section`: its first field, substituted; empty
    // when missing.
    std::string Value(const std::string &section, const std::string &key) const;
    // Replaces %key% by the value of that key of [Strings] or [CEStrings],
    // or by the device folder of a CE1 .. CE17 macro; "%%" is one "%". A
    // percent that opens no known key stays as it is.
    std::string Substitute(const std::string &text) const;

private:
    std::string SubstituteAt(const std::string &text, int depth) const;
    bool Lookup(const std::string &key, std::string *value, int depth) const;

    std::vector<InfSection> sections_;
};

bool SameText(const std::string &a, const std::string &b);

}  // namespace cab

#endif
