#include "XmlDepth.h"

#include <string.h>

#include <vector>

namespace {

// TinyXML's own character steps (white space, names, entities, UTF-8 lead
// bytes, tag comparison), so that every character is read as the parser
// reads it.
struct TinyXmlSteps : TiXmlBase {
    using TiXmlBase::GetChar;
    using TiXmlBase::IsAlpha;
    using TiXmlBase::IsAlphaNum;
    using TiXmlBase::IsWhiteSpace;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};
typedef TinyXmlSteps X;

// The parser's functions of tinyxmlparser.cpp, one for one, named after
// them in the comments; a null result is the parser's null (an error, or the
// end of the parse). Only the element's parse and its value's reading
// recurse in TinyXML; here they loop over a stack of open elements.
class ParseWalk {
public:
    ParseWalk(TiXmlEncoding encoding, int limit) : encoding_(encoding), limit_(limit)
    {
        // The parser asks its character classes byte by byte, out of line;
        // asked once here, they are looked up in the walk's loops.
        for (int byte = 0; byte < 256; ++byte) {
            const unsigned char b = static_cast<unsigned char>(byte);
            classes_[byte] = (X::IsAlpha(b, encoding) ? kAlpha : 0) |
                             (X::IsAlphaNum(b, encoding) ? kAlphaNum : 0) |
                             (X::IsWhiteSpace(static_cast<char>(b)) ? kWhiteSpace : 0);
        }
    }

    // TiXmlDocument::Parse.
    int Document(const char* p)
    {
        if (!p || !*p)
            return 0;
        p = Skip(p);
        while (p && *p && deepest_ <= limit_) {
            Node kind = Identify(p);
            if (kind == Node::None)
                break;
            p = kind == Node::Element ? Element(p) : OtherNode(kind, p);
            p = Skip(p);
        }
        return deepest_ <= limit_ ? deepest_ : limit_ + 1;
    }

private:
    enum class Node { None, Declaration, Comment, CData, Unknown, Element };

    struct Name {
        const char* start;
        size_t length;
        bool operator==(const Name& other) const
        {
            return length == other.length && memcmp(start, other.start, length) == 0;
        }
    };

    enum : unsigned char { kAlpha = 1, kAlphaNum = 2, kWhiteSpace = 4 };
    bool Is(char c, unsigned char mask) const
    {
        return classes_[static_cast<unsigned char>(c)] & mask;
    }

    // TiXmlBase::SkipWhiteSpace, called only where there is something to
    // skip: white space, or in UTF-8 the lead byte of a byte-order mark.
    const char* Skip(const char* p) const
    {
        if (!p || !*p)
            return nullptr;
        const bool markLead =
            encoding_ == TIXML_ENCODING_UTF8 && static_cast<unsigned char>(*p) == 0xEF;
        return Is(*p, kWhiteSpace) || markLead ? X::SkipWhiteSpace(p, encoding_) : p;
    }
    bool Equal(const char* p, const char* tag, bool ignoreCase = false) const
    {
        return X::StringEqual(p, tag, ignoreCase, encoding_);
    }
    const char* NextChar(const char* p) const
    {
        char value[4] = {0, 0, 0, 0};
        int length;
        return X::GetChar(p, value, &length, encoding_);
    }

    // TiXmlNode::Identify.
    Node Identify(const char* p) const
    {
        p = Skip(p);
        if (!p || !*p || *p != '<')
            return Node::None;
        if (Equal(p, "<?xml", true))
            return Node::Declaration;
        if (Equal(p, "<!--"))
            return Node::Comment;
        if (Equal(p, "<![CDATA["))
            return Node::CData;
        if (Equal(p, "<!"))
            return Node::Unknown;
        if (Is(p[1], kAlpha) || p[1] == '_')
            return Node::Element;
        return Node::Unknown;
    }

    const char* OtherNode(Node kind, const char* p) const
    {
        switch (kind) {
        case Node::Declaration: return Declaration(p);
        case Node::Comment: return Comment(p);
        case Node::CData: return CData(p);
        default: return Unknown(p);
        }
    }

    // TiXmlBase::ReadName: the end of the name at p, or null.
    const char* ReadName(const char* p) const
    {
        if (!p || !*p || !(Is(*p, kAlpha) || *p == '_'))
            return nullptr;
        while (p && *p && (Is(*p, kAlphaNum) || *p == '_' || *p == '-' || *p == '.' || *p == ':'))
            ++p;
        return p;
    }

    // TiXmlBase::ReadText keeping white space (attribute values, CDATA).
    // A one-character end is compared as the character, as StringEqual
    // compares it, only faster: this loop runs over every value.
    const char* ReadKeptText(const char* p, const char* endTag) const
    {
        const bool single = endTag[1] == 0;
        while (p && *p && !(single ? *p == endTag[0] : Equal(p, endTag)))
            p = NextChar(p);
        if (p && *p)
            p += strlen(endTag);
        return p && *p ? p : nullptr;
    }

    // TiXmlText::Parse of character data, through TiXmlBase::ReadText with
    // white space condensed and "<" as its end.
    const char* Text(const char* p) const
    {
        p = Skip(p);
        while (p && *p && *p != '<') {
            if (*p == '\r' || *p == '\n' || Is(*p, kWhiteSpace))
                ++p;
            else
                p = NextChar(p);
        }
        if (p && *p)
            p += 1;
        p = p && *p ? p : nullptr;
        return p && *p ? p - 1 : nullptr;
    }

