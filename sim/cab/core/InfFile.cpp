#include "InfFile.h"

#include <ctype.h>

namespace cab {

namespace {

// The device folders that the directory macros stand for.
const struct {
    const char *macro;
    const char *folder;
} kFolderMacros[] = {
    {"CE1", "\\Program Files"},
    {"CE2", "\\Windows"},
    {"CE3", "\\Windows\\Desktop"},
    {"CE4", "\\Windows\\StartUp"},
    {"CE5", "\\My Documents"},
    {"CE6", "\\Program Files\\Accessories"},
    {"CE7", "\\Program Files\\Communication"},
    {"CE8", "\\Program Files\\Games"},
    {"CE9", "\\Program Files\\Pocket Outlook"},
    {"CE10", "\\Program Files\\Office"},
    {"CE11", "\\Windows\\Start Menu\\Programs"},
    {"CE12", "\\Windows\\Start Menu\\Programs\\Accessories"},
    {"CE13", "\\Windows\\Start Menu\\Programs\\Communications"},
    {"CE14", "\\Windows\\Start Menu\\Programs\\Games"},
    {"CE15", "\\Windows\\Fonts"},
    {"CE16", "\\Windows\\Recent"},
    {"CE17", "\\Windows\\Start Menu"},
};

// Strings may name other strings; a loop of names ends here.
const int kMaxSubstitutionDepth = 8;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string &text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        begin++;
    while (end > begin && IsBlank(text[end - 1]))
        end--;
    return text.substr(begin, end - begin);
}

// One field as it is read: unquoted blanks at either end do not count.
struct FieldBuilder {
    std::string text;
    size_t kept = 0;  // length up to the last character that counts

    void Add(char c, bool quoted)
    {
        if (!quoted && IsBlank(c) && kept == 0 && text.empty())
            return;
        text += c;
        if (quoted || !IsBlank(c))
            kept = text.size();
    }
    std::string Take()
    {
        std::string field = text.substr(0, kept);
        text.clear();
        kept = 0;
        return field;
    }
};

InfLine ParseEntry(const std::string &line, int number)
{
    InfLine entry;
    entry.number = number;
    FieldBuilder field;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); i++) {
        char c = line[i];
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                field.Add('"', true);
                i++;
            } else {
                quoted = !quoted;
            }
        } else if (quoted) {
            field.Add(c, true);
        } else if (c == ';') {
            break;
        } else if (c == '=' && !entry.hasKey && entry.fields.empty()) {
            entry.hasKey = true;
            entry.key = field.Take();
        } else if (c == ',') {
            entry.fields.push_back(field.Take());
        } else {
            field.Add(c, false);
        }
    }
    std::string last = field.Take();
    if (!last.empty() || !entry.fields.empty() || entry.hasKey)
        entry.fields.push_back(last);
    return entry;
}

// Splits at CR LF, CR CR LF, LF and lone CRs; blank lines are kept so
// that line numbers stay those of the file.
std::vector<std::string> SplitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (c == '\r') {
            while (i + 1 < text.size() && text[i + 1] == '\r')
                i++;
            if (i + 1 < text.size() && text[i + 1] == '\n')
                i++;
        } else if (c != '\n') {
            current += c;
            continue;
        }
        lines.push_back(current);
        current.clear();
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

bool IsComment(const std::string &line) { return line.empty() || line[0] == ';'; }

}  // namespace

bool SameText(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++) {
        if (tolower(static_cast<unsigned char>(a[i])) != tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

InfFile InfFile::Parse(const std::string &text)
{
    InfFile inf;
    std::string body = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
    std::vector<std::string> lines = SplitLines(body);
    InfSection *section = nullptr;
    for (size_t i = 0; i < lines.size(); i++) {
        std::string line = Trimmed(lines[i]);
        if (IsComment(line))
            continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            std::string name = Trimmed(line.substr(1, close == std::string::npos
                                                          ? std::string::npos
                                                          : close - 1));
            inf.sections_.push_back(InfSection{name, {}});
            section = &inf.sections_.back();
            continue;
        }
        // Lines before the first section belong to none and are skipped.
        if (section)
            section->lines.push_back(ParseEntry(line, static_cast<int>(i) + 1));
    }
    // Sections of one name are read as one, in file order.
    std::vector<InfSection> merged;
    for (InfSection &s : inf.sections_) {
        InfSection *same = nullptr;
        for (InfSection &m : merged) {
            if (SameText(m.name, s.name))
                same = &m;
        }
        if (same)
            same->lines.insert(same->lines.end(), s.lines.begin(), s.lines.end());
        else
            merged.push_back(s);
    }
    inf.sections_ = merged;
    return inf;
}

const InfSection *InfFile::Find(const std::string &name) const
{
    for (const InfSection &s : sections_) {
        if (SameText(s.name, name))
            return &s;
    }
    return nullptr;
}

std::string InfFile::Value(const std::string &section, const std::string &key) const
{
    const InfSection *s = Find(section);
    if (!s)
        return "";
    for (const InfLine &line : s->lines) {
        if (line.hasKey && SameText(line.key, key))
            return line.fields.empty() ? "" : Substitute(line.fields[0]);
    }
    return "";
}

std::string InfFile::Substitute(const std::string &text) const { return SubstituteAt(text, 0); }

std::string InfFile::SubstituteAt(const std::string &text, int depth) const
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            i++;
            continue;
        }
        size_t close = text.find('%', i + 1);
        std::string value;
        if (close != std::string::npos &&
            Lookup(text.substr(i + 1, close - i - 1), &value, depth)) {
            out += value;
            i = close;
        } else {
            out += '%';
        }
    }
    return out;
}

bool InfFile::Lookup(const std::string &key, std::string *value, int depth) const
{
    if (key.empty() || depth >= kMaxSubstitutionDepth)
        return false;
    for (const char *sectionName : {"Strings", "CEStrings"}) {
        const InfSection *s = Find(sectionName);
        if (!s)
            continue;
        for (const InfLine &line : s->lines) {
            if (line.hasKey && SameText(line.key, key)) {
                *value = line.fields.empty() ? "" : SubstituteAt(line.fields[0], depth + 1);
                return true;
            }
        }
    }
    for (const auto &macro : kFolderMacros) {
        if (SameText(key, macro.macro)) {
            *value = macro.folder;
            return true;
        }
    }
    return false;
}

}  // namespace cab
