#include "tmx/ObjectLayerCuts.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <thread>

#include "parallel/RunInParallel.h"

namespace {

// Less text than this is not worth a thread of its own when looking for tags.
constexpr size_t kScanPerThread = 1 << 20;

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

// Where the tags that matter for cutting begin, in order.
struct Tags {
  std::vector<size_t> groups, ends, objects;  // "<objectgroup", "</objectgroup", "<object"
  std::vector<size_t> others;                 // "<!" and "<?": comments, CDATA, instructions
};

// The tags of text, found on all cores, each thread in a slice of it.
Tags FindTags(std::string_view text) {
  const size_t threads = RunsFor(text.size(), kScanPerThread);
  std::vector<Tags> found(threads);
  RunInParallel(threads, [&](size_t t) {
    Tags& f = found[t];
    const size_t end = text.size() * (t + 1) / threads;
    for (size_t p = text.find('<', text.size() * t / threads); p < end; p = text.find('<', p + 1)) {
      if (p + 1 >= text.size()) break;
      const char next = text[p + 1];
      if (next == '!' || next == '?') f.others.push_back(p);
      else if (NameAt(text, p + 1, "object")) f.objects.push_back(p);
      else if (NameAt(text, p + 1, "objectgroup")) f.groups.push_back(p);
      else if (NameAt(text, p + 1, "/objectgroup")) f.ends.push_back(p);
    }
  });
  Tags all;
  for (Tags& f : found) {
    all.groups.insert(all.groups.end(), f.groups.begin(), f.groups.end());
    all.ends.insert(all.ends.end(), f.ends.begin(), f.ends.end());
    all.objects.insert(all.objects.end(), f.objects.begin(), f.objects.end());
    all.others.insert(all.others.end(), f.others.begin(), f.others.end());
  }
  return all;
}

// The first position in sorted at or after p.
std::vector<size_t>::const_iterator From(const std::vector<size_t>& sorted, size_t p) {
  return std::lower_bound(sorted.begin(), sorted.end(), p);
}

}  // namespace

std::vector<ObjectLayerCut> CutObjectLayers(std::string_view text, size_t minObjects, size_t maxPieces) {
  std::vector<ObjectLayerCut> cuts;
  if (!Utf8Text(text) || maxPieces < 2) return cuts;
  const size_t perPiece = std::max<size_t>(1, minObjects / 2);
  const Tags tags = FindTags(text);
  size_t after = 0;  // where the last layer cut ends
  for (const size_t tag : tags.groups) {
    if (tag < after) continue;
    // The start tag ends at the last '>' before the first '<' after it: attribute values may
    // hold a '>', never a '<'. The reader checks that the library ended the tag there too.
    const size_t first = text.find('<', tag + 1);
    if (first == std::string_view::npos || !NameAt(text, first + 1, "object")) continue;
    size_t open = first;
    while (open > tag && IsSpace(text[open - 1])) --open;
    if (open == tag || text[--open] != '>' || text[open - 1] == '/') continue;
    // The layer ends at the first "</objectgroup" after its objects begin, if nothing but
    // tags come before it.
    const auto end = From(tags.ends, first);
    if (end == tags.ends.end()) continue;
    const auto other = From(tags.others, first);
    if (other != tags.others.end() && *other < *end) continue;
    const auto b = From(tags.objects, first), e = From(tags.objects, *end);
    const size_t count = static_cast<size_t>(e - b);
    if (count < minObjects) continue;
    ObjectLayerCut cut;
    cut.tag = tag;
    cut.open = open;
    cut.begin = first;
    cut.end = *end;
    const size_t pieces = std::min(maxPieces, std::max<size_t>(1, count / perPiece));
    for (size_t k = 0; k < pieces; ++k) {
      const size_t from = count * k / pieces, to = count * (k + 1) / pieces;
      cut.pieces.push_back(b[static_cast<ptrdiff_t>(from)]);
      cut.objects.push_back(to - from);
    }
    after = cut.end;
    cuts.push_back(std::move(cut));
  }
  return cuts;
}
