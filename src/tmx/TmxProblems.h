// What keeps a TMX map from being imported as it is: each kind of problem once, with how often
// it occurs and its first places, so that one refusal names everything there is to mend.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class TmxProblems {
 public:
  // kind names what cannot be carried ("gespiegelte oder gedrehte Kacheln"); place where
  // ("Ebene \"Boden\" Zelle 3, 0"); flatten whether merging the layers carries it.
  void Add(const std::string& kind, const std::string& place, bool flatten);
  bool Empty() const { return kinds_.empty(); }
  // Whether merging the layers would carry every problem there is.
  bool AllFlatten() const;
  // The refusal: a line for each kind with its count and first three places, cells counted
  // from 0 as Tiled shows them, and which kinds merging the layers would carry.
  std::string Text() const;

  // Places as the lines show them.
  static std::string Layer(const std::string& name);
  static std::string Cell(const std::string& layer, size_t index, int width);
  static std::string Object(const std::string& layer, int id, double x, double y);

 private:
  struct Kind {
    std::string name;
    size_t count = 0;
    std::vector<std::string> places;
    bool flatten = false;
  };
  std::vector<Kind> kinds_;  // in the order first found
};
