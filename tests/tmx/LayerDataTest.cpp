// Layer data in each of Tiled's encodings, both ways, and the damage each reading refuses.
#include <gtest/gtest.h>

#include <QByteArray>

#include "tmx/LayerData.h"

namespace {

std::vector<uint32_t> Plain(const GidList& gids) { return {gids.begin(), gids.end()}; }

const LayerEncoding kAll[] = {LayerEncoding::Csv, LayerEncoding::Base64, LayerEncoding::Zlib,
                              LayerEncoding::Gzip, LayerEncoding::Zstd};

TEST(LayerData, EveryEncodingReadsBackWhatItWrote) {
  // Large values need all four bytes of a gid in the right order.
  const std::vector<uint32_t> gids = {1, 2, 255, 256, 65536, 0x0FFFFFFF, 0, 7, 70000, 3, 1, 9};
  for (LayerEncoding e : kAll) {
    SCOPED_TRACE(EncodingAttribute(e) + std::string(" ") + CompressionAttribute(e));
    const std::string text = EncodeLayerData(gids, 4, e);
    GidList back;
    std::string error;
    ASSERT_TRUE(DecodeLayerData(text, EncodingAttribute(e), CompressionAttribute(e), gids.size(), back, error)) << error;
    EXPECT_EQ(Plain(back), gids);
  }
}

TEST(LayerData, ALayerOfManyCompressedPiecesReadsBackWhatItWrote) {
  // A 1000 x 700 layer is several megabytes of gids: compressed in pieces, read as one stream;
  // its plain base64 text and its CSV are read in runs.
  std::vector<uint32_t> gids(700000);
  for (size_t i = 0; i < gids.size(); ++i) gids[i] = static_cast<uint32_t>(1 + (i * 7919) % 5000 + (i / 250000) * 70000);
  for (LayerEncoding e : kAll) {
    SCOPED_TRACE(EncodingAttribute(e) + std::string(" ") + CompressionAttribute(e));
    const std::string text = EncodeLayerData(gids, 1000, e);
    GidList back;
    std::string error;
    ASSERT_TRUE(DecodeLayerData(text, EncodingAttribute(e), CompressionAttribute(e), gids.size(), back, error)) << error;
    EXPECT_EQ(Plain(back), gids);
  }
}

TEST(LayerData, DamageInALargeBase64TextIsFoundWhereverItIs) {
  // Megabytes of text are decoded in runs: damage in any run, and padding or a space that would
  // shift the runs, is judged as in the text as a whole.
  std::vector<uint32_t> gids(700000, 3);
  const std::string good = EncodeLayerData(gids, 1000, LayerEncoding::Base64);
  struct Case {
    const char* label;
    size_t at;  // where in the text's base64 characters
    std::string put;
  };
  const size_t start = good.find_first_not_of("\n "), length = good.find_last_not_of("\n ") + 1 - start;
  const Case cases[] = {{"bad character late", length - 40, "*"},
                        {"bad character early", 8, "*"},
                        {"padding inside", length / 2 / 4 * 4, "AA=="},
                        {"space inside", length / 3 / 4 * 4 + 1, " "},
                        {"line break inside", length / 3 / 4 * 4, "\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = good;
    text.insert(start + c.at, c.put);
    const std::string b64 = text.substr(start, text.find_last_not_of("\n ") + 1 - start);
    const auto whole = QByteArray::fromBase64Encoding(QByteArray::fromStdString(b64), QByteArray::AbortOnBase64DecodingErrors);
    GidList back;
    std::string error;
    const bool read = DecodeLayerData(text, "base64", "", gids.size(), back, error);
    if (!whole) {
      EXPECT_FALSE(read);
      EXPECT_EQ(error, "die base64-Daten sind fehlerhaft");
    } else {
      // What the whole text decodes to, no more and no less.
      EXPECT_EQ(read, static_cast<size_t>(whole.decoded.size()) == gids.size() * 4) << error;
    }
  }
}

TEST(LayerData, ALargeCsvLayerReportsTheFaultThatComesFirst) {
  // Megabytes of CSV are read in runs: the first fault in the text is the one reported, and
  // cells too many only where the values before a fault are already too many.
  const std::vector<uint32_t> gids(700000, 1234);
  const std::string good = EncodeLayerData(gids, 1000, LayerEncoding::Csv);
  // The text with s put in place of the comma found after fraction f of it.
  const auto put = [&](std::string text, double f, const std::string& s) {
    const size_t comma = text.find(',', static_cast<size_t>(static_cast<double>(text.size()) * f));
    return text.replace(comma, 1, s);
  };
  struct Case {
    const char* label;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"not a number late", put(good, 0.95, ",x,"), "ein Eintrag ist keine Zahl"},
      {"too large early", put(good, 0.05, ",99999999999,"), "eine Kachelnummer ist zu groß"},
      {"empty entry inside", put(good, 0.5, ",,"), "ein Eintrag ist keine Zahl"},
      {"extra cells before a later fault", put(put(good, 0.9, ",x,"), 0.1, ",1,1,"), "ein Eintrag ist keine Zahl"},
      {"extra cells at the end", good.substr(0, good.size() - 1) + ",7,x\n", "mehr Zellen als die Ebene hat"},
      {"a space for a comma", put(good, 0.5, " "), "ein Eintrag ist keine Zahl"},
      {"fewer cells", good.substr(0, good.rfind(',')), "weniger Zellen als die Ebene hat"},
      {"trailing comma", good.substr(0, good.size() - 1) + ",\n", nullptr},
  };
  // Read as the reader's own buffer too, given back as it goes: the runs read before a fault
  // have no text left when the fault sends the reading back over every run.
  for (const Case& c : cases)
    for (const bool spend : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (spend ? ", text given back" : ""));
      std::string text = c.text;
      GidList back;
      std::string error;
      const bool read = DecodeLayerData(text, "csv", "", gids.size(), back, error, spend);
      if (!c.message) {
        EXPECT_TRUE(read) << error;
        EXPECT_EQ(Plain(back), gids);
        EXPECT_EQ(text[text.size() / 2] == '\0', spend);
      } else {
        EXPECT_FALSE(read);
        EXPECT_EQ(error, c.message);
      }
    }
}

