// Writing and reading the game pack.
#include "gamedata/GamePack.h"

namespace {

// Turns a game's files into one string and back. The writer appends numbers and length-prefixed
// texts, then closes with a check sum; the reader tests the magic and the sum first and then takes
// the same fields in the same order through a Reader, whose view shrinks as it goes. Names are
// checked on reading, before an entry joins the result.
constexpr std::string_view kMagic = "ZVPACK1\n";

uint64_t Fnv1a(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Lowest byte first whatever the machine's order: 258 becomes 02 01 and six zero bytes.
void PutNumber(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, std::string_view text) {
  PutNumber(out, text.size());
  out += text;
}

struct Reader {
  std::string_view rest;
  bool Number(uint64_t& v) {
    if (rest.size() < 8) return false;
    v = 0;
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // higher bytes.
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(rest[i])) << (8 * i);
    rest.remove_prefix(8);
    return true;
  }
  bool Text(std::string& out) {
    uint64_t n = 0;
    // The length is compared with what is left after its own eight bytes, so a false one fails
    // before anything is allocated.
    if (!Number(n) || n > rest.size()) return false;
    out.assign(rest.substr(0, n));
    rest.remove_prefix(n);
    return true;
  }
};

}  // namespace

bool PackNameIsSafe(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  size_t start = 0;
  for (;;) {
    const size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
    // An empty part covers a doubled slash and a trailing one: "maps/" yields "maps" and then "".
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string WriteGamePack(const GamePack& pack) {
  std::string out(kMagic);
  PutText(out, pack.GameName);
  PutNumber(out, pack.Files.size());
  for (const PackEntry& e : pack.Files) {
    PutText(out, e.Name);
    PutText(out, e.Bytes);
  }
  // The sum is computed before PutNumber appends, so it covers the magic and all fields but not
  // itself.
  PutNumber(out, Fnv1a(out));
  return out;
}

bool ReadGamePack(std::string_view bytes, GamePack& out, std::string& error) {
  out = {};
  if (bytes.substr(0, kMagic.size()) != kMagic) {
    error = "no game pack";
    return false;
  }
  // Without this the subtraction below could cut into the magic or wrap around.
  if (bytes.size() < kMagic.size() + 8) {
    error = "the pack is cut short";
    return false;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - 8);
  Reader sum{bytes.substr(bytes.size() - 8)};
  uint64_t stored = 0;
  sum.Number(stored);
  if (stored != Fnv1a(body)) {
    error = "the pack is damaged (its check sum does not match)";
    return false;
  }
  GamePack p;
  Reader r{body.substr(kMagic.size())};
  uint64_t count = 0;
  if (!r.Text(p.GameName) || !r.Number(count)) {
    error = "the pack is cut short";
    return false;
  }
  // The count reserves nothing; one that is too high ends at the first text that cannot be read.
  for (uint64_t i = 0; i < count; ++i) {
    PackEntry e;
    if (!r.Text(e.Name) || !r.Text(e.Bytes)) {
      error = "the pack is cut short";
      return false;
    }
    if (!PackNameIsSafe(e.Name)) {
      error = "the pack names a file outside the game: " + e.Name;
      return false;
    }
    p.Files.push_back(std::move(e));
  }
  if (!r.rest.empty()) {
    error = "the pack has bytes after its last file";
    return false;
  }
  out = std::move(p);
  return true;
}
