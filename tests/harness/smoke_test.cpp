#include <gtest/gtest.h>
#include "tinyxml.h"
TEST(Harness, ParsesXml) {
    TiXmlDocument doc;
    doc.Parse("<a b=\"1\"/>");
    ASSERT_FALSE(doc.Error());
    int v = 0;
    doc.FirstChildElement("a")->Attribute("b", &v);
    EXPECT_EQ(1, v);
}
