// Reading TMX documents: object layers large enough to be read on several threads come out in
// document order, and of several faults the first in the document is reported.
#include <gtest/gtest.h>

#include <string>

#include "tmx/TmxDocument.h"

namespace {

// The string stops inside the open data element, so whoever appends to it has to supply the cells
// and close data and layer. Its tileset covers gids 1 and 2, which is why a gid of 7 below belongs
// to no tileset.
const std::string kHead =
    R"(<?xml version="1.0" encoding="UTF-8"?><map version="1.8" orientation="orthogonal" width="200" height="200" tilewidth="16" tileheight="16" infinite="0">)"
    R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="2" columns="2"><image source="t.png" width="32" height="16"/></tileset>)"
    R"(<layer name="L" width="200" height="200"><data encoding="base64">)";

// A map with count tile objects; the object at each index of faults gets that fault's attributes.
std::string ManyObjects(int count, const std::vector<std::pair<int, std::string>>& faults = {}) {
  // 200 x 200 cells of gid 1, four bytes each: base64 of 40000 times "\1\0\0\0".
  std::string cells;
  // Three cells are 12 bytes and fill 16 base64 characters without padding. 40000 / 3 gives 13333
  // such groups, which is 39999 cells; the padded text after the loop is the last one.
  for (int i = 0; i < 40000 / 3; ++i) cells += "AQAAAAEAAAABAAAA";
  cells += "AQAAAA==";
  std::string xml = kHead + cells + R"(</data></layer><objectgroup name="Doodads">)";
  for (int i = 0; i < count; ++i) {
    // Index 201 gives gid 2, x 16 and y 32. The y of a tile object is its bottom edge, so the
    // first row lies at 16 and not at 0.
    std::string attrs = "gid=\"" + std::to_string(1 + i % 2) + "\" x=\"" + std::to_string(16 * (i % 200)) +
                        "\" y=\"" + std::to_string(16 * (i / 200 + 1)) + "\"";
    // A fault replaces all the attributes, so it has to bring its own gid, x and y.
    for (const auto& [at, fault] : faults)
      if (at == i) attrs = fault;
    xml += "<object " + attrs + "/>";
  }
  return xml + "</objectgroup></map>";
}

bool Read(const std::string& xml, TmxDocument& doc, std::string& error) {
  // The source refuses every name, so a document read here has to carry its tileset inline.
  const TmxFileSource none = [](const std::string&, std::string&) { return false; };
  return ReadTmxDocument(xml, "", none, doc, error);
}

TEST(TmxDocument, ManyObjectsComeOutInDocumentOrder) {
  TmxDocument doc;
  std::string error;
  ASSERT_TRUE(Read(ManyObjects(40000), doc, error)) << error;
  ASSERT_EQ(doc.objectLayers.size(), 1u);
  const auto& objects = doc.objectLayers[0].objects;
  ASSERT_EQ(objects.size(), 40000u);
  // The coordinates are multiples of 16, exact as doubles, so they can be compared without a
  // tolerance.
  for (int i = 0; i < 40000; ++i) {
    const TmxObject& o = objects[static_cast<size_t>(i)];
    ASSERT_EQ(o.gid, static_cast<uint32_t>(1 + i % 2)) << i;
    ASSERT_EQ(o.x, 16.0 * (i % 200)) << i;
    ASSERT_EQ(o.y, 16.0 * (i / 200 + 1)) << i;
  }
}

TEST(TmxDocument, OfSeveralFaultyObjectsTheFirstInTheDocumentIsReported) {
  const std::string beyond = R"(gid="7" x="0" y="16")", badGid = R"(gid="eins" x="0" y="16")",
                    misplaced = R"(gid="1" x="links" y="16")";
  struct Case {
    std::vector<std::pair<int, std::string>> faults;
    const char* message;
  };
  // Faults may be listed out of document order: in the second case 35000 comes before 30000, yet
  // the object at 30000 decides the message.
  const Case cases[] = {
      {{{30000, beyond}, {35000, badGid}}, "die Kachelnummer 7 in \"Doodads\" gehört zu keinem Tileset"},
      {{{35000, beyond}, {30000, badGid}}, "ungültige gid"},
      {{{39999, misplaced}, {20000, beyond}, {5, badGid}}, "ungültige gid"},
      {{{39999, misplaced}}, "ungültige Lage oder Größe"},
      {{{12, misplaced}, {13, beyond}}, "ungültige Lage oder Größe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TmxDocument doc;
    std::string error;
    EXPECT_FALSE(Read(ManyObjects(40000, c.faults), doc, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
