// The slot's own file: writing and reading its lines, and taking it from and onto the world.
#include "play/SlotFile.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "gamedata/AssetFiles.h"
#include "gamedata/Bytes.h"
#include "play/MakeDialog.h"
#include "script/Game.h"

namespace {

// Turns a SlotFile into lines of text and back, and copies its values from and onto a Game. Saving
// goes through SlotFileOf and then EncodeSlotFile; loading goes through DecodeSlotFile and then
// ApplySlotFile, on a world whose party and NPCs are already there. After the key word, the Line
// reader must take the values in the very order the encoder wrote them. A failed read only clears
// a flag in Line, which DecodeSlotFile checks through Done once the values of a line are read.
// Lines that repeat a key carry no index, so their order in the text is their order in the lists.
constexpr const char* kMagic = "zarvenia-slot";

// Line breaks must be escaped because DecodeSlotFile cuts the text at each '\n' before it looks at
// quotes. Other control bytes become \x and two hex digits, so a tab gives \x09; bytes from 0x80
// up pass unchanged. Line::Text undoes all this.
std::string Quote(std::string_view t) {
  std::string r = "\"";
  for (const char c : t) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      r += '\\';
      r += c;
    } else if (c == '\n') {
      r += "\\n";
    } else if (c == '\r') {
      r += "\\r";
    } else if (u < 0x20 || u == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      r += hex;
    } else {
      r += c;
    }
  }
  return r + "\"";
}

