// Object layers parsed in pieces read exactly as the whole text does: the same document, or
// the same refusal in the same words, however the text around and among the objects looks.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tmx/ObjectLayerCuts.h"
#include "tmx/TmxDocument.h"
#include "support/TempDir.h"

namespace {

// Default declaration for Map; a case that needs another encoding passes its own, and an empty
// string leaves the declaration out. The texts cut off before their end put it in front of kMap by
// hand.
const std::string kDecl = R"(<?xml version="1.0" encoding="UTF-8"?>)";
// The map element stays open here: Map adds the layers and the closing tag, and the cut-off cases
// append to it directly. The one tileset is written inline and has four tiles from firstgid 1, so
// gids 1 to 4 exist and the 99 used by the faulty cases does not.
const std::string kMap =
    R"(<map version="1.8" orientation="orthogonal" width="4" height="4" tilewidth="16" tileheight="16" infinite="0">)"
    R"(<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="4" columns="2"><image source="t.png" width="32" height="32"/></tileset>)"
    R"(<layer name="L" width="4" height="4"><data encoding="csv">1,2,3,4,1,2,3,4,1,2,3,4,1,2,3,4</data></layer>)";

// Keeps the gid within the four tiles of kMap by taking i modulo 4: Object(77) gives gid 2, x 16
// and y 32. The tag closes itself and starts with "<object " and a space, which the cut test looks
// for at the start of a piece.
std::string Object(int i) {
  return R"(<object id=")" + std::to_string(i) + R"(" gid=")" + std::to_string(1 + i % 4) + R"(" x=")" +
         std::to_string(16 * (i % 4)) + R"(" y=")" + std::to_string(16 * (1 + i % 4)) + R"("/>)";
}

// n objects, with between inserted after the first half.
std::string Objects(int n, const std::string& between = "") {
  std::string s;
  // between goes in front of object n / 2, so Objects(40, x) has 20 objects on either side of x
  // and Objects(3, x) has one before and two after. With n of 0 the loop does not run and between
  // is dropped.
  for (int i = 0; i < n; ++i) s += (i == n / 2 ? between : "") + "\n  " + Object(i);
  return s + "\n ";
}

// attrs is joined straight to the tag name, so it must bring its own leading space, as the default
// does.
std::string Group(const std::string& content, const std::string& attrs = R"( name="Doodads")") {
  return "<objectgroup" + attrs + ">" + content + "</objectgroup>";
}

std::string Map(const std::string& layers, const std::string& decl = kDecl) { return decl + kMap + layers + "</map>"; }

// What one reading gave. The document is compared only where both readings succeeded; after a
// refusal only read and error count.
struct Outcome {
  bool read = false;
  std::string error;
  TmxDocument doc;
};

// Reads from memory. The tests pass the largest size_t for piecedObjects to get the reading in one
// go, and a small number to get the pieces.
Outcome Read(const std::string& xml, size_t piecedObjects) {
  // Refuses whatever file the reader asks for, so the document has to be complete in itself, as it
  // is with the inline tileset of kMap.
  const TmxFileSource none = [](const std::string&, std::string&) { return false; };
  Outcome o;
  o.read = ReadTmxDocument(xml, "", none, o.doc, o.error, {piecedObjects});
  return o;
}

// Read from a file, as the import reads: the pieces give their text back as they go, and a
// text that must be read whole after all is read again from the file. changed, when given,
// is written over the file once it is read.
Outcome ReadFile(const std::string& xml, size_t piecedObjects, const std::string* changed = nullptr) {
  const TmxFileSource none = [](const std::string&, std::string&) { return false; };
  // Declared before text, so it is destroyed after it: the folder is removed only once the text
  // read from it is gone.
  TempDir dir;
  dir.Write("m.tmx", xml);
  Outcome o;
  TmxText text;
  if (!ReadTmxText((dir.path() / "m.tmx").string(), text)) {
    // A word of the test's own: should the file not open, the comparison of errors shows this
    // rather than a refusal by the parser.
    o.error = "unread";
    return o;
  }
  // Must stand between the two reads. Earlier, the new content would simply be what is read;
  // later, the reader would be done before the file differs from the text it holds.
  if (changed) dir.Write("m.tmx", *changed);
  o.read = ReadTmxDocument(text, "", none, o.doc, o.error, {piecedObjects});
  return o;
}