    // TiXmlText::Parse of a CDATA section.
    const char* CData(const char* p) const
    {
        if (!Equal(p, "<![CDATA["))
            return nullptr;
        p += strlen("<![CDATA[");
        while (p && *p && !Equal(p, "]]>"))
            ++p;
        return ReadKeptText(p, "]]>");
    }

    // TiXmlComment::Parse.
    const char* Comment(const char* p) const
    {
        p = Skip(p);
        if (!Equal(p, "<!--"))
            return nullptr;
        p += strlen("<!--");
        while (p && *p && !Equal(p, "-->"))
            ++p;
        if (p && *p)
            p += strlen("-->");
        return p;
    }

    // TiXmlUnknown::Parse.
    const char* Unknown(const char* p) const
    {
        p = Skip(p);
        if (!p || !*p || *p != '<')
            return nullptr;
        ++p;
        while (p && *p && *p != '>')
            ++p;
        if (p && *p == '>')
            return p + 1;
        return p;
    }

    // TiXmlAttribute::Parse; its name goes to name.
    const char* Attribute(const char* p, Name* name) const
    {
        p = Skip(p);
        if (!p || !*p)
            return nullptr;
        const char* start = p;
        p = ReadName(p);
        if (!p || !*p)
            return nullptr;
        *name = Name{start, static_cast<size_t>(p - start)};
        p = Skip(p);
        if (!p || !*p || *p != '=')
            return nullptr;
        ++p;
        p = Skip(p);
        if (!p || !*p)
            return nullptr;
        if (*p == '\'')
            return ReadKeptText(p + 1, "'");
        if (*p == '"')
            return ReadKeptText(p + 1, "\"");
        while (p && *p && !Is(*p, kWhiteSpace) && *p != '/' && *p != '>') {
            if (*p == '\'' || *p == '"')
                return nullptr;
            ++p;
        }
        return p;
    }

    // TiXmlDeclaration::Parse.
    const char* Declaration(const char* p) const
    {
        p = Skip(p);
        if (!p || !*p || !Equal(p, "<?xml", true))
            return nullptr;
        p += strlen("<?xml");
        while (p && *p) {
            if (*p == '>')
                return p + 1;
            p = Skip(p);
            if (!p || !*p)
                break;
            if (Equal(p, "version", true) || Equal(p, "encoding", true) ||
                Equal(p, "standalone", true)) {
                Name ignored;
                p = Attribute(p, &ignored);
            } else {
                while (p && *p && *p != '>' && !Is(*p, kWhiteSpace))
                    ++p;
            }
        }
        return nullptr;
    }

    // TiXmlElement::Parse up to the end of its start tag: the element is
    // entered one level below the open ones; "/>" ends it, ">" opens it.
    const char* StartTag(const char* p)
    {
        const int depth = static_cast<int>(open_.size()) + 1;
        if (depth > deepest_)
            deepest_ = depth;
        p = Skip(p);
        if (!p || !*p || *p != '<')
            return nullptr;
        p = Skip(p + 1);
        const char* start = p;
        p = ReadName(p);
        if (!p || !*p)
            return nullptr;
        const Name element = {start, static_cast<size_t>(p - start)};
        attributes_.clear();
        while (p && *p) {
            p = Skip(p);
            if (!p || !*p)
                return nullptr;
            if (*p == '/') {
                ++p;
                return *p == '>' ? p + 1 : nullptr;
            }
            if (*p == '>') {
                open_.push_back(element);
                return p + 1;
            }
            Name attribute;
            p = Attribute(p, &attribute);
            if (!p || !*p)
                return nullptr;
            for (const Name& earlier : attributes_)
                if (earlier == attribute)
                    return nullptr;
            attributes_.push_back(attribute);
        }
        return p;
    }

    // TiXmlElement::Parse with the TiXmlElement::ReadValue of every element
    // it opens, down to where the element at p is closed again.
    const char* Element(const char* p)
    {
        const size_t outer = open_.size();
        p = StartTag(p);
        while (p && open_.size() > outer && deepest_ <= limit_) {
            p = Skip(p);
            if (!p || !*p)
                return nullptr;
            if (*p != '<') {
                p = Text(p);
            } else if (Equal(p, "</")) {
                p = EndTag(p);
            } else {
                Node kind = Identify(p);
                p = kind == Node::Element ? StartTag(p) : OtherNode(kind, p);
            }
        }
        return p;
    }

    // The end of TiXmlElement::Parse: the innermost open element's end tag.
    const char* EndTag(const char* p)
    {
        const Name& element = open_.back();
        if (strncmp(p + 2, element.start, element.length) != 0)
            return nullptr;
        p = Skip(p + 2 + element.length);
        if (!p || !*p || *p != '>')
            return nullptr;
        open_.pop_back();
        return p + 1;
    }

    TiXmlEncoding encoding_;
    int limit_;
    unsigned char classes_[256];
    int deepest_ = 0;
    std::vector<Name> open_;
    std::vector<Name> attributes_;
};

} // namespace

int ParsedElementDepth(const char* text, TiXmlEncoding encoding, int limit)
{
    return ParseWalk(encoding, limit).Document(text);
}
