// How deep TinyXML's parser nests, found before it parses: the parser
// recurses once per element level, so a text nested deeply enough would
// overflow the stack.
#pragma once

#include "tinyxml.h"

// The deepest element nesting that TiXmlDocument::Parse (text, 0, encoding)
// reaches, the elements of a parse that fails included (a top-level element
// is at depth 1), or limit + 1 as soon as that is passed. Found without
// recursion by taking the parser's own steps over the text with its own
// character functions. The encoding is TIXML_ENCODING_LEGACY or
// TIXML_ENCODING_UTF8; the text must be followed by three more NULs (the
// UTF-8 reading may step that far past its end); white space condensing
// must be on, as it is unless a program turns it off.
int ParsedElementDepth(const char* text, TiXmlEncoding encoding, int limit);