// Everything a document holds that the import uses.
void ExpectSameDocument(const TmxDocument& a, const TmxDocument& b) {
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.properties, b.properties);
  // The sizes are asserted because the loops below index both documents with one counter. A failed
  // assertion leaves only this function, and the caller goes on with its next case.
  ASSERT_EQ(a.tilesets.size(), b.tilesets.size());
  ASSERT_EQ(a.tileLayers.size(), b.tileLayers.size());
  for (size_t i = 0; i < a.tileLayers.size(); ++i)
    EXPECT_TRUE(a.tileLayers[i].gids == b.tileLayers[i].gids) << "tile layer " << i;
  // Layers and objects are matched by position, so objects lost or doubled where pieces are joined
  // show up in the counts.
  ASSERT_EQ(a.objectLayers.size(), b.objectLayers.size());
  for (size_t l = 0; l < a.objectLayers.size(); ++l) {
    const TmxObjectLayer &x = a.objectLayers[l], &y = b.objectLayers[l];
    EXPECT_EQ(x.name, y.name);
    ASSERT_EQ(x.objects.size(), y.objects.size()) << x.name;
    for (size_t i = 0; i < x.objects.size(); ++i) {
      const TmxObject &p = x.objects[i], &q = y.objects[i];
      // Tying the fields makes one comparison of six, with plain equality and no tolerance: both
      // readings start from the same characters and must give the same numbers.
      EXPECT_EQ(std::tie(p.gid, p.x, p.y, p.width, p.height, p.hasSize), std::tie(q.gid, q.x, q.y, q.width, q.height, q.hasSize))
          << x.name << " object " << i;
      // Each object's properties are asked of the layer it came from, so p goes with x and q with
      // y.
      EXPECT_EQ(x.PropertiesOf(p), y.PropertiesOf(q)) << x.name << " object " << i;
    }
  }
}

