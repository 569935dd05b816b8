// PngWriter: a PNG file written band by band of rows, each band compressed on a core of its
// own, so that a picture of any height passes through a small piece of memory only.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "render/Surface.h"

class AtomicFile;

class PngWriter {
 public:
  PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;
  ~PngWriter();

  // Widest picture written: the writer and its compressors hold a few rows at a time.
  static constexpr int kMaxWidth = 1 << 24;
  // What the bands in flight (drawn, being compressed or waiting for their turn to be written)
  // may take at most; fewer are held, and fewer compressors run, when each band is large.
  static constexpr long long kBandBudget = 200LL << 20;

  // The rows of a band that keeps every core busy on a picture of that width and still comes
  // to little memory: about 2 MiB of 32-bit pixels, at least one row.
  static int BandRows(int width);

  // Starts (once) an RGB picture of width x height pixels (each 1 to 2^31 - 1, width at most
  // kMaxWidth) written to out, with fast lossless compression. threads 0 takes one compressor
  // for each core.
  bool Begin(AtomicFile& out, int width, int height, int threads = 0);
  // Writes the next count rows, the top rows of band (as wide as the picture). The band is
  // compressed later by another thread, so the writer keeps it: move it in to spare a copy.
  bool WriteRows(Surface band, int count);
  // Writes the next count rows, drawn on the compressors' threads: draw(band, top) draws the
  // picture's rows from top on into band, which has the picture's width and the rows' height
  // (it is a surface the writer reuses, holding what was drawn before). Several bands are
  // drawn at the same time; draw and what it reads must stay until End.
  bool WriteRows(int count, const std::function<void(Surface& band, int top)>& draw);
  // Ends the picture once all its rows are written.
  bool End();
  // Why the last call failed.
  const std::string& Error() const { return error_; }

  struct Band;  // one band of rows on its way to the file
  struct Work;  // the compressors and the bands in flight, in PngWriter.cpp

 private:
  bool Failed(const std::string& why);
  // Hands the next count rows to the compressors in pieces, each made by fill.
  bool Queue(int count, const std::function<void(Band&)>& fill);
  std::unique_ptr<Work> work_;
  AtomicFile* out_ = nullptr;
  int width_ = 0, height_ = 0, written_ = 0;
  bool ended_ = false;
  std::string error_;
};
