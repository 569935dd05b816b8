// PngWriter on zlib: every band of rows is deflated on its own on the program's pool of
// threads, and the pieces are joined into the picture's one zlib stream.
//
// A zlib stream is a two-byte header, raw deflate data and the Adler-32 of what it holds. Each
// band is deflated as raw data with a fresh dictionary and ended by a sync flush (an empty
// stored block, which leaves the data at a byte boundary with no final block yet), the last
// band by the final block. Concatenated, the pieces are one valid deflate stream; the checksum
// of the whole is put together from the bands' checksums (adler32_combine). Each piece goes into
// IDAT chunks of its own, written in order as soon as it and all before it are done.
#include "render/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "gamedata/SafeFile.h"
#include "parallel/DeflatePieces.h"
#include "parallel/RunInParallel.h"

namespace {

// Map pictures repeat their tiles over and over: the quickest setting of zlib finds most of
// that, and filtering the rows first costs more time than it saves bytes.
constexpr int kLevel = 1;
// Large enough that the chunk headers do not count, small enough for any reader's buffers.
constexpr size_t kMaxChunk = 1u << 20;

void PutBigEndian(std::string& s, uint32_t v) {
  const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
  s.append(b, 4);
}

// Appends the chunk of that type holding data, split into chunks of at most kMaxChunk bytes
// (only IDAT may come split; other chunks here are small).
void PutChunks(std::string& out, const char* type, std::string_view data) {
  size_t at = 0;
  do {
    const size_t n = std::min(kMaxChunk, data.size() - at);
    PutBigEndian(out, static_cast<uint32_t>(n));
    const size_t start = out.size();
    out.append(type, 4);
    out.append(data.substr(at, n));
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(n + 4));
    PutBigEndian(out, static_cast<uint32_t>(crc));
    at += n;
  } while (at < data.size());
}

// A buffer that grows without clearing what it adds: what is not written is never touched, so
// a compressor's room for the worst case costs memory only where its output lands.
struct Buffer {
  std::unique_ptr<unsigned char[]> bytes;
  size_t capacity = 0;
  unsigned char* data() { return bytes.get(); }
  void Reserve(size_t n) {
    if (n <= capacity) return;
    bytes.reset(new unsigned char[n]);  // left uninitialised
    capacity = n;
  }
};

}  // namespace

// One band: its rows going in, its chunks coming out.
struct PngWriter::Band {
  std::shared_ptr<const Surface> image;
  // Or the drawing that makes the band's rows, from the picture's row pictureTop on, into a
  // surface of the compressor's.
  std::function<void(Surface&, int)> draw;
  int pictureTop = 0;
  int top = 0;  // the band's first row in image
  int rows = 0;
  bool last = false;
  std::string chunks;  // the band's IDAT chunks, ready to write
  long long holds = 0;  // what it counts for in Work::heldBytes
  uLong adler = 1;     // of the filtered rows the band holds
  size_t length = 0;   // their byte count
  bool ok = true;
  bool finished = false;  // compressed (or failed), under the lock
};

// What one compressor keeps while it runs: its stream and its buffers.
struct Compressor {
  z_stream z{};
  bool started = false, ready = false;
  Buffer rows, packed;
  Surface band;  // where the bands this compressor draws are drawn, one after another
  ~Compressor() {
    if (ready) deflateEnd(&z);
  }
};

struct PngWriter::Work {
  std::mutex mutex;
  std::condition_variable done;
  std::deque<std::pair<long, Band*>> queue;  // bands waiting for a compressor, in order
  std::map<long, std::unique_ptr<Band>> bands;  // every band not yet written, by number
  long nextNumber = 0, nextToWrite = 0;
  // The compressors run on the program's pool, at most one for each of these.
  std::vector<std::unique_ptr<Compressor>> compressors;
  std::vector<Compressor*> idle;
  size_t running = 0;  // compressors handed to the pool and not yet ended
  int width = 0;
  // What the bands not yet written hold beside the compressors' own buffers: a band handed in
  // its rows until compressed, any band its chunks until written. No band is added while it
  // comes to heldBudget, nor while as many wait for a compressor as there are compressors: a
  // band that is slow to make then holds up only what memory allows, not the cores.
  long long heldBytes = 0, heldBudget = 0;
  uLong adler = 1;     // of the whole picture's filtered rows, as written so far

  ~Work() {
    // The compressors end once the queue is empty.
    std::unique_lock<std::mutex> lock(mutex);
    queue.clear();
    done.wait(lock, [&] { return running == 0; });
  }

