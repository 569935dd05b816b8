// Windows-1252 <-> UTF-8.
#include "gamedata/Encoding.h"

#include <cstdint>

namespace {

// Code points of 0x80..0x9F.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are the longest form written, which covers code points up to 0xFFFF; the largest one
// kHigh holds is 0x2122. For example 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The cast matters where char is signed: there bytes from 0x80 up are negative and would pass as
// ASCII.
bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

// Outside 0x80..0x9F the byte's value is already its code point.
char32_t Cp1252ToCodePoint(unsigned char u) { return u >= 0x80 && u < 0xA0 ? kHigh[u - 0x80] : u; }

std::string Cp1252ToUtf8(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  std::string out;
  // Only a first guess: a byte from 0x80 up grows to two or three bytes, and the string expands if
  // needed.
  out.reserve(text.size() + text.size() / 2);
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x80) out.push_back(c);
    else AppendUtf8(out, Cp1252ToCodePoint(u));
  }
  return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view s) {
  if (IsAscii(s)) return std::string(s);
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t len;
    // The lead byte gives the length and the top bits of the code point; a stray continuation byte
    // matches no form and is refused.
    if (b < 0x80) { cp = b; len = 1; }
    else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; len = 2; }
    else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; len = 3; }
    else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; len = 4; }
    else return std::nullopt;
    // Must come before the loop below, which reads up to s[i + len - 1].
    if (i + len > s.size()) return std::nullopt;
    for (size_t k = 1; k < len; ++k) {
      unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms are not valid UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000))
      return std::nullopt;
    i += len;
    // 0x80..0x9F is left to the table, since those bytes mostly stand for other characters. E2 82
    // AC gathers to 0x20AC, found at k = 0, and so becomes byte 0x80.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    bool found = false;
    for (int k = 0; k < 32; ++k)
      if (kHigh[k] == cp) {
        out.push_back(static_cast<char>(0x80 + k));
        found = true;
        break;
      }
    if (!found) return std::nullopt;
  }
  return out;
}

// Plain ASCII passes unchanged, and a name that fails to convert keeps its bytes, so a lone E9
// stays E9.
std::string FsNameToText(std::string_view fsName) {
  if (auto t = Utf8ToCp1252(fsName)) return *t;
  return std::string(fsName);
}

// Converts without checking whether the text is UTF-8 already, so pass only Windows-1252 text;
// UTF-8 input would be encoded twice.
std::string TextToFsName(std::string_view text) { return Cp1252ToUtf8(text); }
