// The start of a play after "autoexec.skr", and its line in an input file.
#include "play/PlayStart.h"

#include <charconv>

#include "play/PlaySession.h"

namespace {

// Cuts only spaces and tabs. The result is a view into the caller's text, so that text must
// outlive it.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A name in double quotes at the start of s (asset names never hold one); s moves past it.
bool Quoted(std::string_view& s, std::string& out) {
  s = Trimmed(s);
  if (s.empty() || s.front() != '"') return false;
  const size_t end = s.find('"', 1);
  if (end == std::string_view::npos) return false;
  // With "a" 3 in s, end is 2: the name is the one character between the quotes and s keeps " 3".
  // An empty pair of quotes gives an empty name and still succeeds.
  out.assign(s.substr(1, end - 1));
  s.remove_prefix(end + 1);
  return true;
}

// Reads the next word as a decimal number from min to max. s moves past the word only on success,
// but v may already be overwritten when the range check refuses it.
bool Whole(std::string_view& s, int min, int max, int& v) {
  s = Trimmed(s);
  size_t n = 0;
  while (n < s.size() && s[n] != ' ' && s[n] != '\t') ++n;
  const std::string_view w = s.substr(0, n);
  const auto r = std::from_chars(w.data(), w.data() + w.size(), v);
  // from_chars stops at the first character that is no digit, so "12a" is caught by comparing
  // r.ptr with the word's end; a number too big for int sets r.ec.
  if (w.empty() || r.ec != std::errc() || r.ptr != w.data() + w.size() || v < min || v > max) return false;
  s.remove_prefix(n);
  return true;
}

}  // namespace

std::string PlayStart::InputLine() const {
  switch (What) {
    case Kind::Game: return {};
    case Kind::StartMenu: return "startmenu\n";
    case Kind::Here:
      return "here \"" + Map + "\" \"" + EventMap + "\" " + std::to_string(X) + " " + std::to_string(Y) + "\n";
    case Kind::Fight: {
      std::string line = "fight \"" + Map + "\"";
      for (int n : Enemies) line += " " + std::to_string(n);
      return line + "\n";
    }
  }
  return {};
}

// Starts from a fresh PlayStart, so nothing of an earlier line survives; after false the fields
// may be partly filled. Any verb but "startmenu" and "here" is read as a fight.
bool PlayStart::ParseInputLine(std::string_view verb, std::string_view rest, std::string& error) {
  *this = PlayStart{};
  if (verb == "startmenu") {
    What = Kind::StartMenu;
    if (!Trimmed(rest).empty()) {
      error = "startmenu takes nothing after it";
      return false;
    }
    return true;
  }
  if (verb == "here") {
    What = Kind::Here;
    // Each call takes its part off the front of rest, so the order of these tests is the order on
    // the line.
    if (!Quoted(rest, Map) || !Quoted(rest, EventMap) || !Whole(rest, 1, 32767, X) ||
        !Whole(rest, 1, 32767, Y) || !Trimmed(rest).empty()) {
      error = "here needs a map, an event map (\"\" for none) and a cell: here \"karten\\a.map\" \"karten\\a.evn\" 10 18";
      return false;
    }
    return true;
  }
  What = Kind::Fight;
  if (!Quoted(rest, Map)) {
    error = "fight needs a map and the enemies' numbers: fight \"karten\\a.map\" 3 4";
    return false;
  }
  while (!Trimmed(rest).empty()) {
    int n = 0;
    if (!Whole(rest, 1, 32767, n)) {
      error = "fight: an enemy is a character's number from 1 to 32767";
      return false;
    }
    Enemies.push_back(n);
  }
  return true;
}

PendingStart::Result PendingStart::Poll(PlaySession& session) {
  if (!pending_ || session.RunActive()) return Result::Nothing;
  // Cleared before the attempt, so a start that fails is reported once and not tried again at the
  // next poll.
  pending_ = false;
  if (start_.What == PlayStart::Kind::Here)
    return session.GoTo(start_.Map, start_.EventMap, start_.X, start_.Y) ? Result::Done : Result::Failed;
  return session.TestFight(start_.Map, start_.Enemies) ? Result::Done : Result::Failed;
}