  // Starts compressors on the pool for the bands waiting, as many as may run.
  void Start() {
    size_t start = 0;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // A compressor that runs takes up the new bands too; more start while bands wait.
      start = std::min(compressors.size() - running, queue.size());
      running += start;
    }
    for (size_t i = 0; i < start; ++i) RunInBackground([this] { Compress(); });
  }

  // One compressor: takes the waiting bands one after another until none is left.
  void Compress() {
    Compressor* c;
    {
      std::lock_guard<std::mutex> lock(mutex);
      c = idle.back();
      idle.pop_back();
    }
    if (!c->started) {
      c->started = true;
      c->ready = deflateInit2(&c->z, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    for (Band* band = nullptr;;) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (band) {
          band->finished = true;
          heldBytes += static_cast<long long>(band->chunks.size()) - band->holds;
          band->holds = static_cast<long long>(band->chunks.size());
        }
        // Under the lock: the writer may be gone as soon as it is released, and it waits both
        // for a band done and for room in the queue.
        done.notify_all();
        if (queue.empty()) {
          idle.push_back(c);
          --running;
          return;
        }
        band = queue.front().second;
        queue.pop_front();
      }
      if (band->draw) {
        c->band.Resize(width, band->rows);
        band->draw(c->band, band->pictureTop);
        band->ok = c->ready && Compress(c->z, *band, c->band, c->rows, c->packed);
      } else {
        band->ok = c->ready && Compress(c->z, *band, *band->image, c->rows, c->packed);
      }
      band->image.reset();  // its memory goes before its turn to be written comes
      band->draw = nullptr;
    }
  }

  // Filters (type 0: none) and deflates the band's rows.
  bool Compress(z_stream& z, Band& band, const Surface& image, Buffer& rows, Buffer& packed) {
    const size_t rowBytes = 1 + 3 * static_cast<size_t>(width);
    rows.Reserve(rowBytes * static_cast<size_t>(band.rows));
    unsigned char* o = rows.data();
    // Each row's checksum is taken while the row is still in the nearest cache.
    uLong adler = 1;
    for (int y = 0; y < band.rows; ++y) {
      const uint32_t* in = image.Row(band.top + y);
      unsigned char* const row = o;
      *o++ = 0;
      for (int x = 0; x < width; ++x) {
        const uint32_t p = in[x];
        o[0] = static_cast<unsigned char>(p >> 16);
        o[1] = static_cast<unsigned char>(p >> 8);
        o[2] = static_cast<unsigned char>(p);
        o += 3;
      }
      adler = adler32_z(adler, row, rowBytes);
    }
    band.length = rowBytes * static_cast<size_t>(band.rows);
    band.adler = adler;
    // Room for the worst case and the flush's few bytes, so that one call does the band (the
    // pages it does not fill are never touched).
    const size_t room = DeflatePieceRoom(z, band.length);
    packed.Reserve(room);
    const size_t size = DeflatePiece(z, rows.data(), band.length, band.last, packed.data(), room);
    if (!size) return false;
    band.chunks.clear();
    PutChunks(band.chunks, "IDAT",
              std::string_view(reinterpret_cast<const char*>(packed.data()), size));
    return true;
  }

  // Writes the bands that are done, in order, to out; with all, waits for every band.
  // False when a band failed or the file would not take its bytes.
  bool Drain(AtomicFile& out, bool all, std::string& error) {
    for (;;) {
      std::unique_ptr<Band> band;
      {
        std::unique_lock<std::mutex> lock(mutex);
        auto ready = [&] {
          auto it = bands.find(nextToWrite);
          return it != bands.end() && it->second->finished;
        };
        // Waits while the next one is still being made and no band may be added (or all must go).
        const auto room = [&] {
          return !all && queue.size() < compressors.size() && heldBytes < heldBudget;
        };
        done.wait(lock, [&] { return ready() || bands.empty() || room(); });
        if (!ready()) return true;
        auto it = bands.find(nextToWrite);
        band = std::move(it->second);
        bands.erase(it);
        ++nextToWrite;
        heldBytes -= band->holds;
      }
      if (!band->ok) {
        error = "the compressor failed";
        return false;
      }
      adler = adler32_combine(adler, band->adler, static_cast<z_off_t>(band->length));
      if (!out.Write(band->chunks)) {
        error = out.Error();
        return false;
      }
    }
  }
};

PngWriter::PngWriter() = default;

