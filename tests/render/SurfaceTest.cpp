// Drawing surfaces: the raster operations' per-pixel results, clipping, scaling and loading.
#include <gtest/gtest.h>

#include <QImage>

#include "qtsurface/SurfaceImage.h"
#include "render/Surface.h"
#include "support/TempDir.h"

namespace {

// Draws on tiny surfaces of one colour and reads single pixels back as 0xRRGGBB. The raster
// operations run as a table of colours through both BitBlt and StretchBlt, and the tests after
// them cover what callers build on these: masked sprites, highlights that undo themselves, copies
// within one surface, clipping and scaling. The rest checks how a surface resizes and clears, and
// how picture files are loaded, including names in other encodings and files that cannot be read.
Surface Filled(int w, int h, Colour c) { return SolidSurface(w, h, c); }

// One row of the table: the colours before the call and the destination afterwards. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct RopCase {
  const char* name;
  Rop rop;
  Colour dst, src, expected;
};

// Carries the row to the tests. Both TEST_P bodies run for each of the seven rows, which makes 14
// tests.
class RasterOps : public ::testing::TestWithParam<RopCase> {};

TEST_P(RasterOps, BitBltGivesThePerPixelResult) {
  const RopCase& c = GetParam();
  Surface dst = Filled(3, 3, c.dst);
  Surface src = Filled(2, 2, c.src);
  BitBlt(dst, 1, 1, 2, 2, src, 0, 0, c.rop);
  EXPECT_EQ(dst.Pixel(1, 1), c.expected);
  EXPECT_EQ(dst.Pixel(2, 2), c.expected);
  EXPECT_EQ(dst.Pixel(0, 0), c.dst) << "outside the rectangle nothing changes";
  EXPECT_EQ(SurfaceImage(dst).pixel(1, 1) >> 24, 0xFFu) << "pixels stay opaque";
}

TEST_P(RasterOps, StretchBltGivesThePerPixelResult) {
  const RopCase& c = GetParam();
  Surface dst = Filled(6, 6, c.dst);
  Surface src = Filled(1, 1, c.src);
  // A single source pixel is spread over 4 x 4, so (3, 3) is the last pixel drawn and (4, 4) the
  // first left alone.
  StretchBlt(dst, 0, 0, 4, 4, src, 0, 0, 1, 1, c.rop);
  EXPECT_EQ(dst.Pixel(0, 0), c.expected);
  EXPECT_EQ(dst.Pixel(3, 3), c.expected);
  EXPECT_EQ(dst.Pixel(4, 4), c.dst);
}

// AND with white and XOR with black keep the destination, and AND with black clears it; masked
// sprites rest on these three rows. For the mixed colours AND gives 0x000050 and XOR gives
// 0xB7F7A6, while NOTSRCCOPY ignores the destination and inverts the source.
INSTANTIATE_TEST_SUITE_P(
    Surface, RasterOps,
    ::testing::Values(RopCase{"SrcCopy", SRCCOPY, 0x123456, 0xA5C3F0, 0xA5C3F0},
                      RopCase{"SrcAnd", SRCAND, 0x123456, 0xA5C3F0, 0x123456 & 0xA5C3F0},
                      RopCase{"SrcAndWhiteKeeps", SRCAND, 0x123456, 0xFFFFFF, 0x123456},
                      RopCase{"SrcAndBlackClears", SRCAND, 0x123456, 0x000000, 0x000000},
                      RopCase{"SrcInvert", SRCINVERT, 0x123456, 0xA5C3F0, 0x123456 ^ 0xA5C3F0},
                      RopCase{"SrcInvertBlackKeeps", SRCINVERT, 0x123456, 0x000000, 0x123456},
                      RopCase{"NotSrcCopy", NOTSRCCOPY, 0x123456, 0xA5C3F0, 0x5A3C0F}),
    [](const auto& info) { return std::string(info.param.name); });

// The numbers are those of the Windows GDI, so the constants must keep these values and not just
// differ from one another.
TEST(Surface, RopCodesAreThePlatformCodes) {
  EXPECT_EQ(static_cast<uint32_t>(SRCCOPY), 0x00CC0020u);
  EXPECT_EQ(static_cast<uint32_t>(SRCAND), 0x008800C6u);
  EXPECT_EQ(static_cast<uint32_t>(SRCINVERT), 0x00660046u);
  EXPECT_EQ(static_cast<uint32_t>(NOTSRCCOPY), 0x00330008u);
}

