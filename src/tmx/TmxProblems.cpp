// TmxProblems: counting and wording.
#include "tmx/TmxProblems.h"

#include <algorithm>

namespace {

constexpr size_t kPlacesShown = 3;

}  // namespace

void TmxProblems::Add(const std::string& kind, const std::string& place, bool flatten) {
  // Kinds are matched by their exact text, and the flatten of a kind's first Add holds for all
  // later ones.
  auto it = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) { return k.name == kind; });
  if (it == kinds_.end()) {
    kinds_.push_back({kind, 0, {}, flatten});
    it = kinds_.end() - 1;
  }
  // The count goes on after the places are full, which is how Text knows that some are left out.
  ++it->count;
  if (it->places.size() < kPlacesShown && !place.empty()) it->places.push_back(place);
}

bool TmxProblems::AllFlatten() const {
  // all_of is true for an empty list, so without the first test a map with no problems would count
  // as one to flatten.
  return !kinds_.empty() && std::all_of(kinds_.begin(), kinds_.end(), [](const Kind& k) { return k.flatten; });
}

std::string TmxProblems::Text() const {
  std::string out = "die Karte lässt sich so nicht übernehmen (Zellen ab 0 gezählt, wie Tiled sie zeigt):";
  bool anyFlatten = false;
  for (const Kind& k : kinds_) {
    out += "\n- " + k.name + ": " + std::to_string(k.count) + "-mal";
    // Five finds of a kind at places a to e read "- kind: 5-mal, a; b; c; …".
    for (size_t i = 0; i < k.places.size(); ++i) out += (i ? "; " : ", ") + k.places[i];
    if (k.count > k.places.size() && !k.places.empty()) out += "; …";
    if (k.flatten) out += " [*]";
    anyFlatten = anyFlatten || k.flatten;
  }
  if (anyFlatten)
    out += "\n[*] wird mit --flatten (im Editor: \"Ebenen zusammenführen\") zu neuen Kacheln zusammengeführt";
  return out;
}

std::string TmxProblems::Layer(const std::string& name) { return "Ebene \"" + name + "\""; }

std::string TmxProblems::Cell(const std::string& layer, size_t index, int width) {
  // Cells are numbered row by row, so index 13 at width 10 is cell 3, 1. The width must not be 0,
  // as it divides.
  const size_t w = static_cast<size_t>(width);
  return Layer(layer) + " Zelle " + std::to_string(index % w) + ", " + std::to_string(index / w);
}

std::string TmxProblems::Object(const std::string& layer, int id, double x, double y) {
  // An object without an id (Tiled always writes one) is found by where it stands.
  const auto number = [](double v) {
    // to_string writes six decimals: 12.5 becomes "12.500000" and is cut to "12.5", 100 becomes
    // "100." and then "100". The point stops the cut before the zeros of the whole part.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  return (id > 0 ? "Objekt " + std::to_string(id) : "Objekt bei " + number(x) + ", " + number(y)) + " in " + Layer(layer);
}