int PngWriter::BandRows(int width) {
  return static_cast<int>(std::max<long long>(1, (2LL << 20) / (4LL * std::max(1, width))));
}

PngWriter::~PngWriter() = default;

bool PngWriter::Failed(const std::string& why) {
  if (error_.empty()) error_ = why;
  return false;
}

bool PngWriter::Begin(AtomicFile& out, int width, int height, int threads) {
  if (out_) return Failed("the PNG is begun already");
  if (width < 1 || height < 1 || width > kMaxWidth) return Failed("the picture's size cannot be written");
  out_ = &out;
  width_ = width;
  height_ = height;
  std::string head("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  PutBigEndian(ihdr, static_cast<uint32_t>(width));
  PutBigEndian(ihdr, static_cast<uint32_t>(height));
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filters, no interlace
  PutChunks(head, "IHDR", ihdr);
  // The zlib header (32 KiB window, the fastest level) in a chunk of its own.
  PutChunks(head, "IDAT", std::string_view("\x78\x01", 2));
  if (!out.Write(head)) return Failed(out.Error());

  work_ = std::make_unique<Work>();
  work_->width = width;
  if (threads <= 0) {
    // One for each core, but no more than there are bands of the usual size to compress.
    const int bands = (height - 1) / BandRows(width) + 1;
    threads = std::min(bands, static_cast<int>(Cores()));
  }
  // Each compressor keeps a band to draw into, the band's filtered rows and room for its
  // output at worst about as large as those: three times a band's 32-bit rows. They take at
  // most half the budget; the rest is for the bands held (and for those that the compressors
  // finish after it is reached: their output, at worst about a band each).
  const long long bandBytes = 4LL * width * std::min(height, BandRows(width));
  threads = static_cast<int>(std::clamp<long long>(kBandBudget / (2 * 3 * bandBytes), 1, threads));
  work_->heldBudget = std::max(bandBytes, kBandBudget / 2 - 2LL * threads * bandBytes);
  for (int i = 0; i < threads; ++i) {
    work_->compressors.push_back(std::make_unique<Compressor>());
    work_->idle.push_back(work_->compressors.back().get());
  }
  return true;
}

bool PngWriter::WriteRows(Surface band, int count) {
  if (!work_ || !error_.empty() || ended_) return Failed("the PNG is not open");
  if (band.Width() != width_ || count < 0 || count > band.Height() || count > height_ - written_)
    return Failed("rows that do not fit the picture");
  const auto shared = std::make_shared<const Surface>(std::move(band));
  return Queue(count, [&](Band& b) {
    b.image = shared;
    b.holds = 4LL * width_ * b.rows;
  });
}

bool PngWriter::WriteRows(int count, const std::function<void(Surface& band, int top)>& draw) {
  if (!work_ || !error_.empty() || ended_) return Failed("the PNG is not open");
  if (count < 0 || count > height_ - written_) return Failed("rows that do not fit the picture");
  return Queue(count, [&](Band& b) {
    b.draw = draw;
    b.pictureTop = written_ + b.top;
    b.top = 0;
  });
}

bool PngWriter::Queue(int count, const std::function<void(Band&)>& fill) {
  // A tall band goes to the compressors in pieces of the usual size (which also keeps each
  // piece within what one call of zlib takes).
  const int piece = BandRows(width_);
  for (int top = 0; top < count; top += piece) {
    auto b = std::make_unique<Band>();
    b->top = top;
    b->rows = std::min(piece, count - top);
    b->last = written_ + top + b->rows == height_;
    fill(*b);
    {
      std::lock_guard<std::mutex> lock(work_->mutex);
      const long number = work_->nextNumber++;
      work_->queue.emplace_back(number, b.get());
      work_->heldBytes += b->holds;
      work_->bands.emplace(number, std::move(b));
    }
    work_->Start();
    std::string error;
    if (!work_->Drain(*out_, false, error)) return Failed(error);
  }
  written_ += count;
  return true;
}

bool PngWriter::End() {
  if (!work_ || !error_.empty() || ended_) return Failed("the PNG is not open");
  if (written_ != height_) return Failed("the picture has rows missing");
  std::string error;
  if (!work_->Drain(*out_, true, error)) return Failed(error);
  ended_ = true;
  std::string tail;
  std::string adler;
  PutBigEndian(adler, static_cast<uint32_t>(work_->adler));
  PutChunks(tail, "IDAT", adler);
  PutChunks(tail, "IEND", {});
  work_.reset();
  if (!out_->Write(tail)) return Failed(out_->Error());
  return true;
}
