// The animation clock: every frame shows a source record and steps along its Anim chain.
#include "gamedata/Animation.h"

namespace {

template <typename T>
void Restart(const OneBasedList<T>& source, OneBasedList<T>& frames) {
  if (source.Count() <= 0) return;  // an empty set leaves its frames alone
  frames.v = source.v;
}

template <typename T>
void Advance(const OneBasedList<T>& source, OneBasedList<T>& frames) {
  int n = source.Count();
  if (n <= 0) return;
  // Entries added since the last restart start at themselves.
  for (int i = frames.Count() + 1; i <= n; ++i) frames.Add(source[i]);
  for (int i = 1; i <= n; ++i) {
    int k = frames[i].Anim;
    if (k >= 1 && k <= n) frames[i] = source[k];
  }
}

}  // namespace

void RestartAnimation(GameData& g) {
  Restart(g.Tiles, g.TileFrames);
  Restart(g.Doodads, g.DoodadFrames);
  Restart(g.CharDoodads, g.CharDoodadFrames);
  Restart(g.ItemDoodads, g.ItemDoodadFrames);
}

void AdvanceAnimation(GameData& g) {
  Advance(g.Tiles, g.TileFrames);
  Advance(g.Doodads, g.DoodadFrames);
  Advance(g.CharDoodads, g.CharDoodadFrames);
  Advance(g.ItemDoodads, g.ItemDoodadFrames);
}