TEST(Surface, TransparentSpriteShowsBackgroundWhereMaskIsWhite) {
  // Picture at x 0..1, mask at x 2..3: left pixel opaque red, right pixel transparent.
  Surface sprite = Filled(4, 1, 0);
  sprite.SetPixel(0, 0, 0xFF0000);  // picture: red
  sprite.SetPixel(1, 0, 0x000000);  // picture: black where transparent
  sprite.SetPixel(2, 0, 0x000000);  // mask: black = opaque
  sprite.SetPixel(3, 0, 0xFFFFFF);  // mask: white = transparent
  Surface dst = Filled(2, 1, 0x336699);
  // The mask goes first. Left: 0x336699 & 0 is 0, then ^ 0xFF0000 gives red. Right: & 0xFFFFFF and
  // ^ 0 both keep 0x336699. The other way round the left pixel would end black, since the AND
  // would wipe out the picture.
  BitBlt(dst, 0, 0, 2, 1, sprite, 2, 0, SRCAND);
  BitBlt(dst, 0, 0, 2, 1, sprite, 0, 0, SRCINVERT);
  EXPECT_EQ(dst.Pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(dst.Pixel(1, 0), 0x336699u);
}

TEST(Surface, ColourHighlightTwiceRestoresThePixels) {
  Surface dst = Filled(4, 4, 0x204060);
  XorHighlight(dst, 1, 1, 2, 2, WindowCornerPixel());
  EXPECT_EQ(dst.Pixel(1, 1), 0x204060u ^ kWindowCornerColour);
  EXPECT_EQ(dst.Pixel(0, 0), 0x204060u);
  XorHighlight(dst, 1, 1, 2, 2, WindowCornerPixel());
  EXPECT_EQ(dst.Pixel(1, 1), 0x204060u);
  XorHighlight(dst, 0, 0, 1, 1, RedHighlight());
  EXPECT_EQ(dst.Pixel(0, 0), 0x204060u ^ 0xFF0000u);
  EXPECT_EQ(RedHighlight().Width(), 5);
  EXPECT_EQ(RedHighlight().Pixel(4, 4), 0xFF0000u);
}

TEST(Surface, InvertedFrameFromTheSurfaceOntoItself) {
  Surface s = Filled(4, 1, 0);
  // Four different values, 0x00 to 0x30, so that each result tells which source pixel it came
  // from.
  for (int x = 0; x < 4; ++x) s.SetPixel(x, 0, static_cast<Colour>(x * 0x10));
  // Overlapping source and destination: the source is read as it was before the copy.
  BitBlt(s, 1, 0, 3, 1, s, 0, 0, NOTSRCCOPY);
  // Read after being overwritten, the source would give pixel 2 the inverse of the new pixel 1,
  // which is 0x000000, and not 0xFFFFEF.
  EXPECT_EQ(s.Pixel(0, 0), 0x00u);
  EXPECT_EQ(s.Pixel(1, 0), 0xFFFFFFu);
  EXPECT_EQ(s.Pixel(2, 0), 0xFFFFFFu ^ 0x10u);
  EXPECT_EQ(s.Pixel(3, 0), 0xFFFFFFu ^ 0x20u);
}

TEST(Surface, CopiesAreClippedToBothImages) {
  Surface src = Filled(2, 2, 0xABCDEF);
  Surface dst = Filled(3, 3, 0x111111);
  // Source rectangle partly outside src: those destination pixels stay as they are.
  BitBlt(dst, 0, 0, 3, 3, src, 1, 1, SRCCOPY);
  // From (1, 1) the 2 x 2 source has one pixel left, and it lands on (0, 0).
  EXPECT_EQ(dst.Pixel(0, 0), 0xABCDEFu);
  EXPECT_EQ(dst.Pixel(1, 0), 0x111111u);
  EXPECT_EQ(dst.Pixel(0, 1), 0x111111u);
  // Destination partly outside dst, including negative positions.
  BitBlt(dst, -1, -1, 2, 2, src, 0, 0, SRCINVERT);
  // Just the source pixel (1, 1) falls inside, onto a pixel that already has its colour; XOR with
  // itself gives 0.
  EXPECT_EQ(dst.Pixel(0, 0), 0u);
  BitBlt(dst, 2, 2, 5, 5, src, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.Pixel(2, 2), 0xABCDEFu);
  // Empty surfaces and empty rectangles draw nothing.
  Surface empty;
  BitBlt(dst, 0, 0, 3, 3, empty, 0, 0, SRCCOPY);
  BitBlt(empty, 0, 0, 3, 3, src, 0, 0, SRCCOPY);
  StretchBlt(dst, 0, 0, 0, 3, src, 0, 0, 1, 1, SRCCOPY);
  EXPECT_EQ(dst.Pixel(1, 1), 0x111111u);
}

TEST(Surface, StretchBltScalesByNearestPixel) {
  Surface src = Filled(2, 2, 0);
  src.SetPixel(0, 0, 0x0000FF);
  src.SetPixel(1, 0, 0x00FF00);
  src.SetPixel(0, 1, 0xFF0000);
  src.SetPixel(1, 1, 0xFFFFFF);
  Surface up = Filled(4, 4, 0x777777);
  StretchBlt(up, 0, 0, 4, 4, src, 0, 0, 2, 2, SRCCOPY);
  // Twice the size: columns 0..1 show source column 0 and columns 2..3 show column 1; rows go the
  // same way.
  EXPECT_EQ(up.Pixel(1, 1), 0x0000FFu);
  EXPECT_EQ(up.Pixel(2, 1), 0x00FF00u);
  EXPECT_EQ(up.Pixel(1, 2), 0xFF0000u);
  EXPECT_EQ(up.Pixel(3, 3), 0xFFFFFFu);
  // Shrinking 2 x 2 to 1 x 1 takes the pixel under the centre of the destination pixel.
  Surface down = Filled(1, 1, 0);
  StretchBlt(down, 0, 0, 1, 1, src, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(down.Pixel(0, 0), 0xFFFFFFu);
  // Scaled source partly outside the source image leaves those pixels alone.
  Surface part = Filled(4, 2, 0x777777);
  StretchBlt(part, 0, 0, 4, 2, src, 1, 0, 2, 1, SRCCOPY);
  // Source columns 1 and 2 are asked for, but 2 does not exist. Destination columns 0..1 show
  // column 1, and 2..3 keep their grey.
  EXPECT_EQ(part.Pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(part.Pixel(1, 1), 0x00FF00u);
  EXPECT_EQ(part.Pixel(2, 0), 0x777777u);
}

// Copies of one size one after another, as the map view makes them, from places inside the
// source, partly outside it and clipped by the destination: each destination pixel takes the
// source pixel under its centre, or stays where that lies outside the source.
TEST(Surface, StretchBltOfOneSizeFromManyPlaces) {
  Surface src = Filled(7, 5, 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) src.SetPixel(x, y, static_cast<Colour>(0x010000 * (x + 1) + 0x000100 * (y + 1)));
  struct Case {
    int x, y, sx, sy;
  } cases[] = {
      {1, 1, 0, 0},    // inside
      {1, 1, 3, 1},    // inside, elsewhere
      {1, 1, 5, 0},    // reaching past the right edge
      {1, 1, -2, -1},  // starting left of and above the source
      {-2, 0, 1, 0},   // clipped on the left by the destination
      {0, -3, 2, 1},   // clipped at the top
      {4, 4, 0, 0},    // clipped on the right and at the bottom
  };
  const int w = 5, h = 4, sw = 3, sh = 4;  // shrinks across, keeps the rows
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " from " + std::to_string(c.sx) + "," +
                 std::to_string(c.sy));
    Surface dst = Filled(7, 7, 0x777777);
    StretchBlt(dst, c.x, c.y, w, h, src, c.sx, c.sy, sw, sh, SRCCOPY);
    for (int py = 0; py < 7; ++py)
      for (int px = 0; px < 7; ++px) {
        const int i = px - c.x, j = py - c.y;
        Colour expected = 0x777777;
        if (i >= 0 && i < w && j >= 0 && j < h) {
          const int u = c.sx + (2 * i + 1) * sw / (2 * w), v = c.sy + (2 * j + 1) * sh / (2 * h);
          if (u >= 0 && u < 7 && v >= 0 && v < 5) expected = src.Pixel(u, v);
        }
        EXPECT_EQ(dst.Pixel(px, py), expected) << px << "," << py;
      }
  }
}

TEST(Surface, ResizeKeepsTheDrawingAndClearUsesTheBackground) {
  Surface s;
  s.background = 0x102030;
  s.Resize(2, 2);
  EXPECT_EQ(s.Pixel(1, 1), 0x102030u);
  s.SetPixel(1, 1, 0xFFFFFF);
  s.Resize(3, 3);
  EXPECT_EQ(s.Pixel(1, 1), 0xFFFFFFu);
  EXPECT_EQ(s.Pixel(2, 2), 0x102030u);
  s.Clear();
  EXPECT_EQ(s.Pixel(1, 1), 0x102030u);
  s.Resize(0, 5);
  EXPECT_TRUE(s.IsEmpty());
  int refreshed = 0;
  s.onRefresh = [&] { ++refreshed; };
  s.Refresh();
  EXPECT_EQ(refreshed, 1);
}

TEST(Surface, LoadsBmpAndJpegAtTheirSize) {
  TempDir dir;
  QImage img(5, 3, QImage::Format_RGB32);
  img.fill(QColor(0x00, 0x00, 0xFF));
  img.setPixel(4, 2, qRgb(0xFF, 0xFF, 0x00));
  const auto bmp = dir.path() / "tiles.bmp";
  // A JPEG under a misleading ending: the content decides the format.
  const auto jpg = dir.path() / "photo.bmp.jpg";
  ASSERT_TRUE(img.save(QString::fromStdString(bmp.string()), "BMP"));
  ASSERT_TRUE(img.save(QString::fromStdString(jpg.string()), "JPEG", 100));
  std::filesystem::rename(jpg, dir.path() / "photo.bmp");

  Surface s;
  ASSERT_TRUE(LoadPicture(s, bmp));
  EXPECT_EQ(s.Width(), 5);
  EXPECT_EQ(s.Height(), 3);
  EXPECT_EQ(s.Pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(s.Pixel(4, 2), 0xFFFF00u);
  EXPECT_EQ(SurfaceImage(s).format(), QImage::Format_RGB32);

  ASSERT_TRUE(LoadPicture(s, dir.path() / "photo.bmp"));
  EXPECT_EQ(s.Width(), 5);
  EXPECT_LT(qAbs(qBlue(SurfaceImage(s).pixel(0, 0)) - 0xFF), 8);
}

TEST(Surface, LoadsAPictureWhoseNameOnDiskIsNoUtf8) {
  // Game folders from Windows keep names in Windows-1252 bytes; the game finds them by name.
  TempDir dir;
  QImage img(2, 2, QImage::Format_RGB32);
  img.fill(QColor(0x12, 0x34, 0x56));
  // Saved under a plain name and renamed afterwards, since QString::fromStdString reads UTF-8 and
  // would not keep the single byte 0xE4.
  ASSERT_TRUE(img.save(QString::fromStdString((dir.path() / "plain.bmp").string()), "BMP"));
  const auto raw = dir.path() / "b\xE4ume.bmp";
  std::filesystem::rename(dir.path() / "plain.bmp", raw);
  Surface s;
  ASSERT_TRUE(LoadPicture(s, raw));
  EXPECT_EQ(s.Pixel(1, 1), 0x123456u);
  // 0xC4 and 0xE4 are the capital and small a-umlaut in Windows-1252, so ignoring case has to work
  // beyond ASCII.
  ASSERT_TRUE(LoadPictureAsset(s, dir.path(), "B\xC4UME.BMP"));
  EXPECT_EQ(s.Width(), 2);
}

// The surface is filled anew before each load, so that it is this load which empties it. An empty
// path means no picture and counts as success, unlike a missing or broken file.
TEST(Surface, LoadingNothingOrABadFileEmptiesTheSurface) {
  TempDir dir;
  dir.Write("broken.bmp", "BM not really a bitmap");
  Surface s = Filled(4, 4, 0xFFFFFF);
  EXPECT_FALSE(LoadPicture(s, dir.path() / "broken.bmp"));
  EXPECT_TRUE(s.IsEmpty());
  s = Filled(4, 4, 0xFFFFFF);
  EXPECT_FALSE(LoadPicture(s, dir.path() / "missing.bmp"));
  EXPECT_TRUE(s.IsEmpty());
  s = Filled(4, 4, 0xFFFFFF);
  EXPECT_TRUE(LoadPicture(s, std::filesystem::path()));
  EXPECT_TRUE(s.IsEmpty());
}

TEST(Surface, AlphaChannelIsDroppedNotBlended) {
  TempDir dir;
  QImage img(2, 1, QImage::Format_ARGB32);
  // Fully transparent but with a colour: blending would lose 0x804020, dropping the alpha keeps
  // it.
  img.setPixel(0, 0, qRgba(0x80, 0x40, 0x20, 0x00));
  img.setPixel(1, 0, qRgba(0x11, 0x22, 0x33, 0xFF));
  const auto png = dir.path() / "alpha.png";
  ASSERT_TRUE(img.save(QString::fromStdString(png.string()), "PNG"));
  Surface s;
  ASSERT_TRUE(LoadPicture(s, png));
  EXPECT_EQ(s.Pixel(0, 0), 0x804020u);
  EXPECT_EQ(s.Pixel(1, 0), 0x112233u);
}

}  // namespace
