// Fight commands and rules: preparing, starting and ending a fight, the fighters' layout,
// choosing users and targets, damage, experience and level-ups.
#include <cmath>
#include <vector>

#include "gamedata/Animation.h"
#include "gamedata/AssetFiles.h"
#include "script/CommandSupport.h"
#include "script/Commands.h"
#include "script/Effects.h"
#include "script/FightRules.h"
#include "script/GameState.h"
#include "script/ScreenOps.h"

using namespace cmd;

// The world is parked here while a fight runs.
static const char* const FightTempFile = "temp.tmp";

// ---------------------------------------------------------------------------------------------
// Rules

long long RandomAmount(Game& g, Integer min, Integer max) {
  // Computed wide: a span of the whole Integer range does not overflow.
  double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
  // A span of 3 (min 3, max 5) with a draw of 0.5 gives floor(1.5 + 3) = 4. The floor is taken
  // after min is added, so negative ranges stay evenly spread: -5 to -3 with 0.5 gives floor(-3.5)
  // = -4, where cutting off the fraction would give -3.
  return static_cast<long long>(std::floor(span * RandomSingle(g) + min));
}

namespace {

// The first character whose name equals name (both trimmed, lower case); 0 if none.
Integer CharacterByName(const Game& g, const std::string& name) {
  // When several characters share a name, the lowest index wins. ArrangeFighters takes the 0 as
  // "no figure for this fighter".
  std::string key = NameKey(name);
  for (int i = 1; i <= g.CharacterCount(); ++i)
    if (NameKey(g.Characters[i].Name) == key) return static_cast<Integer>(i);
  return 0;
}

// Int(value * f) in the Single arithmetic of the level rule, clamped into the Integer range.
Integer Grow(Integer value, Single f) {
  // The product must be rounded to a Single before the floor. For level 7 the factor 7/6 is stored
  // slightly low, so 30 * f is about 34.9999988; as a Single that becomes 35, while a floor of the
  // double product would give 34.
  Single product = static_cast<Single>(value) * f;
  return ClampInt16(static_cast<long long>(std::floor(static_cast<double>(product))));
}

// Slot 0 means no place. The upper bound matters as well: once the figures are cleared no slot
// counts, and CmdDamage relies on this test before it indexes Npcs.
bool OnField(const Game& g, Integer slot) { return slot >= 1 && slot <= g.NpcCount(); }

}  // namespace

// On a false return Count may already have been written, so callers must not use c then.
bool FighterColumnsOf(const Game& g, FighterColumns& c) {
  if (g.TileWidth <= 0 || g.TileHeight <= 0) return false;
  // Rows are rounded while the columns below are floored. A view 480 high with tiles of 32 has 15
  // rows, and floor(13 / 2) gives 6 places a side: place 1 stands on row 14, place 6 on row 4.
  int rows = ToInteger(static_cast<double>(g.ViewHeight) / g.TileHeight);
  c.Count = static_cast<int>(std::floor((rows - 2) / 2.0));
  if (c.Count < 1) return false;  // fewer than four rows: no place for anybody
  c.PartyX = static_cast<int>(std::floor(static_cast<double>(g.ViewWidth) / g.TileWidth)) - 1;
  c.EnemyX = 2;
  c.OutsideRight = g.ViewColumns + 1;
  return true;
}

