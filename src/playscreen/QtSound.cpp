// Effects and music through Qt Multimedia; MIDI synthesised by FluidSynth into an audio sink.
#include "playscreen/QtSound.h"

#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

#include "gamedata/SafeFile.h"
#include "gamedata/Text.h"
#include "playscreen/MidiStream.h"
#include "playscreen/MidiSynth.h"

namespace {

// Plays sound effects and one piece of music at a time. An effect gets player objects of its own,
// which go away when it ends or fails, so effects can overlap. Music lives in members that
// StopMusic clears, and PlayMusic calls that first. A MIDI piece takes a longer way: its bytes
// wait in midiBytes_ while a thread builds the synthesizer, then StartMidi connects synthesizer,
// stream and sink.
QString Shown(const std::filesystem::path& file) { return QFile::decodeName(file.c_str()); }
QUrl UrlOf(const std::filesystem::path& file) { return QUrl::fromLocalFile(Shown(file)); }

std::string Ending(const std::filesystem::path& file) {
  return LowerCase(file.extension().string());
}
bool IsWave(const std::filesystem::path& file) { return Ending(file) == ".wav"; }
bool IsMidi(const std::filesystem::path& file) {
  const std::string e = Ending(file);
  return e == ".mid" || e == ".midi" || e == ".rmi" || e == ".kar";
}

}  // namespace

QtSound::QtSound(std::function<void(const QString&)> report, std::function<bool()> haveOutput,
                 QObject* parent)
    : QObject(parent), report_(std::move(report)), outputCheck_(std::move(haveOutput)) {
  if (!outputCheck_) outputCheck_ = [] { return !QMediaDevices::audioOutputs().isEmpty(); };
}

// The sink and stream go first, while the synthesizer they draw on still exists. The join is
// needed because the loader uses this object, and destroying a joinable std::thread ends the
// program.
QtSound::~QtSound() {
  StopMusic();
  if (loader_.joinable()) loader_.join();
}

bool QtSound::HaveOutput() {
  // The first answer is kept for the life of the object, so the check and its report happen at
  // most once.
  if (!checked_) {
    checked_ = true;
    haveOutput_ = outputCheck_();
    if (!haveOutput_ && report_)
      report_(QStringLiteral("Keine Audioausgabe gefunden: das Spiel läuft ohne Ton."));
  }
  return haveOutput_;
}

void QtSound::CannotPlay(const std::filesystem::path& file, const QString& why) {
  if (report_)
    report_(QStringLiteral("%1 kann nicht abgespielt werden: %2").arg(Shown(file), why));
}

bool QtSound::Readable(const std::filesystem::path& file) {
  // Only a regular file: a FIFO or a device named like a sound would hold the game or the
  // media backend's reader.
  std::error_code ec;
  // With the error code this overload does not throw; a missing file simply counts as not regular.
  if (std::filesystem::is_regular_file(file, ec)) return true;
  CannotPlay(file, QStringLiteral("die Datei kann nicht gelesen werden."));
  return false;
}

void QtSound::PlayEffect(const std::filesystem::path& file) {
  if (!HaveOutput() || !Readable(file)) return;
  if (IsWave(file)) {
    auto* effect = new QSoundEffect(this);
    connect(effect, &QSoundEffect::statusChanged, this, [this, effect, file] {
      if (effect->status() != QSoundEffect::Error) return;
      CannotPlay(file, QStringLiteral("keine lesbare Wave-Datei."));
      effect->deleteLater();
    });
    connect(effect, &QSoundEffect::playingChanged, this, [effect] {
      // The signal also comes when playing starts, hence the test for isPlaying. A failed load is
      // left to the handler above.
      if (!effect->isPlaying() && effect->status() == QSoundEffect::Ready) effect->deleteLater();
    });
    // The handlers are connected before the source is set, so an early error is not missed.
    effect->setSource(UrlOf(file));
    effect->play();
    return;
  }
  auto* output = new QAudioOutput(this);
  auto* player = new QMediaPlayer(this);
  player->setAudioOutput(output);
  connect(player, &QMediaPlayer::errorOccurred, this,
          [this, player, output, file](QMediaPlayer::Error, const QString& text) {
            CannotPlay(file, text);
            player->deleteLater();
            output->deleteLater();
          });
  connect(player, &QMediaPlayer::mediaStatusChanged, this,
          [player, output](QMediaPlayer::MediaStatus s) {
            // Both objects are children of this one and would otherwise pile up with each effect
            // until it is destroyed.
            if (s != QMediaPlayer::EndOfMedia) return;
            player->deleteLater();
            output->deleteLater();
          });
  player->setSource(UrlOf(file));
  player->play();
}