TEST(LayerData, CsvHasOneRowPerLine) {
  EXPECT_EQ(EncodeLayerData({1, 2, 3, 4, 5, 6}, 3, LayerEncoding::Csv), "\n1,2,3,\n4,5,6\n");
  struct Case {
    std::vector<uint32_t> gids;
    int width;
    const char* text;
  };
  const Case cases[] = {
      {{7}, 1, "\n7\n"},
      {{1, 22, 333}, 1, "\n1,\n22,\n333\n"},
      {{4294967295u, 0, 10, 99999}, 2, "\n4294967295,0,\n10,99999\n"},
      {{5, 6, 7, 8}, 4, "\n5,6,7,8\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeLayerData(c.gids, c.width, LayerEncoding::Csv), c.text) << c.text;
}

// Other writers space and break their CSV freely; only commas separate the values.
TEST(LayerData, ALargeCsvLayerHasOneRowPerLine) {
  // Written in runs of rows: joined, they are the rows in order, one per line, with a comma
  // after every value but the very last.
  for (const int width : {1000, 999, 1}) {
    SCOPED_TRACE(width);
    std::vector<uint32_t> gids(700001);
    for (size_t i = 0; i < gids.size(); ++i) gids[i] = static_cast<uint32_t>((i * 7919) % 20011);
    std::string want = "\n";
    for (size_t i = 0; i < gids.size(); ++i) {
      want += std::to_string(gids[i]);
      if (i + 1 == gids.size()) want += "\n";
      else if ((i + 1) % static_cast<size_t>(width) == 0) want += ",\n";
      else want += ",";
    }
    EXPECT_TRUE(EncodeLayerData(gids, width, LayerEncoding::Csv) == want);
  }
}

TEST(LayerData, CsvReadsAroundSpacesAndLineBreaks) {
  struct Case {
    const char* text;
    std::vector<uint32_t> gids;
  };
  const Case cases[] = {
      {"1,2,3,4", {1, 2, 3, 4}},
      {"\r\n 1, 2,\r\n\t3 ,4,\n", {1, 2, 3, 4}},
      {"007,0,4294967295,10", {7, 0, 4294967295u, 10}},
  };
  for (const Case& c : cases) {
    GidList gids;
    std::string error;
    EXPECT_TRUE(DecodeLayerData(c.text, "csv", "", 4, gids, error)) << c.text << ": " << error;
    EXPECT_EQ(Plain(gids), c.gids) << c.text;
  }
}

TEST(LayerData, Base64IsLittleEndianGids) {
  EXPECT_EQ(EncodeLayerData({1, 0x01020304}, 2, LayerEncoding::Base64),
            "\n   " + QByteArray("\x01\0\0\0\x04\x03\x02\x01", 8).toBase64().toStdString() + "\n");
}

TEST(LayerData, DamagedDataIsRefused) {
  const std::string zlib = EncodeLayerData({1, 2, 3, 4}, 2, LayerEncoding::Zlib);
  const std::string zstd = EncodeLayerData({1, 2, 3, 4}, 2, LayerEncoding::Zstd);
  // A compressed stream cut short: its last base64 group dropped.
  auto cut = [](std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s.substr(0, s.size() - 4);
  };
  struct Case {
    const char* label;
    std::string text, encoding, compression;
    size_t count;
    const char* message;
  };
  const Case cases[] = {
      {"csv too short", "1,2,3", "csv", "", 4, "weniger Zellen"},
      {"csv too long", "1,2,3,4,5", "csv", "", 4, "mehr Zellen"},
      {"csv word", "1,2,x,4", "csv", "", 4, "keine Zahl"},
      {"csv empty value", "1,,3,4", "csv", "", 4, "keine Zahl"},
      {"csv two values without comma", "1,2 3,4", "csv", "", 4, "keine Zahl"},
      {"csv many digits", "1,00000000000000000000042949672960,3,4", "csv", "", 4, "zu groß"},
      {"csv negative", "1,-2,3,4", "csv", "", 4, "keine Zahl"},
      {"csv beyond 32 bits", "1,4294967296,3,4", "csv", "", 4, "zu groß"},
      {"csv compressed", "1,2,3,4", "csv", "zlib", 4, "nicht komprimiert"},
      {"base64 bad character", "AQAA!AAA", "base64", "", 2, "base64-Daten sind fehlerhaft"},
      {"base64 short", QByteArray(15, '\1').toBase64().toStdString(), "base64", "", 4, "weniger Zellen"},
      {"base64 long", QByteArray(17, '\1').toBase64().toStdString(), "base64", "", 4, "mehr Zellen"},
      {"zlib cut", cut(zlib), "base64", "zlib", 4, "zlib-Daten lassen sich nicht entpacken"},
      {"zlib as gzip", zlib, "base64", "gzip", 4, "gzip-Daten lassen sich nicht entpacken"},
      {"zlib for fewer cells", zlib, "base64", "zlib", 3, "Zellen"},
      {"zstd cut", cut(zstd), "base64", "zstd", 4, "zstd-Daten lassen sich nicht entpacken"},
      {"zstd for more cells", zstd, "base64", "zstd", 5, "weniger Zellen"},
      {"unknown encoding", "1", "hex", "", 1, "unbekannte Kodierung"},
  };
  for (const Case& c : cases) {
    GidList gids;
    std::string error;
    EXPECT_FALSE(DecodeLayerData(c.text, c.encoding, c.compression, c.count, gids, error)) << c.label;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.label << ": " << error;
  }
}

TEST(LayerData, ASmallStreamClaimingAHugeLayerStopsAtTheLayersSize) {
  // 64 MiB of zeros packs into a few hundred kilobytes; the layer wants 16 bytes.
  const std::vector<uint32_t> zeros(16u << 20, 0);
  const std::string text = EncodeLayerData(zeros, 4096, LayerEncoding::Zlib);
  ASSERT_LT(text.size(), 1000000u);
  GidList gids;
  std::string error;
  EXPECT_FALSE(DecodeLayerData(text, "base64", "zlib", 4, gids, error));
  EXPECT_LT(gids.capacity(), 1000u);
}

}  // namespace