// Works in two passes: the first confirms or releases the slots already held and parks the free
// figures, the second gives free places to living fighters without one. The second pass depends on
// the parked positions the first one sets.
bool ArrangeFighters(Game& g) {
  FighterColumns cols;
  if (!FighterColumnsOf(g, cols)) return false;
  const int count = cols.Count, slots = cols.Slots();
  const int partyX = cols.PartyX, outsideRight = cols.OutsideRight;

  // The figures are rebuilt only when their number is wrong, so a further FIGHTSTART in the same
  // fight keeps the figures of fighters already standing.
  if (g.NpcCount() != slots) {
    g.Npcs.Clear();
    g.Npcs.Resize(slots);
  }

  // The first living claimant on the proper side keeps the place. Dead members, later claimants of
  // the same slot and members on the wrong side get slot 0, and the living among them can enter
  // again below.
  for (int i = 1; i <= slots; ++i) {
    bool partySide = cols.PartySide(i);
    bool occupied = false;
    for (int m = 1; m <= g.PartyCount(); ++m) {
      PartyMember& pm = g.Party[m];
      if (pm.FighterSlot != i) continue;
      if (!occupied && partySide && IsFighterAlive(g, true, m))
        occupied = true;
      else
        pm.FighterSlot = 0;
    }
    if (!occupied) {
      for (int e = 1; e <= g.EnemyCount(); ++e) {
        Enemy& en = g.Enemies[e];
        if (en.FighterSlot != i) continue;
        if (!occupied && !partySide && IsFighterAlive(g, false, e))
          occupied = true;
        else
          en.FighterSlot = 0;
      }
    }
    Npc& n = g.Npcs[i];
    // The row is set for free places too, because an entering fighter is only given a column
    // distance to travel and no row of its own.
    n.Y = static_cast<Single>(cols.Y(i));
    if (occupied) {
      n.X = static_cast<Single>(cols.X(i));
    } else {
      // This waiting column marks the place as free: enter compares X with exactly this value. The
      // move is cancelled as well, since enter passes over a figure that is still moving.
      n.X = static_cast<Single>(partySide ? outsideRight : 0);
      n.Move.Active = false;
      n.Move.Distance = 0;
      n.Move.Remaining = 0;
    }
    n.Direction = partySide ? 3 : 4;
    n.Extra1 = 0;
    n.Extra2 = 0;
  }

  // Entering fighters jump in from outside the view into the first free slot of their column.
  auto enter = [&](const std::string& name, Integer& fighterSlot, int first, int last,
                   Single freeX, Integer distance, Integer remaining) {
    // If no place is free the loop ends with fighterSlot still 0. The fighter stays in its list
    // without a figure, cannot be picked as a target, and gets another chance at the next
    // FIGHTSTART.
    for (int j = first; j <= last; ++j) {
      Npc& n = g.Npcs[j];
      // Both tests are needed. A fighter who has just been given a place still has the waiting X,
      // and only Move.Active keeps the next one from taking the same place.
      if (n.X != freeX || n.Move.Active) continue;
      n.CharNo = CharacterByName(g, name);
      // The place stays free here, since no move was started, so the next fighter may take it.
      if (n.CharNo == 0) return;  // no character pictures it: it stays outside
      fighterSlot = static_cast<Integer>(j);
      n.Move.Active = true;
      n.Move.Speed = 4.0f;
      n.Move.Action = 6;
      n.Move.Direction = n.Direction;
      n.Move.Distance = distance;
      n.Move.Remaining = remaining;
      return;
    }
  };
  // With OutsideRight 21 and PartyX 19 the distance is 2 and the remaining value twice that, 4.
  // The enemies' call below passes the same pair as literals, 2 and 4, which fit the way from
  // column 0 to EnemyX 2 and must change along with it.
  Integer partyDistance = ToInteger(static_cast<double>(outsideRight) - partyX);
  Integer partyRemaining = ClampInt16(2LL * partyDistance);
  for (int m = 1; m <= g.PartyCount(); ++m) {
    PartyMember& pm = g.Party[m];
    if (pm.FighterSlot == 0 && IsFighterAlive(g, true, m))
      enter(pm.Char.Name, pm.FighterSlot, 1, count, static_cast<Single>(outsideRight),
            partyDistance, partyRemaining);
  }
  for (int e = 1; e <= g.EnemyCount(); ++e) {
    Enemy& en = g.Enemies[e];
    if (en.FighterSlot == 0 && IsFighterAlive(g, false, e))
      enter(en.Char.Name, en.FighterSlot, count + 1, slots, 0.0f, 2, 4);
  }
  return true;
}

