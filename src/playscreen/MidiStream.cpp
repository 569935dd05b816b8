// Pulling rendered MIDI samples, four bytes a stereo frame.
#include "playscreen/MidiStream.h"

#include <cstdint>

#include "playscreen/MidiSynth.h"

MidiStream::MidiStream(MidiSynth& synth, QObject* parent) : QIODevice(parent), synth_(synth) {}

qint64 MidiStream::bytesAvailable() const {
  // One second of sound, 44100 * 4 = 176400 bytes, is added at every call.
  return QIODevice::bytesAvailable() + MidiSynth::kSampleRate * 4;
}

qint64 MidiStream::readData(char* data, qint64 maxSize) {
  // Only whole frames are written: a maxSize of 10 renders 2 frames and returns 8.
  const qint64 frames = maxSize / 4;
  synth_.Render(reinterpret_cast<int16_t*>(data), static_cast<int>(frames));
  return frames * 4;
}
