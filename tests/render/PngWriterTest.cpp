// The PNG writer: bands compressed apart and joined into one valid picture.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <string>
#include <vector>

#include "gamedata/SafeFile.h"
#include "render/PngWriter.h"
#include "support/TempDir.h"

namespace {

uint32_t BigEndian(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

// The picture's chunks read back by hand, each chunk's CRC checked: the IHDR and the joined
// IDAT data. A failed expectation is reported; the returned data is then incomplete.
struct Chunks {
  std::string ihdr, idat;
  std::vector<std::string> types;
};

Chunks ReadChunks(const std::string& file) {
  Chunks c;
  EXPECT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t n = BigEndian(file, at);
    if (at + 12 + n > file.size()) {
      ADD_FAILURE() << "a chunk runs past the end";
      break;
    }
    const std::string type = file.substr(at + 4, 4);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(file.data() + at + 4), n + 4);
    EXPECT_EQ(BigEndian(file, at + 8 + n), crc) << type << " at " << at;
    if (type == "IHDR") c.ihdr = file.substr(at + 8, n);
    if (type == "IDAT") c.idat += file.substr(at + 8, n);
    if (c.types.empty() || c.types.back() != type) c.types.push_back(type);
    at += 12 + n;
  }
  return c;
}

// Inflates a whole zlib stream; zlib itself checks the Adler-32 at its end.
bool Inflate(const std::string& in, std::string& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  char buf[65536];
  int r;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    r = inflate(&z, Z_NO_FLUSH);
    out.append(buf, sizeof buf - z.avail_out);
  } while (r == Z_OK);
  const bool whole = r == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  return whole;
}

QRgb Pixel(int x, int y) { return 0xFF000000u | static_cast<QRgb>((x * 7 + y * 13) & 0xFF) << 16 | static_cast<QRgb>((x ^ y) & 0xFF) << 8 | static_cast<QRgb>((y * 3) & 0xFF); }

// A band of white rows.
Surface Band(int width, int rows) {
  Surface s;
  s.background = 0xFFFFFF;
  s.Resize(width, rows);
  return s;
}

TEST(PngWriter, BandsCompressedApartMakeOneValidPicture) {
  struct Case {
    int width, height, bandRows, threads;
  } cases[] = {
      {1, 1, 1, 1},      // the smallest picture
      {5, 7, 3, 2},      // the last band shorter
      {300, 97, 10, 4},  // more bands than compressors
      {3, 40, 1, 8},     // one row a band, more compressors than bands wait at once
      {64, 64, 64, 0},   // one band, a compressor for each core
      {4096, 300, 300, 3},  // a band taller than the writer compresses in one piece
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in bands of " +
                 std::to_string(c.bandRows));
    TempDir dir;
    AtomicFile file;
    PngWriter png;
    ASSERT_TRUE(file.Open(dir.path() / "p.png"));
    ASSERT_TRUE(png.Begin(file, c.width, c.height, c.threads)) << png.Error();
    std::string filtered;  // what the IDAT data must inflate to: filter byte 0 and RGB
    for (int top = 0; top < c.height; top += c.bandRows) {
      // Bands a little taller than the rows they give, as the renderer's last band is.
      Surface band = Band(c.width, c.bandRows + 1);
      const int rows = std::min(c.bandRows, c.height - top);
      for (int y = 0; y < rows; ++y) {
        filtered += '\0';
        for (int x = 0; x < c.width; ++x) {
          band.SetPixel(x, y, Pixel(x, top + y));
          filtered += static_cast<char>(qRed(Pixel(x, top + y)));
          filtered += static_cast<char>(qGreen(Pixel(x, top + y)));
          filtered += static_cast<char>(qBlue(Pixel(x, top + y)));
        }
      }
      ASSERT_TRUE(png.WriteRows(band, rows)) << png.Error();
    }
    ASSERT_TRUE(png.End()) << png.Error();
    ASSERT_TRUE(file.Commit());

    const Chunks chunks = ReadChunks(dir.Read("p.png"));
    EXPECT_EQ(chunks.types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    ASSERT_EQ(chunks.ihdr.size(), 13u);
    EXPECT_EQ(BigEndian(chunks.ihdr, 0), static_cast<uint32_t>(c.width));
    EXPECT_EQ(BigEndian(chunks.ihdr, 4), static_cast<uint32_t>(c.height));
    EXPECT_EQ(chunks.ihdr.substr(8), std::string("\x08\x02\x00\x00\x00", 5));
    std::string inflated;
    ASSERT_TRUE(Inflate(chunks.idat, inflated)) << "one zlib stream with the right checksum";
    EXPECT_TRUE(inflated == filtered);

    QImage back(QString::fromStdString((dir.path() / "p.png").string()));
    ASSERT_EQ(back.size(), QSize(c.width, c.height));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32).pixel(c.width - 1, c.height - 1),
              Pixel(c.width - 1, c.height - 1));
  }
}

TEST(PngWriter, RefusesRowsThatDoNotFit) {
  TempDir dir;
  AtomicFile file;
  ASSERT_TRUE(file.Open(dir.path() / "p.png"));
  PngWriter png;
  const Surface band = Band(4, 2);
  EXPECT_FALSE(png.WriteRows(band, 1));
  EXPECT_EQ(png.Error(), "the PNG is not open");

  PngWriter wrong;
  ASSERT_TRUE(wrong.Begin(file, 4, 3, 2));
  EXPECT_FALSE(wrong.WriteRows(Band(5, 2), 2));
  EXPECT_EQ(wrong.Error(), "rows that do not fit the picture");

  AtomicFile other;
  ASSERT_TRUE(other.Open(dir.path() / "q.png"));
  PngWriter shortOne;
  ASSERT_TRUE(shortOne.Begin(other, 4, 3, 2));
  ASSERT_TRUE(shortOne.WriteRows(band, 2));
  EXPECT_FALSE(shortOne.WriteRows(band, 2)) << "only one row is left";
  EXPECT_FALSE(shortOne.End());
  EXPECT_EQ(shortOne.Error(), "rows that do not fit the picture");
  PngWriter missing;
  AtomicFile third;
  ASSERT_TRUE(third.Open(dir.path() / "r.png"));
  ASSERT_TRUE(missing.Begin(third, 4, 3, 2));
  ASSERT_TRUE(missing.WriteRows(band, 2));
  EXPECT_FALSE(missing.End());
  EXPECT_EQ(missing.Error(), "the picture has rows missing");
}

}  // namespace