std::string AwardExperience(Game& g, Character& c, long long amount, Integer& oldLevel,
                            Integer& newLevel) {
  // The levels are taken before and after the clamped addition. A negative amount can lower EP,
  // but the loop then does not run, so nothing gained at earlier levels is taken back.
  oldLevel = LevelForExperience(c.EP);
  c.EP = ClampInt16(static_cast<long long>(c.EP) + amount);
  newLevel = LevelForExperience(c.EP);
  std::string lines;
  // Steps compound, one level at a time. From level 2 to 4, a MaxHP of 20 grows by 3/2 to 30 and
  // then by 4/3 to 40.
  for (int L = oldLevel + 1; L <= newLevel; ++L) {
    Single f = static_cast<Single>(static_cast<double>(L) / (L - 1));
    Integer before = c.MaxHP;
    // Current HP grows by the same factor as the maximum and is not refilled: 10 of 20 becomes 15
    // of 30 at a factor of 1.5.
    c.HP = Grow(c.HP, f);
    c.MaxHP = Grow(c.MaxHP, f);
    // The gain is shown as the real difference, so a value stopped by the Integer limit reports
    // only what was added.
    lines += "MaxHP: +" + std::to_string(c.MaxHP - before) + "\r\n";
    // A character without magic points stays without them and gets no line for them.
    if (c.MaxMP > 0) {
      before = c.MaxMP;
      c.MP = Grow(c.MP, f);
      c.MaxMP = Grow(c.MaxMP, f);
      lines += "MaxMP: +" + std::to_string(c.MaxMP - before) + "\r\n";
    }
    struct Stat { Integer* value; const char* label; };
    const Stat stats[] = {{&c.Wis, "Wisdom: +"},      {&c.Str, "Strenght: +"},
                          {&c.Dex, "Dexterity: +"},   {&c.Ini, "Initiative: +"},
                          {&c.Con, "Constitution: +"}};
    for (const Stat& s : stats) {
      // A probe that returns true leaves the stat as it is. It is rolled against the final level,
      // not L, so every step of a multi-level gain uses the same level.
      if (RollProbe(g, *s.value, newLevel)) continue;
      Integer before2 = *s.value;
      // A draw of 0.5 gives floor(2.5 + 1) = 3; draws from 0 up to just below 1 give 1 to 5.
      int gain = static_cast<int>(std::floor(RandomSingle(g) * 5.0 + 1.0));
      *s.value = ClampInt16(static_cast<long long>(*s.value) + gain);
      lines += std::string(s.label) + std::to_string(*s.value - before2) + "\r\n";
    }
    lines += "\r\n";
  }
  return lines;
}

// ---------------------------------------------------------------------------------------------
// Commands

int CmdFightInit(RunContext& c) {
  if (c.Count() < 1) return TooFewParams;
  if (c.Describe) {
    c.Say("Kampf wird auf der Karte " + c.Written(1) + " initialisiert.");
    return NextLine;
  }
  Game& g = c.g;
  // The state must be saved before the map is loaded and FightMode is set, because CmdFightEnd
  // loads this file to return to the world. If the save fails, the fight does not begin.
  if (!SaveGameState(g, FightTempFile, "FightTemp")) return TempSaveFailed;
  std::string name = EvalText(g, c.P(1));
  if (!AssetFound(g, name)) return MapNotFound;
  if (!LoadMap(g, name, true)) return MapLoadFailed;
  // During a fight Npcs holds the fighters' figures, so the map's own are dropped; ArrangeFighters
  // fills the list at FIGHTSTART. Old enemies go too, so ADDENEMY starts from an empty list.
  g.Npcs.Clear();
  g.Enemies.Clear();
  g.FightMode = true;
  g.Screen->StartSequence(1);
  RestartAnimation(g);
  AdvanceAnimation(g);
  Single tw = g.TileWidth, th = g.TileHeight;
  g.Screen->SetTileMetrics(tw, th, tw, th);
  g.Screen->SwitchScreen(0, true);
  g.Screen->RedrawScreen();
  return NextLine;
}