std::string Num(double v) {
  char buf[40];
  // Nine significant digits are enough to bring a 32-bit float back unchanged: 0.1f is written as
  // 0.100000001. A small whole value prints without a point, so 5 stays "5".
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::string Flag(bool b) { return b ? "1" : "0"; }

std::string Hex(std::string_view bytes) {
  static const char* const digits = "0123456789ABCDEF";
  std::string r;
  for (const char c : bytes) {
    // The cast keeps both indexes within 0 to 15 where char is signed: byte 0xE4 gives 14 and 4,
    // written "E4".
    r += digits[static_cast<unsigned char>(c) >> 4];
    r += digits[static_cast<unsigned char>(c) & 15];
  }
  return r;
}

// The six words stand in the order Line::Move reads them, so a change here needs the same change
// there.
std::string Move(const MoveOrder& m) {
  return Flag(m.Active) + " " + Num(m.Direction) + " " + Num(m.Speed) + " " + Num(m.Distance) + " " +
         Num(m.Remaining) + " " + Num(m.Action);
}

// Reads the words of one line: numbers, quoted texts and hex runs.
class Line {
 public:
  explicit Line(std::string_view s) : s_(s) {}
  // Cleared by a failed read and not set again, so a caller can read a whole line and ask once at
  // the end.
  bool ok = true;

  // Stops at a blank and leaves it for the next Skip. At the end of the line the word is empty,
  // which counts as a failure, so a missing value is noticed.
  std::string_view Word() {
    Skip();
    size_t n = 0;
    while (n < s_.size() && s_[n] != ' ') ++n;
    const std::string_view w = s_.substr(0, n);
    s_.remove_prefix(n);
    if (w.empty()) ok = false;
    return w;
  }
  double Number() {
    // strtod needs a terminated string, which a view into the line is not.
    const std::string w(Word());
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    // The whole word has to be used up: "12x" stops at the x and fails.
    if (w.empty() || end != w.c_str() + w.size()) ok = false;
    return v;
  }
  template <typename T>
  T Whole(long long min, long long max) {
    const double v = Number();
    // The range is tested first, so a value such as 1e30 never reaches the cast to long long,
    // which could not hold it. The last test refuses fractions: 1.5 is cut to 1 and differs.
    if (v < static_cast<double>(min) || v > static_cast<double>(max) || v != static_cast<double>(static_cast<long long>(v))) {
      ok = false;
      return T{};
    }
    return static_cast<T>(v);
  }
  Integer Int16() { return Whole<Integer>(-32768, 32767); }
  Long Int32() { return Whole<Long>(-2147483647LL - 1, 2147483647LL); }
  bool Bool() { return Whole<int>(0, 1) != 0; }
  std::string Text() {
    Skip();
    std::string r;
    if (s_.empty() || s_.front() != '"') {
      ok = false;
      return r;
    }
    size_t i = 1;
    for (; i < s_.size() && s_[i] != '"'; ++i) {
      if (s_[i] != '\\') {
        r += s_[i];
        continue;
      }
      // A backslash as the last character leaves i at the end of the line, which the check for the
      // closing quote then reports.
      if (++i >= s_.size()) break;
      switch (s_[i]) {
        case 'n': r += '\n'; break;
        case 'r': r += '\r'; break;
        case 'x': {
          unsigned v = 0;
          // Two digits must follow the x. The length is tested first so that from_chars stays
          // inside the line; a pair such as "4G" stops early and fails.
          if (i + 2 >= s_.size() || std::from_chars(s_.data() + i + 1, s_.data() + i + 3, v, 16).ptr != s_.data() + i + 3)
            ok = false;
          r += static_cast<char>(v);
          i += 2;
          break;
        }
        // Gives back the quote and the backslash; another escaped character without a case of its
        // own also stands for itself.
        default: r += s_[i]; break;
      }
    }
    // No closing quote was found. The next line then uses up all that is left, since i can lie
    // beyond the end after a cut-off \x escape.
    if (i >= s_.size()) ok = false;
    s_.remove_prefix(i < s_.size() ? i + 1 : s_.size());
    return r;
  }
  // Reverses Hex, two digits to a byte. An empty run already fails in Word, an odd number of
  // digits here.
  std::string Bytes() {
    const std::string_view w = Word();
    std::string r;
    if (w.size() % 2 != 0) ok = false;
    for (size_t i = 0; i + 1 < w.size(); i += 2) {
      unsigned v = 0;
      if (std::from_chars(w.data() + i, w.data() + i + 2, v, 16).ptr != w.data() + i + 2) ok = false;
      r += static_cast<char>(v);
    }
    return r;
  }
  MoveOrder Move() {
    MoveOrder m;
    m.Active = Bool();
    m.Direction = Int32();
    m.Speed = static_cast<Single>(Number());
    m.Distance = Int16();
    m.Remaining = Int16();
    m.Action = Int32();
    return m;
  }
  // Blanks at the end are allowed, but an extra value spoils a line as much as a missing one.
  bool Done() {
    Skip();
    return ok && s_.empty();
  }

 private:
  void Skip() {
    while (!s_.empty() && s_.front() == ' ') s_.remove_prefix(1);
  }
  std::string_view s_;
};

std::string CharacterBytes(const Character& c) {
  ByteWriter w;
  // DecodeSlotFile reads these bytes with ReadCharacterRecord and the same last argument; change
  // both calls together.
  WriteCharacterRecord(w, c, true);
  return w.Data();
}

}  // namespace

std::string SlotFileName(std::string_view stateFile) {
  std::string name(stateFile);
  const size_t dot = name.rfind('.');
  const size_t slash = name.find_last_of("\\/");
  // A dot counts only after the last slash of either kind: "old.d/spiel1" keeps its name and
  // becomes "old.d/spiel1.zvslot".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
  return name + ".zvslot";
}

