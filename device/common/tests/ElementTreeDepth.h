// The other side of the reader's nesting guard: how deep the tree that
// TinyXML built is, walked without recursion (the test and the fuzzer both
// hold it against the depth the guard counted).
#pragma once

#include "tinyxml.h"

#include <utility>
#include <vector>

// The deepest element of the tree under root (a top-level element is at
// depth 1). Only elements and the document have children.
inline int ElementTreeDepth(const TiXmlNode& root)
{
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> todo = {{&root, 0}};
    while (!todo.empty()) {
        const std::pair<const TiXmlNode*, int> at = todo.back();
        todo.pop_back();
        for (const TiXmlNode* child = at.first->FirstChild(); child; child = child->NextSibling()) {
            if (!child->ToElement())
                continue;
            const int depth = at.second + 1;
            if (depth > deepest)
                deepest = depth;
            todo.push_back({child, depth});
        }
    }
    return deepest;
}