int CmdAddEnemy(RunContext& c) {
  if (c.Describe) {
    if (c.Count() < 1) return TooFewParams;
    c.Say("Charakter " + c.Written(1) + " tritt im Kampf gegen den Spieler ein.");
    return NextLine;
  }
  // Tested only after the description branch, so a line can be described outside a fight.
  if (!c.g.FightMode) return NotInFight;
  if (c.Count() < 1) return TooFewParams;
  Integer n = EvalInteger(c.g, c.P(1));
  if (!c.g.Characters.Valid(n)) return CharacterOutOfRange;
  if (c.g.EnemyCount() >= MaxListEntries) return ListFull;
  Enemy e;
  // The enemy gets its own copy, so damage leaves the character list unchanged and the same
  // character can be added several times, each with its own HP.
  e.Char = c.g.Characters[n];
  e.State = 1;
  e.Char.Wep = e.Char.StdWep;
  e.Char.Arm = e.Char.StdArm;
  c.g.Enemies.Add(e);
  return NextLine;
}

int CmdFightStart(RunContext& c) {
  if (c.Describe) {
    // The byte escape ends at the r because r is not a hexadecimal digit; a following letter from
    // a to f would be read as part of it.
    c.Say(c.Count() >= 1 ? "Der Kampf geht f\xFCr " + c.Written(1) + " runden los."
                         : std::string("Der Kampf geht los."));
    return NextLine;
  }
  Game& g = c.g;
  for (int m = 1; m <= g.PartyCount(); ++m) g.Party[m].Acted = 0;
  for (int e = 1; e <= g.EnemyCount(); ++e) g.Enemies[e].Acted = 0;
  Integer rounds = c.Count() >= 1 ? EvalInteger(g, c.P(1)) : Integer{0};
  // The layout comes before FightRunning is set, so a view too small for the fighters reports an
  // error without the fight starting to run.
  if (!ArrangeFighters(g)) return NoFightLayout;
  g.FightRunning = true;
  g.FightRounds = rounds;
  g.Screen->StartSequence(0);
  // Returns 0 instead of NextLine, as the other commands here do when they open a screen or show a
  // message.
  return 0;
}

int CmdFightEnd(RunContext& c) {
  if (c.Describe) {
    c.Say("Der Kampf wird beendet.");
    return NextLine;
  }
  Game& g = c.g;
  // Fight mode and its lists are ended before the load, so a failed load does not leave the game
  // in fight mode.
  g.FightMode = false;
  g.Npcs.Clear();
  g.Enemies.Clear();
  // The fighter figures are gone; no member may keep pointing at one, even if the load fails.
  for (int m = 1; m <= g.PartyCount(); ++m) g.Party[m].FighterSlot = 0;
  if (!LoadGameState(g, FightTempFile, true)) return TempLoadFailed;
  // Repeated because the loaded state may bring its own slot values, and no figures belong to them
  // now.
  for (int m = 1; m <= g.PartyCount(); ++m) g.Party[m].FighterSlot = 0;
  return NextLine;
}

int CmdSelectUser(RunContext& c) {
  if (c.Describe) {
    c.Say("Spieler mu\xDF sagen welche charakter den Gegenstand benutzen soll (Im kampf nicht, da "
          "ist es stets der, der dran ist).");
    return NextLine;
  }
  // In a fight the user is the fighter whose turn it is; the game screen has set it.
  if (c.g.FightMode) return NextLine;
  // Screen 19 and mode 7 also serve ChooseFriendlyTarget; this flag is what tells choosing a user
  // from choosing a target.
  c.g.ChoosingUser = true;
  c.g.EngineMode = 7;
  c.g.Screen->SwitchScreen(19, true);
  return 0;
}

namespace {

// Lets the player choose a party member as the target.
int ChooseFriendlyTarget(Game& g) {
  g.ChoosingUser = false;
  g.EngineMode = 7;
  g.Screen->SwitchScreen(19, true);
  return 0;
}

}  // namespace

