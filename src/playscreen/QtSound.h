// The sound of the play window through Qt Multimedia, with MIDI music from FluidSynth.
#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "playscreen/Sound.h"

class MidiSynth;
class MidiStream;
class QAudioSink;
class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

class QtSound : public QObject, public Sound {
  Q_OBJECT
 public:
  // report receives one line for each file that cannot be played and one, the first time
  // anything should sound, when the machine has no audio output. haveOutput tells whether it
  // has one (by default: whether Qt knows an audio output device).
  explicit QtSound(std::function<void(const QString&)> report,
                   std::function<bool()> haveOutput = {}, QObject* parent = nullptr);
  ~QtSound() override;

  // Wave files through QSoundEffect, other formats through the media player.
  void PlayEffect(const std::filesystem::path& file) override;
  // MIDI files through the synthesizer, wave files and other formats as for effects; looped.
  void PlayMusic(const std::filesystem::path& file) override;
  void StopMusic() override;

 private:
  // False (after one line, the first time) when there is nothing to play on.
  bool HaveOutput();
  void CannotPlay(const std::filesystem::path& file, const QString& why);
  // False, with one line, for anything but a regular file.
  bool Readable(const std::filesystem::path& file);
  // Starts the MIDI piece waiting for the synthesizer, once that is ready.
  void StartMidi();

  std::function<void(const QString&)> report_;
  std::function<bool()> outputCheck_;
  bool checked_ = false, haveOutput_ = false;
  // The music: at most one of these plays.
  // The synthesizer, made with its sound font on a thread of its own (the game does not wait
  // the tenth of a second that takes), and the piece that waits for it.
  std::shared_ptr<MidiSynth> synth_;
  std::thread loader_;
  bool loading_ = false;
  std::filesystem::path midiFile_;
  std::string midiBytes_;
  MidiStream* midiStream_ = nullptr;
  QAudioSink* midiSink_ = nullptr;
  QSoundEffect* waveMusic_ = nullptr;
  QMediaPlayer* mediaMusic_ = nullptr;
  QAudioOutput* mediaOutput_ = nullptr;
};
