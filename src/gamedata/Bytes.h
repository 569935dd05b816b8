// Little-endian byte reading and writing for the file formats. Reading past the end yields
// zeros, as the formats expect of a short file.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : d_(data) {}
  bool AtEnd() const { return pos_ >= d_.size(); }
  // True once any read wanted bytes beyond the end.
  bool Overran() const { return overran_; }
  size_t Pos() const { return pos_; }
  size_t Remaining() const { return pos_ < d_.size() ? d_.size() - pos_ : 0; }
  uint8_t Byte() {
    if (pos_ < d_.size()) return static_cast<uint8_t>(d_[pos_++]);
    overran_ = true;
    ++pos_;
    return 0;
  }
  int16_t Int16() {
    uint16_t lo = Byte(), hi = Byte();
    return static_cast<int16_t>(lo | (hi << 8));
  }
  int32_t Int32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
    return static_cast<int32_t>(v);
  }
  float Single() {
    uint32_t v = static_cast<uint32_t>(Int32());
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  std::string Text(size_t n) {
    std::string s;
    if (pos_ < d_.size()) s.assign(d_.substr(pos_, n));
    if (s.size() < n) overran_ = true;
    pos_ += n;
    return s;
  }
  // One length byte and that many characters.
  std::string ShortText() { return Text(Byte()); }

 private:
  std::string_view d_;
  size_t pos_ = 0;
  bool overran_ = false;
};

class ByteWriter {
 public:
  void Byte(uint8_t v) { s_.push_back(static_cast<char>(v)); }
  void Int16(int16_t v) {
    Byte(static_cast<uint8_t>(v & 0xFF));
    Byte(static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF));
  }
  void Int32(int32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  }
  void Single(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    Int32(static_cast<int32_t>(v));
  }
  void Text(std::string_view t) { s_.append(t); }
  // One length byte and the characters; false (and nothing written) when longer than 255.
  bool ShortText(std::string_view t) {
    if (t.size() > 255) return false;
    Byte(static_cast<uint8_t>(t.size()));
    Text(t);
    return true;
  }
  const std::string& Data() const { return s_; }
  std::string& Data() { return s_; }

 private:
  std::string s_;
};