int CmdSelectTarget(RunContext& c) {
  if (c.Count() < 1) return TooFewParams;
  Game& g = c.g;
  // In a fight the item user is tested before the word.
  if (!c.Describe && g.FightMode) {
    int userSide = g.UserIsParty ? g.PartyCount() : g.EnemyCount();
    if (g.UserIndex < 0 || g.UserIndex > userSide) return NoUser;
  }
  std::string w = Word(c.P(1));
  bool foe = w == "FOE";
  if (!foe && w != "FRIEND") return UnknownWord;
  if (c.Describe) {
    c.Say(foe ? "Das Men\xFC zum aussuchen des Zieles zeigen (nur Feinde)."
              : "Das Men\xFC zum aussuchen des Zieles zeigen (nur Freunde).");
    return NextLine;
  }
  // Outside a fight there are no foes to pick, so only FRIEND leads to a choice.
  if (!g.FightMode) return foe ? NotInFight : ChooseFriendlyTarget(g);
  if (g.UserIsParty) {
    if (!foe) return ChooseFriendlyTarget(g);
    bool anyEnemy = false;
    // Only enemies with a place count. Those still waiting for a free one do not justify opening
    // the choice screen.
    for (int e = 1; e <= g.EnemyCount(); ++e) anyEnemy |= OnField(g, g.Enemies[e].FighterSlot);
    if (!anyEnemy) return NobodyToChoose;
    g.EngineMode = 13;
    g.Screen->SwitchScreen(18, true);
    return 0;
  }
  // An enemy acts: it picks its target at random among the fighters on the field.
  bool party = foe;
  // The words are relative to the one acting: for an enemy, FOE means the party and FRIEND the
  // other enemies or itself. The list holds their indexes, not their slots.
  std::vector<int> onField;
  int size = party ? g.PartyCount() : g.EnemyCount();
  for (int i = 1; i <= size; ++i) {
    Integer slot = party ? g.Party[i].FighterSlot : g.Enemies[i].FighterSlot;
    if (OnField(g, slot)) onField.push_back(i);
  }
  if (onField.empty()) return NobodyToChoose;
  // With three fighters and a draw of 0.7 this is floor(2.1) + 1 = 3, the last entry. The cap
  // below covers a draw of exactly 1, which would give 4.
  double r = std::floor(RandomSingle(g) * static_cast<double>(onField.size())) + 1;
  size_t pick = static_cast<size_t>(RoundHalfEven(r));
  if (pick > onField.size()) pick = onField.size();
  // Index and side belong together: DAMAGE and AWARD read both to resolve TARGET.
  g.TargetIndex = static_cast<Integer>(onField[pick - 1]);
  g.TargetIsParty = party;
  return NextLine;
}

namespace {

// Who a DAMAGE or AWARD line names, parsed from its parameters.
struct WhoSpec {
  std::string who;      // the upper-case word
  int minParam = 2;     // index of the min parameter
  bool hasExtra = false;
};

// The picture height above which a damage number floats.
Integer PopupLift(const Game& g, const Character& ch) {
  // A character whose picture is not in the list counts as height 0, so its number floats by the
  // rise alone.
  int h = g.CharDoodadFrames.Valid(ch.DooDown) ? g.CharDoodadFrames[ch.DooDown].Height : 0;
  return ToInteger(h + g.PopupRise / 5.0);
}

}  // namespace

