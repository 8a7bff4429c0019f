#include "CabDescription.h"

#include <vector>

namespace cab {

namespace {

const char kHeader[] = "MVCAB";
const char kVersion[] = "1";

const struct {
    RegKind kind;
    const char *name;
} kKindNames[] = {
    {RegKind::Text, "sz"},          {RegKind::ExpandText, "expand_sz"},
    {RegKind::MultiText, "multi_sz"}, {RegKind::Dword, "dword"},
    {RegKind::Binary, "binary"},    {RegKind::KeyOnly, "key"},
};

std::string Escaped(const std::string &field)
{
    std::string out;
    for (char c : field) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

bool Unescaped(const std::string &field, std::string *out)
{
    out->clear();
    for (size_t i = 0; i < field.size(); i++) {
        if (field[i] != '\\') {
            *out += field[i];
            continue;
        }
        if (++i == field.size())
            return false;
        switch (field[i]) {
        case '\\': *out += '\\'; break;
        case 't': *out += '\t'; break;
        case 'r': *out += '\r'; break;
        case 'n': *out += '\n'; break;
        default: return false;
        }
    }
    return true;
}

void AddLine(std::string *text, const std::vector<std::string> &fields)
{
    for (size_t i = 0; i < fields.size(); i++)
        *text += (i ? "\t" : "") + Escaped(fields[i]);
    *text += "\n";
}

bool SplitLine(const std::string &line, std::vector<std::string> *fields)
{
    fields->clear();
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        std::string field;
        if (!Unescaped(line.substr(start, tab == std::string::npos ? tab : tab - start), &field))
            return false;
        fields->push_back(field);
        if (tab == std::string::npos)
            return true;
        start = tab + 1;
    }
}

const char *KindName(RegKind kind)
{
    for (const auto &k : kKindNames) {
        if (k.kind == kind)
            return k.name;
    }
    return "";
}

bool KindOf(const std::string &name, RegKind *kind)
{
    for (const auto &k : kKindNames) {
        if (name == k.name) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

// One line of the description into the plan; false for a line it cannot be.
bool ReadRecord(const std::vector<std::string> &f, CabPlan *plan)
{
    const std::string &tag = f[0];
    size_t n = f.size();
    if (tag == "app" && n == 2)
        plan->appName = f[1];
    else if (tag == "provider" && n == 2)
        plan->provider = f[1];
    else if (tag == "dir" && n == 2)
        plan->installDir = f[1];
    else if (tag == "setup" && n == 3)
        plan->setupLibrary = CabFile{"", f[1], "", f[2]};
    else if (tag == "file" && n == 4)
        plan->files.push_back(CabFile{"", f[1], f[2], f[3]});
    else if (tag == "run" && n == 3) {
        plan->runProgram = f[1];
        plan->runParameters = f[2];
    } else if (tag == "reg" && n >= 6) {
        CabRegistry reg;
        reg.root = f[1];
        reg.subkey = f[2];
        reg.valueName = f[3];
        if (!KindOf(f[4], &reg.kind) || (f[5] != "0" && f[5] != "1"))
            return false;
        reg.noClobber = f[5] == "1";
        reg.data.assign(f.begin() + 6, f.end());
        plan->registry.push_back(reg);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string WriteDescription(const CabPlan &plan)
{
    std::string text;
    AddLine(&text, {kHeader, kVersion});
    AddLine(&text, {"app", plan.appName});
    AddLine(&text, {"provider", plan.provider});
    AddLine(&text, {"dir", plan.installDir});
    if (!plan.setupLibrary.member.empty())
        AddLine(&text, {"setup", plan.setupLibrary.member, plan.setupLibrary.name});
    for (const CabFile &f : plan.files)
        AddLine(&text, {"file", f.member, f.folder, f.name});
    for (const CabRegistry &r : plan.registry) {
        std::vector<std::string> fields = {"reg", r.root, r.subkey, r.valueName, KindName(r.kind),
                                           r.noClobber ? "1" : "0"};
        fields.insert(fields.end(), r.data.begin(), r.data.end());
        AddLine(&text, fields);
    }
    if (!plan.runProgram.empty())
        AddLine(&text, {"run", plan.runProgram, plan.runParameters});
    return text;
}

bool ReadDescription(const std::string &text, CabPlan *plan, std::string *error)
{
    *plan = CabPlan();
    size_t start = 0;
    int number = 0;
    std::vector<std::string> fields;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        number++;
        bool ok = SplitLine(line, &fields);
        if (ok && number == 1)
            ok = fields.size() == 2 && fields[0] == kHeader && fields[1] == kVersion;
        else if (ok)
            ok = ReadRecord(fields, plan);
        if (!ok) {
            *error = "description line " + std::to_string(number) + " is not understood";
            return false;
        }
    }
    if (number == 0) {
        *error = "the description is empty";
        return false;
    }
    return true;
}

}  // namespace cab
