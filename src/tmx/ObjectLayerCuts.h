// Where the object layers of a TMX text may be cut into pieces that the XML library parses
// each on a core of its own: between the <object> elements of a layer with very many.
//
// A cut is only a proposal. The pieces and the rest of the text are parsed as separate
// documents, and the reader takes them only when each piece is whole (every element closed,
// as many <object> elements at its top as it was cut around) and the rest is sound with the
// layer's element empty where the objects were. Anything else is read whole, as usual.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

struct ObjectLayerCut {
  size_t tag = 0;    // where the layer's "<objectgroup" begins
  size_t open = 0;   // the '>' that ends its start tag
  size_t begin = 0;  // its first "<object", where the cut-out text begins
  size_t end = 0;    // its "</objectgroup", where the cut-out text ends
  // Where each piece begins (the first at begin; each ends where the next begins, the last at
  // end) and how many "<object" tags it holds.
  std::vector<size_t> pieces;
  std::vector<size_t> objects;
};

// The cuts of the object layers in text that have at least minObjects objects, each into at
// most maxPieces pieces of at least minObjects / 2 objects. Empty when the text is not UTF-8
// by its declaration. A layer is left whole when anything among its objects is a comment, a
// processing instruction or a CDATA section, since a '<' inside one of those is no tag.
std::vector<ObjectLayerCut> CutObjectLayers(std::string_view text, size_t minObjects, size_t maxPieces);
