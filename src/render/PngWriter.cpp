// PngWriter on libpng.
#include "render/PngWriter.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <string_view>

#include "gamedata/SafeFile.h"

// The libpng state. libpng reports errors by a long jump back into the call that began the
// work, so every call into it sits alone in a function whose frame holds nothing to destroy.
struct PngWriter::Png {
  png_structp png = nullptr;
  png_infop info = nullptr;
  AtomicFile* out = nullptr;
  std::string message;  // what libpng or the file said before the jump
};

namespace {

void OnError(png_structp png, png_const_charp message) {
  auto* p = static_cast<PngWriter::Png*>(png_get_error_ptr(png));
  if (p->message.empty()) p->message = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* p = static_cast<PngWriter::Png*>(png_get_io_ptr(png));
  if (!p->out->Write(std::string_view(reinterpret_cast<const char*>(data), length))) {
    p->message = p->out->Error();
    png_error(png, "write failed");
  }
}

void OnFlush(png_structp) {}

// Each returns false when libpng jumped out with an error.
bool StartPicture(PngWriter::Png* p, png_uint_32 width, png_uint_32 height) {
  if (setjmp(png_jmpbuf(p->png))) return false;
  png_set_write_fn(p->png, p, OnWrite, OnFlush);
  // libpng's own limit (a million pixels a side) guards readers against huge pictures; this
  // writer takes any size PNG allows.
  png_set_user_limits(p->png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_IHDR(p->png, p->info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Map pictures repeat their tiles over and over: the quickest setting of zlib finds most of
  // that, and filtering the rows first costs more time than it saves bytes.
  png_set_compression_level(p->png, 1);
  png_set_filter(p->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(p->png, p->info);
  // Rows come as 32-bit pixels, 0xffRRGGBB: the filler byte is dropped.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  png_set_bgr(p->png);
  png_set_filler(p->png, 0, PNG_FILLER_AFTER);
#else
  png_set_filler(p->png, 0, PNG_FILLER_BEFORE);
#endif
  return true;
}

bool PutRows(PngWriter::Png* p, png_bytepp rows, png_uint_32 count) {
  if (setjmp(png_jmpbuf(p->png))) return false;
  png_write_rows(p->png, rows, count);
  return true;
}

bool FinishPicture(PngWriter::Png* p) {
  if (setjmp(png_jmpbuf(p->png))) return false;
  png_write_end(p->png, nullptr);
  return true;
}

}  // namespace

PngWriter::~PngWriter() {
  if (png_) {
    png_destroy_write_struct(&png_->png, &png_->info);
    delete png_;
  }
}

bool PngWriter::Failed(const char* why) {
  error_ = png_ && !png_->message.empty() ? png_->message : why;
  return false;
}

bool PngWriter::Begin(AtomicFile& out, int width, int height) {
  if (png_) return Failed("the PNG is begun already");
  if (width < 1 || height < 1 || width > kMaxWidth) return Failed("the picture's size cannot be written");
  png_ = new Png;
  png_->out = &out;
  png_->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, png_, OnError, OnWarning);
  if (png_->png) png_->info = png_create_info_struct(png_->png);
  if (!png_->info) return Failed("out of memory");
  width_ = width;
  height_ = height;
  if (!StartPicture(png_, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height)))
    return Failed("cannot start the PNG");
  return true;
}

bool PngWriter::WriteRows(const QImage& band, int count) {
  if (!png_ || !error_.empty()) return Failed("the PNG is not open");
  if (band.format() != QImage::Format_RGB32 || band.width() != width_ || count < 0 ||
      count > band.height() || count > height_ - written_)
    return Failed("rows that do not fit the picture");
  // Scan lines of a QImage lie at a fixed distance from each other.
  constexpr int kChunk = 256;
  png_bytep rows[kChunk];
  for (int done = 0; done < count;) {
    const int n = std::min(kChunk, count - done);
    for (int i = 0; i < n; ++i) rows[i] = const_cast<png_bytep>(band.constScanLine(done + i));
    if (!PutRows(png_, rows, static_cast<png_uint_32>(n))) return Failed("cannot write the rows");
    done += n;
  }
  written_ += count;
  return true;
}

bool PngWriter::End() {
  if (!png_ || !error_.empty()) return Failed("the PNG is not open");
  if (written_ != height_) return Failed("the picture has rows missing");
  if (!FinishPicture(png_)) return Failed("cannot end the PNG");
  return true;
}
