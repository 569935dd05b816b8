// Encoding and decoding of TMX layer data: CSV, base64 and its zlib, gzip and zstd forms.
#include "tmx/LayerData.h"

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstring>
#include <thread>
#include <zlib.h>
#include <zstd.h>

#include "parallel/DeflatePieces.h"
#include "parallel/MakeInOrder.h"
#include "tmx/InflatePieces.h"
#include "tmx/MemoryRoom.h"
#include "parallel/RunInParallel.h"

namespace {

// Decompressed data grows chunk by chunk, never beyond what the layer needs plus one chunk, so
// that a small hostile stream cannot make us reserve the size a header claims.
constexpr size_t kChunk = 1 << 16;
// One zstd frame of a layer: several frames for each core for a layer of a few megabytes.
constexpr size_t kZstdJob = 1 << 18;
// Less base64 or CSV text than this is not worth a thread of its own.
constexpr size_t kBase64PerThread = 1 << 18;
constexpr size_t kCsvPerThread = 1 << 20;
// CSV text read while it is given back goes in runs of this much.
constexpr size_t kCsvSpentRun = 1 << 18;
// Fewer cells than this are written as CSV on one thread.
constexpr size_t kCsvCellsPerThread = 1 << 18;
// The cells of one band of a layer's text made while it is written: enough for a core's
// share of work, small enough that a round of bands on all cores stays a few megabytes.
constexpr size_t kBandCells = 1 << 15;

bool Inflate(const QByteArray& in, bool gzip, size_t expected, std::string& out) {
  z_stream z{};
  // 15 + 16: gzip header only; 15: zlib header only.
  if (inflateInit2(&z, gzip ? 15 + 16 : 15) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  // Deflate packs at most 1032 bytes into one: room for what the stream can hold, taken at
  // once instead of copied over and over as it grows (pages never written cost nothing).
  out.reserve(std::min(expected, static_cast<size_t>(in.size()) * 1032) + kChunk);
  int rc = Z_OK;
  while (rc == Z_OK) {
    if (out.size() > expected) break;
    const size_t old = out.size();
    out.resize(old + kChunk);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + old);
    z.avail_out = static_cast<uInt>(kChunk);
    rc = inflate(&z, Z_NO_FLUSH);
    out.resize(old + kChunk - z.avail_out);
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
  }
  inflateEnd(&z);
  return rc == Z_STREAM_END;
}

// Inflate's outcome (whether the stream ended, how much came out) with what comes out written
// straight to out, up to want bytes, and the rest only counted: a large layer is not unpacked
// into a buffer of its own beside its gids.
bool InflateInto(const QByteArray& in, bool gzip, unsigned char* out, size_t want, size_t& size) {
  z_stream z{};
  if (inflateInit2(&z, gzip ? 15 + 16 : 15) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  std::vector<unsigned char> scratch;
  size = 0;
  int rc = Z_OK;
  while (rc == Z_OK) {
    if (size > want) break;
    const bool direct = size + kChunk <= want;
    if (!direct) scratch.resize(kChunk);
    z.next_out = direct ? out + size : scratch.data();
    z.avail_out = static_cast<uInt>(kChunk);
    rc = inflate(&z, Z_NO_FLUSH);
    const size_t got = kChunk - z.avail_out;
    if (!direct && size < want) std::memcpy(out + size, scratch.data(), std::min(got, want - size));
    size += got;
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
  }
  inflateEnd(&z);
  return rc == Z_STREAM_END;
}

bool Unzstd(const QByteArray& in, size_t expected, std::string& out) {
  ZSTD_DStream* ds = ZSTD_createDStream();
  if (!ds) return false;
  ZSTD_inBuffer src{in.data(), static_cast<size_t>(in.size()), 0};
  bool ended = false, failed = false;
  while (!failed && out.size() <= expected) {
    const size_t old = out.size();
    out.resize(old + kChunk);
    ZSTD_outBuffer dst{out.data() + old, kChunk, 0};
    const size_t rc = ZSTD_decompressStream(ds, &dst, &src);
    out.resize(old + dst.pos);
    if (ZSTD_isError(rc)) failed = true;
    else if (rc == 0) {
      ended = true;
      if (src.pos == src.size) break;  // a further frame would follow otherwise
    } else if (src.pos == src.size && dst.pos < kChunk) {
      failed = !ended;
      break;
    }
  }
  ZSTD_freeDStream(ds);
  return ended && !failed;
}

// raw as zstd frames at level 1: one frame of kZstdJob bytes after the other, each with its
// size in its header, so that large data is compressed and decompressed on all cores, a frame
// per job. Empty when zstd fails.
std::string Zstd(std::string_view raw) {
  const size_t frames = std::max<size_t>(1, (raw.size() + kZstdJob - 1) / kZstdJob);
  std::vector<std::string> out(frames);
  std::vector<size_t> sizes(frames);
  std::atomic<size_t> next{0};
  const auto work = [&](size_t) {
    ZSTD_CCtx* c = ZSTD_createCCtx();
    for (size_t i; (i = next++) < frames;) {
      const size_t at = i * kZstdJob, n = std::min(kZstdJob, raw.size() - at);
      out[i].resize(ZSTD_compressBound(n));
      sizes[i] = c ? ZSTD_compressCCtx(c, out[i].data(), out[i].size(), raw.data() + at, n, 1) : static_cast<size_t>(-1);
    }
    ZSTD_freeCCtx(c);
  };
  RunInParallel(std::min(frames, Cores()), work);
  size_t total = 0;
  for (size_t i = 0; i < frames; ++i) {
    if (ZSTD_isError(sizes[i])) return {};
    total += sizes[i];
  }
  std::string packed;
  packed.reserve(total);
  for (size_t i = 0; i < frames; ++i) packed.append(out[i], 0, sizes[i]);
  return packed;
}

// Decompresses zstd data of several frames, each stating its size, on all cores into exactly
// size bytes at out. False when the data is not so (out may then be partly written): it is
// then decompressed as a whole, which finds any fault.
bool UnzstdFrames(std::string_view in, unsigned char* out, size_t size) {
  struct Frame {
    size_t at, packed, at_out, size;
  };
  std::vector<Frame> frames;
  size_t total = 0;
  for (size_t at = 0; at < in.size();) {
    const size_t packed = ZSTD_findFrameCompressedSize(in.data() + at, in.size() - at);
    if (ZSTD_isError(packed)) return false;
    const unsigned long long n = ZSTD_getFrameContentSize(in.data() + at, packed);
    if (n == ZSTD_CONTENTSIZE_UNKNOWN || n == ZSTD_CONTENTSIZE_ERROR || n > size - total) return false;
    frames.push_back({at, packed, total, static_cast<size_t>(n)});
    total += static_cast<size_t>(n);
    at += packed;
  }
  if (frames.size() < 2 || total != size) return false;
  const size_t threads = std::min(frames.size(), Cores());
  std::vector<char> sound(threads);
  std::atomic<size_t> next{0};
  RunInParallel(threads, [&](size_t t) {
    ZSTD_DCtx* d = ZSTD_createDCtx();
    bool ok = d != nullptr;
    for (size_t i; ok && (i = next++) < frames.size();) {
      const Frame& f = frames[i];
      ok = ZSTD_decompressDCtx(d, out + f.at_out, f.size, in.data() + f.at, f.packed) == f.size;
    }
    ZSTD_freeDCtx(d);
    sound[t] = ok;
  });
  return std::find(sound.begin(), sound.end(), 0) == sound.end();
}

// The decimal text of the numbers below 10000, the gids of nearly every map: copying them is
// far cheaper than converting millions of cells one by one.
struct SmallNumbers {
  static constexpr uint32_t kCount = 10000;
  char text[kCount][4];
  uint8_t length[kCount];
  SmallNumbers() {
    for (uint32_t v = 0; v < kCount; ++v) {
      char* end = std::to_chars(text[v], text[v] + 4, v).ptr;
      length[v] = static_cast<uint8_t>(end - text[v]);
      std::fill(end, text[v] + 4, '\0');
    }
  }
  static const SmallNumbers& Get() {
    static const SmallNumbers numbers;
    return numbers;
  }
};

size_t Digits(uint32_t v) {
  return v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : v < 10000 ? 4 : v < 100000 ? 5 : v < 1000000 ? 6 : v < 10000000 ? 7 : v < 100000000 ? 8 : v < 1000000000 ? 9 : 10;
}

// The CSV lines of count gids (whole rows of w, or the layer's rest) into out, each ended by a
// line break, each value followed by a comma but the layer's very last (when endsLayer). Maps
// have millions of cells: the text's length comes first, then each value is written through a
// pointer. out keeps its memory from one band to the next.
void CsvRowsInto(std::string& out, const uint32_t* gids, size_t count, size_t w, bool endsLayer) {
  size_t digits = 0;
  for (size_t i = 0; i < count; ++i) digits += Digits(gids[i]);
  // Three bytes of room past the end for the last small number's four-byte copy.
  out.resize(digits + count + (count + w - 1) / w + 3);
  char* p = out.data();
  const SmallNumbers& small = SmallNumbers::Get();
  for (size_t row = 0; row < count; row += w) {
    const size_t rowEnd = std::min(count, row + w);
    for (size_t i = row; i < rowEnd; ++i) {
      const uint32_t v = gids[i];
      if (v < SmallNumbers::kCount) {
        // Four bytes copied at once; the value's own length decides where the next begins.
        std::memcpy(p, small.text[v], 4);
        p += small.length[v];
      } else {
        p = std::to_chars(p, p + 10, v).ptr;
      }
      *p++ = ',';
    }
    if (rowEnd == count && endsLayer) p[-1] = '\n';  // the last value has no comma
    else *p++ = '\n';
  }
  out.resize(static_cast<size_t>(p - out.data()));
}

std::string CsvRows(std::span<const uint32_t> gids, size_t first, size_t last, size_t w) {
  std::string out;
  CsvRowsInto(out, gids.data() + first, last - first, w, last == gids.size());
  return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Large layers are decoded in runs on all cores. A run of whole groups of four characters
// decodes on its own; only the last may end in padding, and the runs hold no space (which
// would shift the groups), so the runs decode exactly as the whole would. Text that is not so
// plain is decoded in one go and judged as a whole.
std::optional<QByteArray> FromBase64(std::string_view text) {
  const auto whole = [](std::string_view t) -> std::optional<QByteArray> {
    auto r = QByteArray::fromBase64Encoding(QByteArray::fromRawData(t.data(), static_cast<qsizetype>(t.size())),
                                            QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return std::nullopt;
    return std::move(r.decoded);
  };
  const size_t threads = RunsFor(text.size(), kBase64PerThread);
  if (threads < 2) return whole(text);
  // Each run's bytes go straight to their place: three for every four characters before it.
  QByteArray out(static_cast<qsizetype>(text.size() / 4 * 3), Qt::Uninitialized);
  std::vector<char> plain(threads, 1);
  size_t lastSize = 0;
  const auto run = [&](size_t t) {
    const size_t begin = text.size() / 4 * t / threads * 4;
    const size_t end = t + 1 == threads ? text.size() : text.size() / 4 * (t + 1) / threads * 4;
    const std::string_view part = text.substr(begin, end - begin);
    const bool padded = part.find('=') != std::string_view::npos;
    plain[t] = (t + 1 == threads || !padded) &&
               std::none_of(part.begin(), part.end(), [](char c) { return IsSpace(c); });
    if (!plain[t]) return;
    const auto r = whole(part);
    plain[t] = r && static_cast<size_t>(r->size()) <= static_cast<size_t>(out.size()) - begin / 4 * 3 &&
               (t + 1 == threads || static_cast<size_t>(r->size()) == part.size() / 4 * 3);
    if (!plain[t]) return;
    std::memcpy(out.data() + begin / 4 * 3, r->constData(), static_cast<size_t>(r->size()));
    if (t + 1 == threads) lastSize = begin / 4 * 3 + static_cast<size_t>(r->size());
  };
  RunInParallel(threads, run);
  if (std::find(plain.begin(), plain.end(), 0) != plain.end()) return whole(text);
  out.truncate(static_cast<qsizetype>(lastSize));
  return out;
}

// Reads the values of text into out, which has room for room of them: the number read.
// Stops at the first fault, with the values before it read, and sets error.
size_t DecodeCsvInto(std::string_view text, uint32_t* out, size_t room, std::string& error) {
  size_t n = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  auto skipSpace = [&] { while (p < end && IsSpace(*p)) ++p; };
  skipSpace();
  while (p < end) {
    // Digits by hand: this runs once per cell of maps with millions of them.
    const char* digits = p;
    const auto isDigit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    // Ten digits cannot overflow; longer runs (leading zeros or too large) go on checked.
    const char* plain = end - p > 10 ? p + 10 : end;
    uint64_t v = 0;
    while (p < plain && isDigit(*p)) v = v * 10 + static_cast<uint64_t>(*p++ - '0');
    while (p < end && isDigit(*p) && v <= 0xFFFFFFFFu) v = v * 10 + static_cast<uint64_t>(*p++ - '0');
    if (p == digits || v > 0xFFFFFFFFu) {
      error = p == digits ? "ein Eintrag ist keine Zahl" : "eine Kachelnummer ist zu groß";
      return n;
    }
    if (n == room) {
      error = "mehr Zellen als die Ebene hat";
      return n;
    }
    out[n++] = static_cast<uint32_t>(v);
    // The usual case: a comma right after the value and the next value right after it.
    if (p + 1 < end && *p == ',' && p[1] >= '0' && p[1] <= '9') {
      ++p;
      continue;
    }
    skipSpace();
    if (p < end) {
      if (*p != ',') {
        error = "ein Eintrag ist keine Zahl";
        return n;
      }
      ++p;
      skipSpace();
    }
  }
  return n;
}

// Reads the values of text into gids, at most count of them; false at the first fault, with
// the values before it in gids.
bool DecodeCsvRun(std::string_view text, size_t count, GidList& gids, std::string& error) {
  // Every value takes at least two characters but the last: no hostile text reserves more.
  gids.resize(std::min(count, text.size() / 2 + 1));
  gids.resize(DecodeCsvInto(text, gids.data(), gids.size(), error));
  gids.shrink_to_fit();
  return error.empty();
}

// The runs of a large layer's text on all cores, each beginning right after a comma; with
// small, many more, so that the text read can be given back as the cores go.
std::vector<size_t> CsvRunStarts(std::string_view text, bool small) {
  std::vector<size_t> starts{0};
  const size_t wanted = small ? std::max(RunsFor(text.size(), kCsvPerThread), text.size() / kCsvSpentRun)
                              : RunsFor(text.size(), kCsvPerThread);
  for (size_t t = 1; t < wanted; ++t) {
    const size_t comma = text.find(',', std::max(starts.back(), text.size() * t / wanted));
    if (comma == std::string_view::npos) break;
    starts.push_back(comma + 1);
  }
  starts.push_back(text.size());
  return starts;
}

// Where a run's values were read into place: the first and how many; none for a run that was
// not read so (its text is still there).
struct Placed {
  size_t first = 0, size = SIZE_MAX;
};

// A run then reads as the text around it would, and the runs' faults and counts, taken in
// order, give the fault the text as a whole would have. A run read into place already (placed,
// when given) holds what reading its text again would give: its values are taken from gids.
bool DecodeCsvRuns(std::string_view text, const std::vector<size_t>& starts, size_t count,
                   GidList& gids, std::string& error, const std::vector<Placed>* placed = nullptr) {
  const size_t threads = starts.size() - 1;
  std::vector<GidList> runs(threads);
  std::vector<std::string> faults(threads);
  const auto run = [&](size_t t) {
    if (placed && (*placed)[t].size != SIZE_MAX) {
      const auto from = gids.begin() + static_cast<std::ptrdiff_t>((*placed)[t].first);
      runs[t].assign(from, from + static_cast<std::ptrdiff_t>((*placed)[t].size));
      return;
    }
    DecodeCsvRun(text.substr(starts[t], starts[t + 1] - starts[t]), count, runs[t], faults[t]);
  };
  RunInParallel(threads, run);
  size_t total = 0;
  for (size_t t = 0; t < threads; ++t) {
    total += runs[t].size();
    if (total > count) {
      error = "mehr Zellen als die Ebene hat";
      return false;
    }
    if (!faults[t].empty()) {
      error = faults[t];
      return false;
    }
  }
  gids.resize(total);
  auto into = gids.begin();
  for (const GidList& r : runs) into = std::copy(r.begin(), r.end(), into);
  return true;
}

// Sound text is read straight into place: every run but the last ends with a comma, so it
// holds as many values as commas, and the commas counted first tell where each run's values
// go. Text that is not so (a fault, a count that does not fit) is read again in runs of their
// own, which find the fault as the whole text would. With spend, each sound run's text is
// given back once read (placed tells where its values went; the others keep their text).
bool DecodeCsvInPlace(std::string_view text, const std::vector<size_t>& starts, size_t count,
                      GidList& gids, bool spend, std::vector<Placed>& placed) {
  const size_t threads = starts.size() - 1;
  std::vector<size_t> commas(threads);
  RunInParallel(threads, [&](size_t t) {
    commas[t] = static_cast<size_t>(std::count(text.begin() + starts[t], text.begin() + starts[t + 1], ','));
  });
  std::vector<size_t> first(threads + 1);
  for (size_t t = 0; t + 1 < threads; ++t) first[t + 1] = first[t] + commas[t];
  if (first[threads - 1] > count) return false;
  first[threads] = count;
  gids.resize(count);
  std::vector<char> sound(threads);
  RunInParallel(threads, [&](size_t t) {
    std::string fault;
    const size_t room = first[t + 1] - first[t];
    const size_t n = DecodeCsvInto(text.substr(starts[t], starts[t + 1] - starts[t]), gids.data() + first[t], room, fault);
    sound[t] = fault.empty() && n == room;
    if (spend && sound[t]) {
      placed[t] = Placed{first[t], room};
      GiveBackPages(const_cast<char*>(text.data()) + starts[t], starts[t + 1] - starts[t]);
    }
  });
  return std::find(sound.begin(), sound.end(), 0) == sound.end();
}

bool DecodeCsv(std::string_view text, size_t count, GidList& gids, std::string& error, bool spend) {
  const std::vector<size_t> starts = CsvRunStarts(text, spend);
  std::vector<Placed> placed(starts.size() - 1);
  if (starts.size() == 2) {
    if (!DecodeCsvRun(text, count, gids, error)) return false;
  } else if (!DecodeCsvInPlace(text, starts, count, gids, spend, placed) &&
             !DecodeCsvRuns(text, starts, count, gids, error, &placed)) {
    return false;
  }
  if (gids.size() != count) {
    error = "weniger Zellen als die Ebene hat";
    return false;
  }
  return true;
}

}  // namespace

std::optional<LayerEncoding> LayerEncodingByName(std::string_view name) {
  if (name == "csv") return LayerEncoding::Csv;
  if (name == "base64") return LayerEncoding::Base64;
  if (name == "zlib") return LayerEncoding::Zlib;
  if (name == "gzip") return LayerEncoding::Gzip;
  if (name == "zstd") return LayerEncoding::Zstd;
  return std::nullopt;
}

const char* EncodingAttribute(LayerEncoding e) { return e == LayerEncoding::Csv ? "csv" : "base64"; }

const char* CompressionAttribute(LayerEncoding e) {
  switch (e) {
    case LayerEncoding::Zlib: return "zlib";
    case LayerEncoding::Gzip: return "gzip";
    case LayerEncoding::Zstd: return "zstd";
    default: return "";
  }
}

namespace {

// Bytes as base64 text, in pieces made on all cores: whole groups of three bytes encode on
// their own, so the pieces follow each other as the whole text would.
std::vector<std::string> Base64Pieces(std::string_view bytes) {
  const size_t threads = RunsFor(bytes.size(), kBase64PerThread);
  std::vector<std::string> pieces(threads);
  RunInParallel(threads, [&](size_t t) {
    const size_t begin = bytes.size() / 3 * t / threads * 3;
    const size_t end = t + 1 == threads ? bytes.size() : bytes.size() / 3 * (t + 1) / threads * 3;
    const QByteArray b = QByteArray::fromRawData(bytes.data() + begin, static_cast<qsizetype>(end - begin)).toBase64();
    pieces[t].assign(b.constData(), static_cast<size_t>(b.size()));
  });
  return pieces;
}

}  // namespace

std::vector<std::string> EncodeLayerPieces(std::span<const uint32_t> gids, int width, LayerEncoding e) {
  if (e == LayerEncoding::Csv) {
    // Tiled's own layout: one row per line, every value followed by a comma but the last.
    if (gids.empty()) return {"\n\n"};
    const size_t w = static_cast<size_t>(std::max(width, 1));
    const size_t rows = (gids.size() + w - 1) / w;
    // Large layers are written in runs of rows on all cores, a piece each.
    const size_t threads = std::clamp<size_t>(gids.size() / kCsvCellsPerThread, 1,
                                              std::min(rows, Cores()));
    std::vector<std::string> pieces(threads + 1);
    pieces[0] = "\n";
    RunInParallel(threads, [&](size_t t) {
      const size_t first = rows * t / threads * w, last = std::min(gids.size(), rows * (t + 1) / threads * w);
      pieces[t + 1] = CsvRows(gids, first, last, w);
    });
    return pieces;
  }
  // The gids as little-endian bytes: on such a machine, their own memory.
  std::string swapped;
  std::string_view raw(reinterpret_cast<const char*>(gids.data()), gids.size() * 4);
  if constexpr (std::endian::native != std::endian::little) {
    swapped.resize(gids.size() * 4);
    for (size_t i = 0; i < gids.size(); ++i)
      for (int k = 0; k < 4; ++k) swapped[4 * i + k] = static_cast<char>((gids[i] >> (8 * k)) & 0xFF);
    raw = swapped;
  }
  std::string packed;
  switch (e) {
    case LayerEncoding::Zlib: packed = DeflateInPieces(raw, DeflateWrapper::Zlib); break;
    case LayerEncoding::Gzip: packed = DeflateInPieces(raw, DeflateWrapper::Gzip); break;
    case LayerEncoding::Zstd: packed = Zstd(raw); break;
    default: break;
  }
  std::vector<std::string> pieces{"\n   "};
  for (std::string& p : Base64Pieces(e == LayerEncoding::Base64 ? raw : std::string_view(packed))) pieces.push_back(std::move(p));
  pieces.push_back("\n");
  return pieces;
}

std::string EncodeLayerData(std::span<const uint32_t> gids, int width, LayerEncoding e) {
  const std::vector<std::string> pieces = EncodeLayerPieces(gids, width, e);
  size_t size = 0;
  for (const std::string& p : pieces) size += p.size();
  std::string text;
  text.reserve(size);
  for (const std::string& p : pieces) text += p;
  return text;
}

bool DecodeLayerData(std::string_view text, std::string_view encoding, std::string_view compression,
                     size_t count, GidList& gids, std::string& error, bool spendText) {
  if (encoding == "csv") {
    if (!compression.empty()) {
      error = "CSV-Daten können nicht komprimiert sein";
      return false;
    }
    return DecodeCsv(text, count, gids, error, spendText);
  }
  if (encoding.empty()) {
    error = "Ebenendaten als einzelne <tile>-Elemente werden nicht gelesen (CSV oder base64 nötig)";
    return false;
  }
  if (encoding != "base64") {
    error = "unbekannte Kodierung \"" + std::string(encoding) + "\"";
    return false;
  }
  // base64 allows line breaks and indentation around the text, nothing inside it.
  size_t b = 0, e = text.size();
  while (b < e && IsSpace(text[b])) ++b;
  while (e > b && IsSpace(text[e - 1])) --e;
  const auto decoded = FromBase64(text.substr(b, e - b));
  if (!decoded) {
    error = "die base64-Daten sind fehlerhaft";
    return false;
  }
  const size_t want = count * 4;
  const std::string_view packed((*decoded).constData(), static_cast<size_t>((*decoded).size()));
  // Data packed in pieces or frames (as large layers are written here) is unpacked on all
  // cores straight into the gids, when so much can come out of so little: deflate packs at
  // most 1032 bytes into one, and a hostile stream must not make us take the room its size
  // claims. Anything else goes the whole way below.
  if ((compression == "zlib" || compression == "gzip" || compression == "zstd") &&
      std::endian::native == std::endian::little && want / 1032 <= packed.size()) {
    gids.resize(count);
    auto* into = reinterpret_cast<unsigned char*>(gids.data());
    if (compression == "zstd" ? UnzstdFrames(packed, into, want)
                              : InflateInPieces(packed, compression == "gzip" ? DeflateWrapper::Gzip : DeflateWrapper::Zlib,
                                                into, want))
      return true;
    gids.clear();
    gids.shrink_to_fit();
  }
  if constexpr (std::endian::native == std::endian::little) {
    if (compression == "zlib" || compression == "gzip") {
      // The gids' own memory takes what comes out: only as much of it is used as the stream
      // gives, whatever the layer's size claims.
      gids.resize(count);
      size_t size = 0;
      if (!InflateInto(*decoded, compression == "gzip", reinterpret_cast<unsigned char*>(gids.data()), want, size)) {
        error = "die " + std::string(compression) + "-Daten lassen sich nicht entpacken";
        return false;
      }
      if (size != want) {
        error = size < want ? "weniger Zellen als die Ebene hat" : "mehr Zellen als die Ebene hat";
        return false;
      }
      return true;
    }
  }
  std::string raw;
  if (compression.empty()) {
    raw.assign(packed);
  } else if (compression == "zlib" || compression == "gzip") {
    if (!Inflate((*decoded), compression == "gzip", want, raw)) {
      error = "die " + std::string(compression) + "-Daten lassen sich nicht entpacken";
      return false;
    }
  } else if (compression == "zstd") {
    if (!Unzstd((*decoded), want, raw)) {
      error = "die zstd-Daten lassen sich nicht entpacken";
      return false;
    }
  } else {
    error = "unbekannte Kompression \"" + std::string(compression) + "\"";
    return false;
  }
  if (raw.size() != want) {
    error = raw.size() < want ? "weniger Zellen als die Ebene hat" : "mehr Zellen als die Ebene hat";
    return false;
  }
  gids.resize(count);
  const auto* u = reinterpret_cast<const unsigned char*>(raw.data());
  for (size_t i = 0; i < count; ++i)
    gids[i] = static_cast<uint32_t>(u[4 * i]) | static_cast<uint32_t>(u[4 * i + 1]) << 8 |
              static_cast<uint32_t>(u[4 * i + 2]) << 16 | static_cast<uint32_t>(u[4 * i + 3]) << 24;
  return true;
}

bool WriteLayerData(size_t cells, int width, LayerEncoding e, const LayerGids& gidsOf, const LayerSink& sink) {
  const size_t w = static_cast<size_t>(std::max(width, 1));
  if (e != LayerEncoding::Csv && e != LayerEncoding::Base64) {
    // A compressed stream is made whole; it is small beside the cells.
    GidList gids(cells);
    gidsOf(0, std::span<uint32_t>(gids.data(), gids.size()));
    for (const std::string& p : EncodeLayerPieces(gids, width, e))
      if (!sink(p)) return false;
    return true;
  }
  if (cells == 0) return sink(e == LayerEncoding::Csv ? "\n\n" : "\n   \n");
  // Bands of whole rows for CSV, of whole groups of three cells (twelve bytes, whole base64
  // quads) for base64; a round of bands on all cores, written in order, their buffers kept.
  const size_t band = e == LayerEncoding::Csv ? std::max<size_t>(1, kBandCells / w) * w : kBandCells / 3 * 3;
  const size_t bands = (cells + band - 1) / band;
  const size_t ahead = 2 * Cores();
  // Each slot's scratch is taken here at its largest, once.
  std::vector<std::vector<uint32_t>> gids(std::min(ahead, bands), std::vector<uint32_t>(band));
  if (!sink(e == LayerEncoding::Csv ? "\n" : "\n   ")) return false;
  const bool ok = MakeInOrder(bands, ahead, [&](size_t piece, size_t slot, std::string& text) {
    const size_t first = piece * band, count = std::min(band, cells - first);
    std::vector<uint32_t>& g = gids[slot];
    g.resize(count);  // no larger than it was made
    gidsOf(first, std::span<uint32_t>(g.data(), count));
    if (e == LayerEncoding::Csv) {
      if (text.capacity() == 0) text.reserve(band * 11 + band / w + 4);
      CsvRowsInto(text, g.data(), count, w, first + count == cells);
      return;
    }
    std::string_view raw(reinterpret_cast<const char*>(g.data()), count * 4);
    std::string swapped;
    if constexpr (std::endian::native != std::endian::little) {
      swapped.resize(count * 4);
      for (size_t i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k) swapped[4 * i + k] = static_cast<char>((g[i] >> (8 * k)) & 0xFF);
      raw = swapped;
    }
    const QByteArray b = QByteArray::fromRawData(raw.data(), static_cast<qsizetype>(raw.size())).toBase64();
    text.assign(b.constData(), static_cast<size_t>(b.size()));
  }, sink);
  if (!ok) return false;
  return e == LayerEncoding::Csv || sink("\n");
}