int CmdDamage(RunContext& c) {
  if (c.Count() < 3) return TooFewParams;
  WhoSpec w;
  w.who = Word(c.P(1));
  static const char* const words[] = {"TARGET", "USER", "PARTY", "ENEMY", "ALLFOE", "ALLFRIEND"};
  static const char* const texts[] = {"Das Ziel ", "Der, der den Gegenstand benutzt ",
                                      "Das Party Mitglied nr. ", "Der Gegner nr. ",
                                      "Jeder Gegner ", "Jeder Verb\xFCndete "};
  // The position in words also selects the text and the case in the switch below, so all three
  // must keep the same order.
  int which = -1;
  for (int i = 0; i < 6; ++i)
    if (w.who == words[i]) which = i;
  if (which < 0) return UnknownWord;
  bool numbered = which == 2 || which == 3;
  if (numbered && c.Count() < 4) return TooFewParams;
  w.minParam = numbered ? 3 : 2;
  // For DAMAGE PARTY 2 5 10 POPUP the count is 5 and minParam is 3, so 5 >= 3 + 2 holds and
  // parameter 5 is the extra word.
  w.hasExtra = c.Count() >= w.minParam + 2;
  if (c.Describe) {
    std::string whoText = texts[which];
    if (numbered) whoText += c.Written(2) + " ";
    c.Say(whoText + "verliert zwischen " + c.Written(w.minParam) + " und " + c.Written(w.minParam + 1) +
          " Lebenspunkten." + (w.hasExtra ? "(Der Pnkteverlust wird grafisch dargestellt)" : ""));
    return NextLine;
  }
  Game& g = c.g;
  // Every word is checked before anything changes.
  bool popup = false;
  if (w.hasExtra) {
    if (Word(c.P(w.minParam + 2)) != "POPUP") return UnknownWord;
    popup = true;
  }
  // The fighters: side (party True) and numbers.
  bool party = true;
  int from = 0, to = -1;
  switch (which) {
    case 0: party = g.TargetIsParty; from = to = g.TargetIndex; break;
    case 1: party = g.UserIsParty; from = to = g.UserIndex; break;
    case 2: party = true; from = to = EvalInteger(g, c.P(2)); break;
    case 3: party = false; from = to = EvalInteger(g, c.P(2)); break;
    // Foes are the side opposite the user's. An empty side gives to = 0, so the loop does nothing
    // and the command still succeeds.
    case 4: party = !g.UserIsParty; from = 1; to = party ? g.PartyCount() : g.EnemyCount(); break;
    case 5: party = g.UserIsParty; from = 1; to = party ? g.PartyCount() : g.EnemyCount(); break;
  }
  if (which <= 3) {
    // A single fighter must exist: none chosen (0) or a number beyond the list is an error.
    if (party && !g.Party.Valid(from)) return CharacterOutOfRange;
    if (!party && !g.Enemies.Valid(from)) return EnemyOutOfRange;
  }
  // The bounds are evaluated once for the line, while the amount is drawn anew for each fighter.
  Integer min = EvalInteger(g, c.P(w.minParam));
  Integer max = EvalInteger(g, c.P(w.minParam + 1));
  for (int n = from; n <= to; ++n) {
    Character& ch = party ? g.Party[n].Char : g.Enemies[n].Char;
    Integer slot = party ? g.Party[n].FighterSlot : g.Enemies[n].FighterSlot;
    long long amount = RandomAmount(g, min, max);
    Integer old = ch.HP;
    // A negative amount heals. The sum is kept wide and then held between 0 and MaxHP, so 10 HP
    // with an amount of 15 ends at 0.
    long long hp = static_cast<long long>(old) - amount;
    if (hp < 0) hp = 0;
    if (hp > ch.MaxHP) hp = ch.MaxHP;
    ch.HP = static_cast<Integer>(hp);
    // The popup shows the real change, -10 in that case, not the amount drawn.
    Integer change = ClampInt16(static_cast<long long>(ch.HP) - old);
    if (!popup) continue;
    if (g.FightMode) {
      // A fighter without a figure still loses the points; only the number is left out.
      if (!OnField(g, slot)) continue;
      const Npc& npc = g.Npcs[slot];
      AddPointsPopup(g, change, ToInteger(npc.X), ToInteger(npc.Y), PopupLift(g, ch), 4000);
      // The new popup is the last entry of a list counted from 1, so this must directly follow the
      // append. The sign comes from the amount, so healing a fighter at full HP is still marked as
      // healing although the change is 0.
      g.PointsPopups[g.PointsPopupCount()].Heal = amount < 0;
    } else if (party) {
      // Outside a fight the numbers of all members appear at the player's position, at the height
      // of the first living member's picture. The HP has already been changed here, and if nobody
      // is left alive no number is shown.
      Integer first = FirstLivingMember(g);
      if (first == 0) continue;
      AddPointsPopup(g, change, ToInteger(g.PlayerX), ToInteger(g.PlayerY),
                     PopupLift(g, g.Party[first].Char), 4000);
      g.PointsPopups[g.PointsPopupCount()].Heal = amount < 0;
    }
  }
  return NextLine;
}

