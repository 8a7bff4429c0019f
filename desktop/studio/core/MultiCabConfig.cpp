#include "MultiCabConfig.h"

#include <tinyxml.h>

namespace {

const char kGroup[] = "CABGroup";
const char kCab[] = "CAB";
const char kOutput[] = "MultiCabOutputFilePath";

void AddTextElement(TiXmlNode* parent, const char* name, const std::string& text)
{
    TiXmlElement element(name);
    if (!text.empty())
        element.InsertEndChild(TiXmlText(text.c_str()));
    parent->InsertEndChild(element);
}

std::string TextOf(const TiXmlElement* element)
{
    const char* text = element->GetText();
    return text ? text : "";
}

} // namespace

bool SaveMultiCabConfig(const char* path, const MultiCabConfig& config)
{
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "", ""));
    TiXmlElement group(kGroup);
    for (const std::string& cab : config.cabPaths)
        AddTextElement(&group, kCab, cab);
    document.InsertEndChild(group);
    AddTextElement(&document, kOutput, config.outputPath);
    return document.SaveFile(path);
}

MultiCabConfig LoadMultiCabConfig(const char* path)
{
    MultiCabConfig config;
    TiXmlDocument document;
    document.LoadFile(path);
    if (const TiXmlElement* output = document.FirstChildElement(kOutput))
        config.outputPath = TextOf(output);
    if (const TiXmlElement* group = document.FirstChildElement(kGroup)) {
        for (const TiXmlElement* cab = group->FirstChildElement(kCab); cab;
             cab = cab->NextSiblingElement(kCab)) {
            if (!TextOf(cab).empty())
                config.cabPaths.push_back(TextOf(cab));
        }
    }
    return config;
}
