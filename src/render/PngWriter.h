// PngWriter: a PNG file written band by band of rows, so that a picture of any height passes
// through a small piece of memory only.
#pragma once
#include <QImage>
#include <string>

class AtomicFile;

class PngWriter {
 public:
  PngWriter() = default;
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;
  ~PngWriter();

  // Widest picture written: the writer and its compressor hold a few rows at a time.
  static constexpr int kMaxWidth = 1 << 24;

  // Starts (once) an RGB picture of width x height pixels (each 1 to 2^31 - 1, width at most
  // kMaxWidth) written to out, with fast lossless compression.
  bool Begin(AtomicFile& out, int width, int height);
  // Writes the next count rows, the top rows of band (Format_RGB32, as wide as the picture).
  bool WriteRows(const QImage& band, int count);
  // Ends the picture once all its rows are written.
  bool End();
  // Why the last call failed.
  const std::string& Error() const { return error_; }

  struct Png;  // libpng's state, in PngWriter.cpp

 private:
  bool Failed(const char* why);
  Png* png_ = nullptr;
  int width_ = 0, height_ = 0, written_ = 0;
  std::string error_;
};