int CmdAward(RunContext& c) {
  if (c.Count() < 3) return TooFewParams;
  std::string who = Word(c.P(1));
  static const char* const words[] = {"TARGET", "USER", "PARTY", "ALL"};
  static const char* const texts[] = {"Das Ziel ", "Der, der den Gegenstand benutzt ",
                                      "Das Party Mitglied nr. ", "Jedes Party Mitglied "};
  // As in CmdDamage, the index links words, texts and the switch below.
  int which = -1;
  for (int i = 0; i < 4; ++i)
    if (who == words[i]) which = i;
  if (which < 0) return UnknownWord;
  bool numbered = which == 2;
  if (numbered && c.Count() < 4) return TooFewParams;
  int minParam = numbered ? 3 : 2;
  bool hasExtra = c.Count() >= minParam + 2;
  if (c.Describe) {
    std::string whoText = texts[which];
    if (numbered) whoText += c.Written(2) + " ";
    c.Say(whoText + "bekommt zwischen " + c.Written(minParam) + " und " + c.Written(minParam + 1) +
          " Erfahrungspunkten." + (hasExtra ? "(Eine entsprechende Mitteilung wird angezeigt)" : ""));
    return NextLine;
  }
  Game& g = c.g;
  // An enemy as the target or user is refused before the message word is looked at.
  if ((which == 0 && !g.TargetIsParty) || (which == 1 && !g.UserIsParty))
    return NoExperienceForEnemies;
  if (hasExtra && Word(c.P(minParam + 2)) != "MSG") return UnknownWord;
  // This range is the one for ALL; the other three words narrow it to a single member, which is
  // then checked against the party list.
  int from = 1, to = g.PartyCount();
  switch (which) {
    case 0: from = to = g.TargetIndex; break;
    case 1: from = to = g.UserIndex; break;
    case 2: from = to = EvalInteger(g, c.P(2)); break;
    default: break;
  }
  if (which <= 2 && !g.Party.Valid(from)) return CharacterOutOfRange;
  Integer min = EvalInteger(g, c.P(minParam));
  Integer max = EvalInteger(g, c.P(minParam + 1));
  std::string message;
  for (int n = from; n <= to; ++n) {
    // Fallen members gain nothing and get no line, even when named directly. With MSG the message
    // can therefore be empty.
    if (!IsFighterAlive(g, true, n)) continue;
    PartyMember& m = g.Party[n];
    long long amount = RandomAmount(g, min, max);
    Integer oldLevel = 0, newLevel = 0;
    std::string lines = AwardExperience(g, m.Char, amount, oldLevel, newLevel);
    message += m.Name + ": +" + ClassicStr(amount) + "EP\r\n";
    if (newLevel > oldLevel)
      message += m.Name + " reaches Level" + ClassicStr(newLevel) + "!\r\n" + lines;
  }
  // Without MSG the script goes on at once; with it the command shows the collected lines of all
  // members in one message and returns 0.
  if (!hasExtra) return NextLine;
  g.Screen->ShowMessage(message, 8);
  return 0;
}

std::span<const CommandEntry> FightCommands() {
  // The table must be static: the returned span only points to it and would dangle with a local
  // array.
  static constexpr CommandEntry kTable[] = {
      {"FIGHTINIT", CmdFightInit},
      {"ADDENEMY", CmdAddEnemy},
      {"FIGHTSTART", CmdFightStart},
      {"FIGHTEND", CmdFightEnd},
      {"SELECTTARGET", CmdSelectTarget},
      {"SELECTUSER", CmdSelectUser},
      {"DAMAGE", CmdDamage},
      {"AWARD", CmdAward},
  };
  return kTable;
}