uint64_t StateFileSum(std::string_view bytes) {
  uint64_t h = 1469598103934665603ull;
  for (const char c : bytes) {
    // The cast makes the sum the same whether char is signed or not. The product wraps at 64 bits.
    // Changing either constant would make the sums in existing slot files differ.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// StateSum, Question and FightTemp also keep their defaults here and are left to the caller.
SlotFile SlotFileOf(const Game& g, int64_t playedMs) {
  SlotFile f;
  f.MapName = g.MapName;
  f.PlayedMs = playedMs;
  for (int i = 1; i <= g.PartyCount(); ++i) {
    // Levels are worked out from the experience points for display; ApplySlotFile does not put
    // them back.
    f.PartyLevels.push_back(LevelForExperience(g.Party[i].Char.EP));
    f.PartyFight.push_back({g.Party[i].FighterSlot, g.Party[i].Acted});
  }
  // Vars counts from 0 and ScriptVars from 1, so variable A is Vars[0] here and ScriptVars[1] in
  // the game.
  for (size_t i = 0; i < f.Vars.size(); ++i) f.Vars[i] = g.ScriptVars[i + 1];
  for (int i = 1; i <= g.EnemyCount(); ++i) f.Enemies.push_back(g.Enemies[i]);
  f.PlayerMove = g.PlayerMove;
  for (int i = 1; i <= g.NpcCount(); ++i) f.NpcMoves.push_back(g.Npcs[i].Move);
  f.TargetIndex = g.TargetIndex;
  f.TargetIsParty = g.TargetIsParty;
  f.UserIndex = g.UserIndex;
  f.UserIsParty = g.UserIsParty;
  f.ChoosingUser = g.ChoosingUser;
  for (int i = 1; i <= g.UserListCount(); ++i) f.UserList.push_back(g.UserList[i]);
  f.UserListEscAllowed = g.UserListEscAllowed;
  f.ListItemValue = g.ListItemValue;
  f.InputText = g.InputText;
  f.FightMode = g.FightMode;
  f.FightRunning = g.FightRunning;
  f.FightRounds = g.FightRounds;
  return f;
}

// The counts of party and NPCs in g bound the loops, hence the state file has to come first.
// StateSum, Run, Question and FightTemp are not used here.
void ApplySlotFile(Game& g, const SlotFile& f) {
  for (size_t i = 0; i < f.Vars.size(); ++i) g.ScriptVars[i + 1] = f.Vars[i];
  // Stops at the shorter of the two lists: surplus entries are dropped, and members without an
  // entry keep what they have. The NPC moves follow the same rule.
  for (size_t i = 0; i < f.PartyFight.size() && static_cast<int>(i) < g.PartyCount(); ++i) {
    g.Party[static_cast<int>(i) + 1].FighterSlot = f.PartyFight[i].FighterSlot;
    g.Party[static_cast<int>(i) + 1].Acted = f.PartyFight[i].Acted;
  }
  // Enemies are replaced as a whole, like the user list below; without clearing, the old entries
  // would stay in front of the saved ones.
  g.Enemies.Clear();
  for (const Enemy& e : f.Enemies) g.Enemies.Add(e);
  g.PlayerMove = f.PlayerMove;
  for (size_t i = 0; i < f.NpcMoves.size() && static_cast<int>(i) < g.NpcCount(); ++i)
    g.Npcs[static_cast<int>(i) + 1].Move = f.NpcMoves[i];
  g.TargetIndex = f.TargetIndex;
  g.TargetIsParty = f.TargetIsParty;
  g.UserIndex = f.UserIndex;
  g.UserIsParty = f.UserIsParty;
  g.ChoosingUser = f.ChoosingUser;
  g.UserList.Clear();
  for (const UserListEntry& e : f.UserList) g.UserList.Add(e);
  g.UserListEscAllowed = f.UserListEscAllowed;
  g.ListItemValue = f.ListItemValue;
  g.InputText = f.InputText;
  g.FightMode = f.FightMode;
  g.FightRunning = f.FightRunning;
  g.FightRounds = f.FightRounds;
}

std::string EncodeSlotFile(const SlotFile& f) {
  std::string t = std::string(kMagic) + " " + std::to_string(SlotFile::Version) + "\n";
  auto line = [&t](const std::string& s) { t += s + "\n"; };
  line("map " + Quote(f.MapName));
  line("played " + std::to_string(f.PlayedMs));
  // An empty party leaves the bare key, which DecodeSlotFile accepts as no levels.
  std::string levels = "levels";
  for (int l : f.PartyLevels) levels += " " + std::to_string(l);
  line(levels);
  char sum[24];
  std::snprintf(sum, sizeof sum, "%016llX", static_cast<unsigned long long>(f.StateSum));
  line(std::string("state ") + sum);
  for (size_t i = 0; i < f.Vars.size(); ++i) {
    const ScriptVariable& v = f.Vars[i];
    // Index 0 gives A and index 9 gives J, the range DecodeSlotFile accepts; the 0 ends the
    // string.
    const char letter[2] = {static_cast<char>('A' + i), 0};
    const std::string value = v.Value.type == ScriptValue::Type::Number ? "number " + Num(v.Value.num)
                              : v.Value.type == ScriptValue::Type::Text ? "text " + Quote(v.Value.text)
                                                                         : std::string("empty");
    line(std::string("var ") + letter + " " + Num(v.Kind) + " " + value);
  }
  for (const SlotFile::MemberFight& m : f.PartyFight) line("member " + Num(m.FighterSlot) + " " + Num(m.Acted));
  for (const Enemy& e : f.Enemies)
    line("enemy " + Num(e.State) + " " + Num(e.FighterSlot) + " " + Num(e.Acted) + " " + Quote(e.Char.Name) + " " +
         Hex(CharacterBytes(e.Char)));
  line("playermove " + Move(f.PlayerMove));
  for (const MoveOrder& m : f.NpcMoves) line("npcmove " + Move(m));
  line("target " + Num(f.TargetIndex) + " " + Flag(f.TargetIsParty));
  line("user " + Num(f.UserIndex) + " " + Flag(f.UserIsParty) + " " + Flag(f.ChoosingUser));
  for (const UserListEntry& e : f.UserList)
    line("listentry " + Num(e.Doodad) + " " + Num(e.Value) + " " + Quote(e.Text));
  line("list " + Flag(f.UserListEscAllowed) + " " + Num(f.ListItemValue));
  line("inputtext " + Quote(f.InputText));
  line("fight " + Flag(f.FightMode) + " " + Flag(f.FightRunning) + " " + Num(f.FightRounds));
  for (const RunFrameState& fr : f.Run) {
    const RunWait& w = fr.Wait;
    // The wait kind goes out as its number, which StoredWaitKind checks on reading.
    line("frame " + Quote(fr.Name) + " " + std::to_string(fr.Offset) + " " + Flag(fr.Started) + " " +
         std::to_string(fr.Line) + " " + std::to_string(static_cast<int>(w.What)) + " " + Quote(w.Text) + " " +
         Quote(w.DefaultText) + " " + Num(w.Style) + " " + Num(w.Duration) + " " + Quote(fr.Text));
  }
  for (const std::string& q : f.Question) line("question " + Quote(q));
  // Left out when empty because Line::Bytes refuses an empty run: the bare key would count as a
  // damaged line.
  if (!f.FightTemp.empty()) line("fighttemp " + Hex(f.FightTemp));
  return t;
}

bool DecodeSlotFile(std::string_view text, SlotFile& out, std::string& error) {
  // Filled apart from out, so a failure leaves the caller's SlotFile as it was. Fields whose line
  // is absent keep their defaults.
  SlotFile f;
  int lineNo = 0;
  bool first = true;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    // Without a further line break nl is npos and substr takes the rest, so the last line needs no
    // break.
    const std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++lineNo;
    Line l(raw);
    const std::string_view key = l.Word();
    if (first) {
      first = false;
      // The comma expression stores the reason and then returns false.
      if (key != kMagic) return error = "no slot file", false;
      const int version = l.Whole<int>(1, 1000000);
      if (!l.Done() || version > SlotFile::Version)
        return error = "a slot file of a later version", false;
      continue;
    }
    // Done is true once the words run out: "levels 3 5" adds 3, then 5, and stops. The test of ok
    // is needed as well, because after a bad word Done stays false and the loop would not end.
    if (key == "levels") {
      while (!l.Done() && l.ok) f.PartyLevels.push_back(l.Whole<int>(0, 1000000));
    } else if (key == "map") {
      f.MapName = l.Text();
    } else if (key == "played") {
      // Whole reads through a double, which holds each whole number up to this limit exactly.
      f.PlayedMs = static_cast<int64_t>(l.Whole<long long>(0, 1LL << 52));
    } else if (key == "state") {
      const std::string_view w = l.Word();
      unsigned long long v = 0;
      if (std::from_chars(w.data(), w.data() + w.size(), v, 16).ptr != w.data() + w.size()) l.ok = false;
      f.StateSum = v;
    } else if (key == "var") {
      const std::string_view letter = l.Word();
      if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'J') return error = "line " + std::to_string(lineNo) + ": no variable", false;
      ScriptVariable& v = f.Vars[static_cast<size_t>(letter[0] - 'A')];
      v.Kind = l.Whole<Long>(0, 2);
      const std::string_view type = l.Word();
      if (type == "number") v.Value = ScriptValue::Number(static_cast<Single>(l.Number()));
      else if (type == "text") v.Value = ScriptValue::Text(l.Text());
      else if (type == "empty") v.Value = ScriptValue();
      else l.ok = false;
    } else if (key == "member") {
      SlotFile::MemberFight m;
      m.FighterSlot = l.Int16();
      m.Acted = l.Int16();
      f.PartyFight.push_back(m);
    } else if (key == "enemy") {
      Enemy e;
      e.State = l.Int32();
      e.FighterSlot = l.Int16();
      e.Acted = l.Int16();
      e.Char.Name = l.Text();
      const std::string bytes = l.Bytes();
      ByteReader r(bytes);
      ReadCharacterRecord(r, e.Char, true);
      // The record must use exactly the bytes given: too few overrun the reader, too many leave it
      // short of the end.
      if (r.Overran() || !r.AtEnd()) l.ok = false;
      f.Enemies.push_back(std::move(e));
    } else if (key == "playermove") {
      f.PlayerMove = l.Move();
    } else if (key == "npcmove") {
      f.NpcMoves.push_back(l.Move());
    } else if (key == "target") {
      f.TargetIndex = l.Int16();
      f.TargetIsParty = l.Bool();
    } else if (key == "user") {
      f.UserIndex = l.Int16();
      f.UserIsParty = l.Bool();
      f.ChoosingUser = l.Bool();
    } else if (key == "listentry") {
      UserListEntry e;
      e.Doodad = l.Int16();
      e.Value = l.Int16();
      e.Text = l.Text();
      f.UserList.push_back(std::move(e));
    } else if (key == "list") {
      f.UserListEscAllowed = l.Bool();
      f.ListItemValue = l.Int16();
    } else if (key == "inputtext") {
      f.InputText = l.Text();
    } else if (key == "fight") {
      f.FightMode = l.Bool();
      f.FightRunning = l.Bool();
      f.FightRounds = l.Int16();
    } else if (key == "frame") {
      RunFrameState fr;
      fr.Name = l.Text();
      fr.Offset = static_cast<size_t>(l.Whole<long long>(0, 1LL << 40));
      fr.Started = l.Bool();
      fr.Line = l.Whole<int>(0, 1 << 30);
      const std::optional<WaitKind> kind = StoredWaitKind(l.Whole<int>(0, 0x7FFFFFFF));
      // An unknown kind fails the line; None only fills the field until the check below rejects
      // the file.
      if (!kind) l.ok = false;
      fr.Wait.What = kind.value_or(WaitKind::None);
      fr.Wait.Text = l.Text();
      fr.Wait.DefaultText = l.Text();
      fr.Wait.Style = l.Int16();
      fr.Wait.Duration = l.Int16();
      fr.Text = l.Text();
      // Can be tested only now, as the text is the last value of the line. An offset equal to the
      // size, just behind the last character, is allowed.
      if (fr.Offset > fr.Text.size()) l.ok = false;
      f.Run.push_back(std::move(fr));
    } else if (key == "question") {
      f.Question.push_back(l.Text());
    } else if (key == "fighttemp") {
      f.FightTemp = l.Bytes();
    } else {
      // Skips the Done check below, which would take the unread words for damage. Blank lines
      // after the first end here too, with an empty key.
      continue;  // a line of a later version
    }
    if (!l.Done()) return error = "line " + std::to_string(lineNo) + ": damaged " + std::string(key), false;
  }
  // Reached with first still set only when the text was empty.
  if (first) return error = "no slot file", false;
  out = std::move(f);
  return true;
}
