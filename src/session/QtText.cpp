// Windows-1252 conversions for widgets.
#include "session/QtText.h"

namespace {

// 0x80..0x9F of Windows-1252; the undefined positions keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString ToQString(std::string_view bytes) {
  QString r;
  r.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) {
    // Where char is signed, byte 0x80 would be negative and miss the range test below, hence the
    // cast.
    auto b = static_cast<unsigned char>(c);
    // Byte 0x80 takes kHigh[0], U+20AC; byte 0xE4 lies past the table and stays U+00E4.
    r.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b)));
  }
  return r;
}

std::string ToBytes(const QString& text) {
  std::string r;
  r.reserve(static_cast<size_t>(text.size()));
  for (QChar ch : text) {
    char16_t u = ch.unicode();
    // Here code and byte are equal. U+0080 to U+009F go to the search instead: U+0081 is found
    // there, U+0080 is not.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      r.push_back(static_cast<char>(u));
      continue;
    }
    char out = '?';
    for (int i = 0; i < 32; ++i)
      if (kHigh[i] == u) {
        // U+2026 stands at index 5, which gives byte 0x85.
        out = static_cast<char>(0x80 + i);
        break;
      }
    r.push_back(out);
  }
  return r;
}
