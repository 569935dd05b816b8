#include "tmx/ObjectLayerCuts.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether text at p holds word as a whole tag name: followed by a space, '/' or '>'.
bool NameAt(std::string_view text, size_t p, std::string_view word) {
  if (text.compare(p, word.size(), word) != 0) return false;
  const size_t after = p + word.size();
  return after < text.size() && (IsSpace(text[after]) || text[after] == '/' || text[after] == '>');
}

// Whether the text is UTF-8 as the XML library would read it: no byte order mark of another
// encoding and no other encoding declared.
bool Utf8Text(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (text.empty() || (text[0] != '<' && !IsSpace(text[0]))) return false;
  if (text.substr(0, 5) != "<?xml") return true;
  const size_t close = text.find("?>");
  if (close == std::string_view::npos) return false;
  const std::string_view decl = text.substr(0, close);
  const size_t enc = decl.find("encoding");
  if (enc == std::string_view::npos) return true;
  const size_t quote = decl.find_first_of("\"'", enc);
  if (quote == std::string_view::npos || quote + 6 > decl.size()) return false;
  std::string name(decl.substr(quote + 1, 5));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name == "utf-8" && quote + 6 < decl.size() && decl[quote + 6] == decl[quote];
}

// The cut of the layer whose start tag begins at tag, or false when it is left whole.
bool CutLayer(std::string_view text, size_t tag, ObjectLayerCut& cut, std::vector<size_t>& starts) {
  starts.clear();
  // The start tag ends at the last '>' before the first '<' after it: attribute values may
  // hold a '>', never a '<'. The reader checks that the library ended the tag there too.
  const size_t first = text.find('<', tag + 1);
  if (first == std::string_view::npos || !NameAt(text, first + 1, "object")) return false;
  size_t open = first;
  while (open > tag && IsSpace(text[open - 1])) --open;
  if (open == tag || text[--open] != '>' || text[open - 1] == '/') return false;
  for (size_t p = first; p != std::string_view::npos; p = text.find('<', p + 1)) {
    if (p + 1 >= text.size()) return false;
    const char next = text[p + 1];
    if (next == '!' || next == '?') return false;
    if (NameAt(text, p + 1, "object")) {
      starts.push_back(p);
    } else if (NameAt(text, p + 1, "/objectgroup")) {
      cut.tag = tag;
      cut.open = open;
      cut.begin = first;
      cut.end = p;
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<ObjectLayerCut> CutObjectLayers(std::string_view text, size_t minObjects, size_t maxPieces) {
  std::vector<ObjectLayerCut> cuts;
  if (!Utf8Text(text) || maxPieces < 2) return cuts;
  const size_t perPiece = std::max<size_t>(1, minObjects / 2);
  std::vector<size_t> starts;
  for (size_t tag = text.find("<objectgroup"); tag != std::string_view::npos;
       tag = text.find("<objectgroup", tag + 1)) {
    if (!NameAt(text, tag + 1, "objectgroup")) continue;
    ObjectLayerCut cut;
    if (!CutLayer(text, tag, cut, starts) || starts.size() < minObjects) continue;
    const size_t pieces = std::min(maxPieces, std::max<size_t>(1, starts.size() / perPiece));
    for (size_t k = 0; k < pieces; ++k) {
      const size_t from = starts.size() * k / pieces, to = starts.size() * (k + 1) / pieces;
      cut.pieces.push_back(starts[from]);
      cut.objects.push_back(to - from);
    }
    tag = cut.end;
    cuts.push_back(std::move(cut));
  }
  return cuts;
}
