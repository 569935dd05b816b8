// Effects and sound: music, sound effects, screen effects, cut-scenes, flying sprites and the
// two animation lists the game loop plays (damage numbers, flying sprites).
#include "script/CommandSupport.h"
#include "script/Commands.h"
#include "script/Effects.h"
#include "script/ScreenOps.h"

using namespace cmd;

// Starts music, sounds, screen effects, cut-scenes and flying sprites, and fills the two timed
// lists for points and sprites. The handlers either describe their line with the parameters as
// written or evaluate them and act on the game's Screen and effect variables. Timed things store a
// start and an end taken from a single clock reading. A full list drops a new entry silently, so
// the caller learns nothing of it.
void AddPointsPopup(Game& g, Integer amount, Integer x, Integer y, Integer lift, Integer duration) {
  // What is drawn for a moment only: beyond the list's end it is not shown.
  if (g.PointsPopupCount() >= MaxListEntries) return;
  PointsPopup p;
  Long now = ClockNow(g);
  p.Amount = amount;
  p.X = x;
  p.Y = y;
  p.Lift = lift;
  p.StartTime = now;
  p.EndTime = AddTime(now, duration);
  g.PointsPopups.Add(p);
}

void AddVooDoo(Game& g, Integer doodad, Integer fromX, Integer fromY, Integer toX, Integer toY,
               Long duration) {
  if (g.VooDooCount() >= MaxListEntries) return;
  VooDoo v;
  Long now = ClockNow(g);
  v.Doodad = doodad;
  // The offset is the start seen from the target, scaled by the tile size: from 2 to 5 with tiles
  // 32 wide gives -96. The 64-bit arithmetic lets the clamp see the true distance instead of an
  // overflowed one.
  v.OffsetX = ClampInt16((static_cast<long long>(fromX) - toX) * g.TileWidth);
  v.OffsetY = ClampInt16((static_cast<long long>(fromY) - toY) * g.TileHeight);
  v.ToX = toX;
  v.ToY = toY;
  v.StartTime = now;
  // The sum wraps at 32 bits, so EndTime can be numerically below StartTime.
  v.EndTime = AddTime(now, duration);
  g.VooDoos.Add(v);
}

namespace {

// A file name a script hands to the game screen must stay inside the game folder.
bool PlayableName(const std::string& name) { return name.empty() || IsConfinedName(name); }

}  // namespace

int CmdPlayAmbient(RunContext& c) {
  if (c.Count() != 1) return TooFewParams;
  if (c.Describe) {
    c.Say("Musikst\xFC" "ck " + c.Written(1) + " wird im Hintergrund abgespielt.");
    return NextLine;
  }
  std::string name = EvalText(c.g, c.P(1));
  // A refused name shares its code with an unknown word and leaves the music as it was.
  if (!PlayableName(name)) return UnknownWord;
  c.g.Screen->PlayMusic(name);
  return NextLine;
}

int CmdPlaySound(RunContext& c) {
  if (c.Count() != 1) return TooFewParams;
  if (c.Describe) {
    c.Say("Soundeffekt " + c.Written(1) + " wird im Hintergrund abgespielt.");
    return NextLine;
  }
  std::string name = EvalText(c.g, c.P(1));
  if (!PlayableName(name)) return UnknownWord;
  c.g.Screen->PlaySoundEffect(name);
  return NextLine;
}

int CmdSfx(RunContext& c) {
  if (c.Count() < 2) return TooFewParams;
  if (c.Describe) {
    c.Say("Der Spezialeffekt " + c.Written(1) + " wird f\xFCr " + c.Written(2) + " milisekunden gezeigt.");
    return NextLine;
  }
  Game& g = c.g;
  static const char* const kinds[] = {"ZOOMIN", "ZOOMOUT", "HWHIPE", "VWHIPE"};
  std::string w = Word(c.P(1));
  Long kind = 0;
  for (int i = 0; i < 4; ++i)
    if (w == kinds[i]) kind = i + 1;
  if (kind == 0) return UnknownWord;
  // IN is the default when the third parameter is missing.
  bool out = false;
  if (c.Count() >= 3) {
    std::string d = Word(c.P(3));
    if (d == "OUT")
      out = true;
    else if (d != "IN")
      return UnknownWord;
  }
  // Both words are checked before the effect variables change.
  g.EffectKind = kind;
  g.EffectOut = out;
  g.EffectWidth = g.ViewWidth;
  g.EffectHeight = g.ViewHeight;
  g.Screen->CopyScreenToEffect(g.ScreenDC, g.EffectDC, g.EffectDCWidth, g.EffectDCHeight);
  // Read after the screen copy, so the time spent copying does not shorten the effect.
  Long now = ClockNow(g);
  g.EffectStart = now;
  g.EffectEnd = AddTime(now, EvalLong(g, c.P(2)));
  g.EngineMode = 14;
  return 0;
}

int CmdShowMovie(RunContext& c) {
  if (c.Describe) {
    c.Say(c.Count() >= 1 ? "Die Zwischensequenz wird f\xFCr " + c.Written(1) + " Milliselkunden gestartet."
                         : std::string("Die Zwischensequenz wird gestartet."));
    return NextLine;
  }
  // Without a parameter the sequence is started with 0.
  Integer ms = c.Count() >= 1 ? EvalInteger(c.g, c.P(1)) : Integer{0};
  c.g.Screen->StartSequence(ms);
  return 0;
}

int CmdAddVooDoo(RunContext& c) {
  if (c.Count() != 6) return TooFewParams;
  if (c.Describe) {
    c.Say("Es wird ein VooDoo des Doodads " + c.Written(6) + " an den Koordinaten " + c.Written(1) + " / " +
          c.Written(2) + " erzueugt, welches zu den Koordianten " + c.Written(3) + " / " + c.Written(4) + " in " +
          c.Written(5) + " milisekunden flieght.");
    return NextLine;
  }
  Game& g = c.g;
  Integer fromX = EvalInteger(g, c.P(1));
  Integer fromY = EvalInteger(g, c.P(2));
  Integer toX = EvalInteger(g, c.P(3));
  Integer toY = EvalInteger(g, c.P(4));
  Long ms = EvalLong(g, c.P(5));
  Integer doodad = EvalInteger(g, c.P(6));
  // The script gives the doodad last, but AddVooDoo takes it first. The line succeeds even when
  // the list is full and nothing was added.
  AddVooDoo(g, doodad, fromX, fromY, toX, toY, ms);
  return NextLine;
}

std::span<const CommandEntry> EffectCommands() {
  static constexpr CommandEntry kTable[] = {
      {"SHOWMOVIE", CmdShowMovie},
      {"ADDVOODOO", CmdAddVooDoo},
      {"PLAYAMBIENT", CmdPlayAmbient},
      {"PLAYSOUND", CmdPlaySound},
      {"SFX", CmdSfx},
  };
  return kTable;
}
