// Reading a recorded input file into timed events.
#include "play/InputScript.h"

#include "script/Expression.h"

#include <cctype>
#include <charconv>

namespace {

// Translates the lines of an input file into events stamped with the step at which they fall due.
// Parse reads one verb a line and advances a running step count through "wait", "key" and "hold";
// the other verbs take no time. Each event and wait keeps its line number, which HeadlessPlay uses
// for its messages and for naming the first line not yet played. The key names here also serve
// InputRecording, whose output uses the same verbs.
bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// The first word of s, and s after it.
std::string_view Word(std::string_view& s) {
  // Both ends are trimmed, so callers can test s for being empty to find out whether anything
  // follows the word.
  s = Trim(s);
  size_t n = 0;
  while (n < s.size() && s[n] != ' ' && s[n] != '\t') ++n;
  std::string_view w = s.substr(0, n);
  s = Trim(s.substr(n));
  return w;
}

// A whole number of at least min, all of the word; false otherwise.
bool Number(std::string_view w, long long min, long long& v) {
  if (w.empty()) return false;
  auto r = std::from_chars(w.data(), w.data() + w.size(), v);
  // The end pointer check rejects "5x", and the error code catches numbers too large for v.
  return r.ec == std::errc() && r.ptr == w.data() + w.size() && v >= min && v <= InputScript::MaxMs;
}

// Milliseconds as steps of 10 ms, rounded up: a wait never comes out shorter than asked.
int64_t Steps(long long ms) { return (ms + 9) / 10; }

}  // namespace

PlayKey PlayKeyFromName(std::string_view name) {
  struct Name {
    const char* text;
    PlayKey key;
  };
  static const Name kNames[] = {
      {"Up", PlayKey::Up},       {"W", PlayKey::Up},         {"Down", PlayKey::Down},
      {"S", PlayKey::Down},      {"Left", PlayKey::Left},    {"A", PlayKey::Left},
      {"Right", PlayKey::Right}, {"D", PlayKey::Right},      {"Enter", PlayKey::Enter},
      {"Return", PlayKey::Enter}, {"Space", PlayKey::Space}, {"Esc", PlayKey::Esc},
      {"Escape", PlayKey::Esc},
  };
  for (const Name& n : kNames)
    if (SameNoCase(name, n.text)) return n.key;
  return PlayKey::None;
}

// Each key gives a name that PlayKeyFromName accepts, so recorded lines can be parsed again.
const char* PlayKeyName(PlayKey key) {
  switch (key) {
    case PlayKey::Up: return "Up";
    case PlayKey::Down: return "Down";
    case PlayKey::Left: return "Left";
    case PlayKey::Right: return "Right";
    case PlayKey::Enter: return "Enter";
    case PlayKey::Space: return "Space";
    case PlayKey::Esc: return "Esc";
    case PlayKey::None: break;
  }
  return "";
}

