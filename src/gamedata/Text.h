// Text and number helpers shared by the whole core: Windows-1252 case rules, trimming, rounding.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Lower-cases one byte as Windows-1252 does: A-Z and the accented capitals.
char LowerCp1252(char c);
std::string LowerCase(std::string_view s);
std::string UpperCase(std::string_view s);
// Upper-cases one byte as Windows-1252 does.
char UpperCp1252(char c);
// The same, ASCII without the call: for the loops that upper-case every word a script names.
inline char UpperByte(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  return static_cast<unsigned char>(c) >= 0x80 ? UpperCp1252(c) : c;
}
// Case-insensitive equality and ordering under the same rules.
bool EqualsNoCase(std::string_view a, std::string_view b);
int CompareNoCase(std::string_view a, std::string_view b);
bool EndsWithNoCase(std::string_view s, std::string_view suffix);

// Removes leading and trailing spaces (only the space character; tabs stay).
std::string TrimSpaces(std::string_view s);
// The same as a view into s.
inline std::string_view TrimmedSpaces(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

// Round to the nearest whole number, halves to the even neighbour (CInt/CLng).
double RoundHalfEven(double v);
// Largest whole number not above v (Int).
double IntFloor(double v);

// The leading numeric part of a text: optional spaces, sign, digits, one decimal point,
// an exponent. Text without a leading number gives 0.
double LeadingNumber(std::string_view s);

// Rounded (half to even) and clamped into the range of the target type.
int16_t ToInteger(double v);
int32_t ToLong(double v);
uint8_t ToByte(double v);
// Clamping of whole numbers into 16-bit ranges.
int16_t ClampInt16(long long v);
uint16_t ClampUInt16(long long v);