// The reading in one go serves as the yardstick, so a case states no expected result: it passes
// whether the text is read or refused, as long as the three readings agree.
TEST(ObjectLayerCuts, PiecesReadAsTheWholeTextDoes) {
  const size_t whole = std::numeric_limits<size_t>::max();
  struct Case {
    const char* label;
    std::string xml;
  };
  // Unlike the objects from Object, this one has a size, no gid and two properties, one of them
  // typed. Placed between two long layers, it shows whether a short layer keeps its place and
  // content.
  const std::string events = R"(<objectgroup name="Events"><object id="90" x="0" y="0" width="16" height="16"><properties>)"
                             R"(<property name="Betreten" value="a.skr"/><property name="Kiste" type="bool" value="true"/>)"
                             R"(</properties></object></objectgroup>)";
  // Many entries hold text that looks like a tag but is none, or a tag where none belongs. With
  // "</objectgroup>" in a comment after 20 of 40 objects, a plain search for the layer's end would
  // stop halfway, while the XML goes on to object 40.
  const Case cases[] = {
      {"plain objects", Map(Group(Objects(40)))},
      {"two layers cut, one of them events", Map(Group(Objects(40)) + events + Group(Objects(30), R"( name="More")"))},
      {"objects with properties", Map(Group(Objects(20, R"(<object id="99" gid="1" x="0" y="16"><properties><property name="p" value="&lt;object x=&quot;1&quot;/&gt;"/></properties></object>)")))},
      {"a commented-out object among them", Map(Group(Objects(40, "<!-- " + Object(77) + " -->")))},
      {"a comment that hides the layer's end", Map(Group(Objects(40, "<!-- </objectgroup> -->")))},
      {"a CDATA section with an object in it", Map(Group(Objects(40, "<object id=\"5\" gid=\"1\" x=\"0\" y=\"16\"><properties><property name=\"p\"><![CDATA[<object x=\"3\"/>]]></property></properties></object>")))},
      {"a processing instruction", Map(Group(Objects(40, "<?note <object x=\"1\"/> ?>")))},
      {"a '>' in the layer's start tag", Map(Group(Objects(40), R"( name="a>b" opacity="0.5")"))},
      {"a self-closed layer before a full one", Map(R"(<objectgroup name="leer"/>)" + Group(Objects(40)))},
      {"the layer's name in a comment before it", Map("<!-- <objectgroup name=\"x\"> -->" + Group(Objects(40)))},
      {"text among the objects", Map(Group(Objects(40, "Text dazwischen")))},
      {"another element among the objects", Map(Group(Objects(40, "<point/>")))},
      {"an object inside an object", Map(Group(Objects(40, "<object id=\"7\"><object id=\"8\" gid=\"1\" x=\"0\" y=\"16\"/></object>")))},
      {"line breaks inside the tags", Map(Group("\r\n<object\r\n id=\"1\"\tgid=\"2\"\nx=\"0\" y=\"16\"\r\n/>" + Objects(40)))},
      {"a byte order mark", "\xEF\xBB\xBF" + Map(Group(Objects(40)))},
      {"Latin-1 by its declaration", Map(Group(Objects(40, "<object id=\"6\" gid=\"1\" x=\"0\" y=\"16\"><properties><property name=\"Tr\xE4ger\" value=\"\xFC\"/></properties></object>")),
                                         R"(<?xml version="1.0" encoding="ISO-8859-1"?>)")},
      {"no declaration", Map(Group(Objects(40)), "")},
      {"a bad gid among the pieces", Map(Group(Objects(40, R"(<object id="3" gid="99" x="0" y="16"/>)")))},
      {"an object left open", Map(Group(Objects(40, R"(<object id="3" gid="1" x="0" y="16">)")))},
      {"an attribute left open", Map(Group(Objects(40, R"(<object id="3" gid="1" x="0 y="16"/>)")))},
      {"the layer's end missing", kDecl + kMap + "<objectgroup name=\"Doodads\">" + Objects(40) + "</map>"},
      {"the text cut off among the objects", kDecl + kMap + "<objectgroup name=\"Doodads\">" + Objects(40)},
      {"a NUL byte among the objects", Map(Group(Objects(2, std::string("\x18\0\0 id=\"2\"/>", 10))))},
      {"a NUL byte before the objects", Map("<!--\0-->" + Group(Objects(40)))},
      {"a fault after the objects", Map(Group(Objects(40)) + R"(<imagelayer name="Bild"/>)")},
      {"a fault before the objects", Map("<group name=\"G\"/>" + Group(Objects(40)))},
      {"a '<' left before the layer's end", Map(Group(Objects(40) + "/<"))},
      {"a '<' left among the objects", Map(Group(Objects(40, "/<")))},
      {"a '<' left before the layer's end, pieces of one object", Map(Group(Objects(3) + "<"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // a is read in one go, b in pieces from memory and f in pieces from a file. The 1 lets even
    // the layers of two or three objects qualify for pieces.
    const Outcome a = Read(c.xml, whole), b = Read(c.xml, 1), f = ReadFile(c.xml, 1);
    EXPECT_EQ(a.read, b.read);
    // Compared after a success too, so a reading that succeeds but leaves a message behind is
    // noticed.
    EXPECT_EQ(a.error, b.error);
    if (a.read && b.read) ExpectSameDocument(a.doc, b.doc);
    EXPECT_EQ(a.read, f.read);
    EXPECT_EQ(a.error, f.error);
    if (a.read && f.read) ExpectSameDocument(a.doc, f.doc);
  }
}

// Layers of many pages, so that the pieces and the rest really give their pages back before
// a fault sends the reader over the whole text, which must then be the file's again.
TEST(ObjectLayerCuts, AFileReadInPiecesReadsAsItsWholeText) {
  const size_t whole = std::numeric_limits<size_t>::max();
  // 12288 spaces, three blocks of 4096 bytes. Being white space between elements, they lengthen
  // the text without adding an element.
  const std::string padding(3 * 4096, ' ');
  // An object takes at least 40 bytes with its line break and indent, so 6000 of them fill more
  // than 240000 bytes, over 58 blocks of 4096.
  const std::string many = Objects(6000);
  struct Case {
    const char* label;
    std::string xml;
  };
  // The faults lie before, among and after the objects, so the reader meets them with different
  // amounts of the text already given back.
  const Case cases[] = {
      {"sound", Map(padding + Group(many) + padding + Group(many, R"( name="More")"))},
      {"a bad gid in the last piece", Map(padding + Group(many + R"(<object id="3" gid="99" x="0" y="16"/>)"))},
      {"an object left open in the middle", Map(padding + Group(Objects(6000, R"(<object id="3" gid="1" x="0" y="16">)")))},
      {"a fault after the objects", Map(padding + Group(many) + padding + R"(<imagelayer name="Bild"/>)")},
      {"a fault before the objects", Map("<group name=\"G\"/>" + padding + Group(many))},
      {"the text cut off among the objects", kDecl + kMap + padding + "<objectgroup name=\"Doodads\">" + many},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // 1000 is well below the 6000 objects of a layer. Only the file reading is compared here,
    // since text in memory has no file to be read from again.
    const Outcome a = Read(c.xml, whole), f = ReadFile(c.xml, 1000);
    EXPECT_EQ(a.read, f.read);
    EXPECT_EQ(a.error, f.error);
    if (a.read && f.read) ExpectSameDocument(a.doc, f.doc);
  }
}

// A file changed after it was read is not read again as if it were the same.
TEST(ObjectLayerCuts, AFileChangedWhileItIsReadIsRefused) {
  // The bad gid comes after 3000 good objects. It is needed to send the reader back to the file; a
  // sound text would be finished without a second look.
  const std::string faulty = Map(std::string(3 * 4096, ' ') + Group(Objects(6000, R"(<object id="3" gid="99" x="0" y="16"/>)")));
  // Sound and much shorter: if the reader took it for the text it began with, the reading would
  // succeed and the check on read below would fail.
  const std::string other = Map(Group(Objects(40)));
  const Outcome f = ReadFile(faulty, 1000, &other);
  EXPECT_FALSE(f.read);
  // The exact words matter, since the bad gid alone would also make the reading fail.
  EXPECT_EQ(f.error, "die Datei hat sich beim Lesen geändert");
}

TEST(ObjectLayerCuts, OnlyLayersWithNothingButTagsAmongTheirObjectsAreCut) {
  struct Case {
    const char* label;
    std::string xml;
    size_t cuts;
  };
  // A layer expected to be cut must hold exactly 40 objects, because the total checked below is
  // fixed at that number.
  const Case cases[] = {
      {"plain", Map(Group(Objects(40))), 1},
      {"two layers", Map(Group(Objects(40)) + Group(Objects(40))), 2},
      {"too few objects", Map(Group(Objects(3))), 0},
      {"a comment", Map(Group(Objects(40, "<!-- x -->"))), 0},
      {"a CDATA section", Map(Group(Objects(40, "<![CDATA[x]]>"))), 0},
      {"a processing instruction", Map(Group(Objects(40, "<?x?>"))), 0},
      {"Latin-1", Map(Group(Objects(40)), R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"), 0},
      {"UTF-8 spelt small", Map(Group(Objects(40)), R"(<?xml version='1.0' encoding='utf-8'?>)"), 1},
      {"UTF-16 by its byte order mark", "\xFF\xFE" + Map(Group(Objects(40))), 0},
      {"a self-closed layer", Map(R"(<objectgroup name="leer"/>)" + Objects(40)), 0},
      {"no end", kDecl + kMap + "<objectgroup>" + Objects(40), 0},
  };
  for (const Case& c : cases) {
    // With these arguments a layer of 3 objects stays whole and one of 40 is cut; the 8 is the
    // upper limit for the pieces of a layer.
    const std::vector<ObjectLayerCut> cuts = CutObjectLayers(c.xml, 10, 8);
    EXPECT_EQ(cuts.size(), c.cuts) << c.label;
    for (const ObjectLayerCut& cut : cuts) {
      // Every piece begins at an object and the pieces share the objects out evenly.
      ASSERT_FALSE(cut.pieces.empty());
      EXPECT_EQ(cut.pieces.front(), cut.begin) << c.label;
      // The eighth character is the space, which keeps "<objectgroup" from passing for an object.
      for (size_t p : cut.pieces) EXPECT_EQ(c.xml.compare(p, 8, "<object "), 0) << c.label;
      // end is the position of the closing tag's '<', not the one behind the tag; 14 is the tag's
      // length.
      EXPECT_EQ(c.xml.compare(cut.end, 14, "</objectgroup>"), 0) << c.label;
      // open is the position of the '>' that finishes the layer's start tag.
      EXPECT_EQ(c.xml[cut.open], '>') << c.label;
      size_t total = 0;
      // objects holds a count for the pieces, not positions, so the sum shows whether one was lost
      // or counted twice.
      for (size_t n : cut.objects) total += n;
      EXPECT_EQ(total, 40u) << c.label;
      EXPECT_LE(cut.pieces.size(), 8u);
    }
  }
}

}  // namespace
