// The samples of a MidiSynth as an endless stream an audio sink pulls from.
#pragma once
#include <QIODevice>

class MidiSynth;

class MidiStream : public QIODevice {
  Q_OBJECT
 public:
  explicit MidiStream(MidiSynth& synth, QObject* parent = nullptr);
  bool isSequential() const override { return true; }
  // There is always more music: the sink takes as much as it has room for.
  qint64 bytesAvailable() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  MidiSynth& synth_;
};