bool InputScript::Parse(std::string_view text, std::string& error) {
  int lineNo = 0;
  // Steps go on from where an earlier call ended, so a second text plays after the first, though
  // its lines count from 1 again.
  int64_t now = end_;
  // The second condition lets an empty text through once, as a single blank line.
  while (!text.empty() || lineNo == 0) {
    ++lineNo;
    // LF, CR LF, or a CR alone (as old editors write) ends a line.
    const size_t nl = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, nl);
    size_t next = nl == std::string_view::npos ? text.size() : nl + 1;
    // CR LF is skipped as a pair; otherwise it would count as two lines and shift the numbers in
    // messages.
    if (nl != std::string_view::npos && text[nl] == '\r' && next < text.size() && text[next] == '\n') ++next;
    text = text.substr(next);
    // A "#" starts a comment, except inside the text of a "type" line, which is taken whole.
    std::string_view rest = Trim(line);
    const std::string_view verb = Word(rest);
    if (!SameNoCase(verb, "type")) {
      const size_t hash = rest.find('#');
      if (hash != std::string_view::npos) rest = Trim(rest.substr(0, hash));
    }
    // Returns false so that a caller can report and leave in one statement. Events of the lines
    // before the bad one stay, and end_ is set to match them.
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      end_ = now;
      return false;
    };
    if (verb.empty() || verb.front() == '#') {
      if (text.empty()) break;
      continue;
    }
    long long a = 0;
    const std::string most = std::to_string(MaxMs);
    if (SameNoCase(verb, "here") || SameNoCase(verb, "fight") || SameNoCase(verb, "startmenu")) {
      // How the play starts belongs before everything that happens in it.
      if (!events_.empty() || now > 0 || start_.What != PlayStart::Kind::Game)
        return fail(std::string(verb) + " comes once, before every other line");
      std::string why;
      const char* kind = SameNoCase(verb, "here")    ? "here"
                         : SameNoCase(verb, "fight") ? "fight"
                                                     : "startmenu";
      if (!start_.ParseInputLine(kind, rest, why)) {
        // Drops whatever the failed line may have set, so the start is the default one again.
        start_ = PlayStart{};
        return fail(why);
      }
    } else if (SameNoCase(verb, "wait")) {
      const std::string_view ms = Word(rest);
      if (!Number(ms, 0, a) || !rest.empty())
        return fail("wait needs milliseconds from 0 to " + most + ": wait 500");
      // Rounding up makes "wait 15" two steps.
      now += Steps(a);
      // The step at which the wait ends is kept so that LineAfter can name a wait that is still
      // running.
      waits_.push_back({now, lineNo});
    } else if (SameNoCase(verb, "key") || SameNoCase(verb, "hold")) {
      const bool hold = SameNoCase(verb, "hold");
      const std::string_view name = Word(rest);
      const PlayKey key = PlayKeyFromName(name);
      if (key == PlayKey::None)
        return fail("unknown key '" + std::string(name) +
                    "' (Up, Down, Left, Right, W, A, S, D, Enter, Space, Esc)");
      // A "key" is held for one step, so its release never falls on the same step as its press.
      int64_t length = 1;
      if (hold) {
        const std::string_view ms = Word(rest);
        if (!Number(ms, 1, a))
          return fail("hold needs a key and milliseconds from 1 to " + most + ": hold Up 750");
        length = Steps(a);
      }
      if (!rest.empty()) return fail("unexpected '" + std::string(rest) + "'");
      events_.push_back({now, {InputEvent::Kind::Press, key, {}, 0}, false, lineNo});
      // The next line starts at the release: "hold Up 750" at step 0 releases at step 75, and
      // whatever follows is due from there.
      now += length;
      events_.push_back({now, {InputEvent::Kind::Release, key, {}, 0}, false, lineNo});
    } else if (SameNoCase(verb, "press") || SameNoCase(verb, "release")) {
      const std::string_view name = Word(rest);
      const PlayKey key = PlayKeyFromName(name);
      if (key == PlayKey::None || !rest.empty())
        return fail(std::string(verb) + " needs a key: " + std::string(verb) + " Up");
      const InputEvent::Kind kind =
          SameNoCase(verb, "press") ? InputEvent::Kind::Press : InputEvent::Kind::Release;
      // No time passes here, so several keys can be down at once, and the length of a press comes
      // from the "wait" lines between.
      events_.push_back({now, {kind, key, {}, 0}, false, lineNo});
    } else if (SameNoCase(verb, "type")) {
      if (rest.size() > MaxTextLength)
        return fail("type takes at most " + std::to_string(MaxTextLength) + " characters");
      // The true marks an event that waits for its dialog: HeadlessPlay holds it until a text
      // input is open and delays everything after it by the same number of steps. Spaces and "#"
      // inside the text are kept, but those spaces at its ends are already trimmed.
      events_.push_back({now, {InputEvent::Kind::Type, PlayKey::None, std::string(rest), 0},
                         true, lineNo});
    } else if (SameNoCase(verb, "choose")) {
      const std::string_view n = Word(rest);
      // Only the lower bound of 1 matters for the dialog here; how many entries it offers is known
      // only during play, where HeadlessPlay compares them.
      if (!Number(n, 1, a) || !rest.empty()) return fail("choose needs an entry number: choose 2");
      events_.push_back({now, {InputEvent::Kind::Choose, PlayKey::None, {}, static_cast<int>(a)},
                         true, lineNo});
    } else {
      return fail("unknown input '" + std::string(verb) +
                  "' (wait, key, hold, type, choose, press, release, here, fight)");
    }
    // Stops after the last line, so a newline at the end of the text does not add a blank one.
    if (text.empty()) break;
  }
  // Includes trailing waits, which have no event of their own but still lengthen the play.
  end_ = now;
  return true;
}

// Events are searched first, then waits, both in file order. With a last wait ending at step 50,
// step 30 gives that wait's line and step 50 gives 0.
int InputScript::LineAfter(int64_t step) const {
  for (const Timed& t : events_)
    if (t.Step > step) return t.Line;
  for (const Wait& w : waits_)
    if (w.End > step) return w.Line;
  return 0;
}