void QtSound::PlayMusic(const std::filesystem::path& file) {
  // Comes before the checks, so the old piece falls silent even if the new file cannot be played.
  StopMusic();
  if (!HaveOutput() || !Readable(file)) return;
  if (IsMidi(file)) {
    std::string bytes;
    if (!ReadWholeFile(file, bytes)) {
      CannotPlay(file, QStringLiteral("die Datei kann nicht gelesen werden."));
      return;
    }
    if (!MidiSynth::LooksLikeMidi(bytes)) {
      CannotPlay(file, QStringLiteral("Keine MIDI-Datei."));
      return;
    }
    midiFile_ = file;
    midiBytes_ = bytes;
    if (synth_) return StartMidi();
    // If A is requested and then B during loading, StopMusic has dropped A's bytes and B's are
    // stored, so only B starts.
    if (loading_) return;  // the piece starts when the synthesizer is ready
    loading_ = true;
    loader_ = std::thread([this] {
      auto synth = std::make_shared<MidiSynth>();
      std::string error;
      synth->LoadFont(error);
      // The queued call runs on this object's own thread, so the loader never touches the members
      // itself. Posting is its last step, which keeps the join short.
      QMetaObject::invokeMethod(this, [this, synth] {
        if (loader_.joinable()) loader_.join();
        loading_ = false;
        synth_ = synth;
        StartMidi();
      }, Qt::QueuedConnection);
    });
    return;
  }
  if (IsWave(file)) {
    waveMusic_ = new QSoundEffect(this);
    connect(waveMusic_, &QSoundEffect::statusChanged, this, [this, file] {
      if (waveMusic_ && waveMusic_->status() == QSoundEffect::Error)
        CannotPlay(file, QStringLiteral("keine lesbare Wave-Datei."));
    });
    waveMusic_->setLoopCount(QSoundEffect::Infinite);
    waveMusic_->setSource(UrlOf(file));
    waveMusic_->play();
    return;
  }
  mediaOutput_ = new QAudioOutput(this);
  mediaMusic_ = new QMediaPlayer(this);
  mediaMusic_->setAudioOutput(mediaOutput_);
  connect(mediaMusic_, &QMediaPlayer::errorOccurred, this,
          [this, file](QMediaPlayer::Error, const QString& text) { CannotPlay(file, text); });
  mediaMusic_->setLoops(QMediaPlayer::Infinite);
  mediaMusic_->setSource(UrlOf(file));
  mediaMusic_->play();
}

void QtSound::StopMusic() {
  midiBytes_.clear();  // a piece still waiting for the synthesizer does not start
  if (midiSink_) {
    // The sink reads from the stream, so it must stop and go before the stream is deleted.
    midiSink_->stop();
    delete midiSink_;
    midiSink_ = nullptr;
  }
  delete midiStream_;
  midiStream_ = nullptr;
  if (waveMusic_) {
    waveMusic_->stop();
    delete waveMusic_;
    waveMusic_ = nullptr;
  }
  if (mediaMusic_) {
    mediaMusic_->stop();
    delete mediaMusic_;
    mediaMusic_ = nullptr;
  }
  delete mediaOutput_;
  mediaOutput_ = nullptr;
}

void QtSound::StartMidi() {
  // The bytes are empty here if the music was stopped while the synthesizer was loading.
  if (!synth_ || midiBytes_.empty()) return;
  std::string error;
  const std::string bytes = std::move(midiBytes_);
  // A moved-from string has no guaranteed content; empty must mean that no piece is waiting.
  midiBytes_.clear();
  if (!synth_->Start(bytes, error)) {
    CannotPlay(midiFile_, QString::fromStdString(error));
    return;
  }
  QAudioFormat format;
  format.setSampleRate(MidiSynth::kSampleRate);
  format.setChannelCount(2);
  format.setSampleFormat(QAudioFormat::Int16);
  midiStream_ = new MidiStream(*synth_, this);
  // The sink pulls its samples by reading this device, so it must be open before the sink starts.
  midiStream_->open(QIODevice::ReadOnly);
  midiSink_ = new QAudioSink(QMediaDevices::defaultAudioOutput(), format, this);
  midiSink_->start(midiStream_);
}
