// The sound seam's Qt implementation: MIDI synthesis, looping, and silence without a device.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <sys/stat.h>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/SoundFont.h"
#include "playscreen/MidiSynth.h"
#include "playscreen/QtSound.h"
#include "support/TempDir.h"

namespace {

// A standard MIDI file of one track: a note of a quarter second, then a quarter second of rest
// (96 ticks a quarter note at the default 120 beats a minute: 0.5 s a quarter).
std::string OneNoteMidi() {
  std::string track = {
      0x00, char(0xC0), 0x00,              // piano
      0x00, char(0x90), 0x3C, 0x64,        // note on, middle C
      0x30, char(0x80), 0x3C, 0x00,        // 48 ticks later: note off
      0x30, char(0xFF), 0x2F, 0x00};       // 48 ticks later: end of the track
  std::string f = "MThd";
  f += std::string{0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
  f += "MTrk";
  f += std::string{0, 0, 0, static_cast<char>(track.size())};
  return f + track;
}

// Mean absolute sample value of the stereo frames [from, to) seconds.
double Loudness(const std::vector<int16_t>& pcm, double from, double to) {
  const size_t a = static_cast<size_t>(from * MidiSynth::kSampleRate) * 2;
  const size_t b = static_cast<size_t>(to * MidiSynth::kSampleRate) * 2;
  double sum = 0;
  for (size_t i = a; i < b && i < pcm.size(); ++i) sum += std::abs(pcm[i]);
  return sum / static_cast<double>(b - a);
}

std::vector<int16_t> RenderSeconds(MidiSynth& s, double seconds) {
  std::vector<int16_t> pcm(static_cast<size_t>(seconds * MidiSynth::kSampleRate) * 2);
  // In the slices an audio sink asks for.
  for (size_t at = 0; at < pcm.size(); at += 2048)
    s.Render(pcm.data() + at, static_cast<int>(std::min<size_t>(2048, pcm.size() - at) / 2));
  return pcm;
}

}  // namespace

TEST(MidiSynthTest, LoopsThePieceSoThatItsNoteComesBack) {
  if (!FindSoundFont()) GTEST_SKIP() << "no General MIDI sound font installed";
  MidiSynth synth;
  std::string error;
  ASSERT_TRUE(synth.Start(OneNoteMidi(), error)) << error;
  const std::vector<int16_t> pcm = RenderSeconds(synth, 1.6);
  const double first = Loudness(pcm, 0.0, 0.2);
  EXPECT_GT(first, 50.0);
  // The third time round (1.0 s) sounds like the first; the rest before it is much quieter.
  EXPECT_GT(Loudness(pcm, 1.0, 1.2), first / 2);
  EXPECT_LT(Loudness(pcm, 0.9, 1.0), first / 4);
}

TEST(MidiSynthTest, TheSampleGamesMusicSounds) {
  if (!FindSoundFont()) GTEST_SKIP() << "no General MIDI sound font installed";
  std::ifstream in(std::string(ZV_SOURCE_DIR) + "/games/zarvenia/musik/eichenau.mid",
                   std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  MidiSynth synth;
  std::string error;
  ASSERT_TRUE(synth.Start(bytes, error)) << error;
  EXPECT_GT(Loudness(RenderSeconds(synth, 3.0), 0.0, 3.0), 10.0);
}

TEST(MidiSynthTest, BytesThatAreNoMidiFileAreRefusedAndStaySilent) {
  MidiSynth synth;
  std::string error;
  for (const std::string& bad : {std::string(), std::string("RIFF....WAVEfmt "),
                                 std::string("MThd")}) {
    EXPECT_FALSE(synth.Start(bad, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(synth.Playing());
  }
  std::vector<int16_t> pcm(4000, 123);
  synth.Render(pcm.data(), 2000);
  EXPECT_EQ(Loudness(pcm, 0.0, 2000.0 / MidiSynth::kSampleRate), 0.0);
}

TEST(QtSoundTest, WithoutAnAudioOutputEverythingIsSilentWithOneLine) {
  TempDir dir;
  dir.Write("a.wav", "not a wave");
  dir.Write("m.mid", OneNoteMidi());
  std::vector<QString> lines;
  QElapsedTimer t;
  t.start();
  {
    QtSound sound([&](const QString& l) { lines.push_back(l); }, [] { return false; });
    sound.PlayEffect(dir.path() / "a.wav");
    sound.PlayMusic(dir.path() / "m.mid");
    sound.PlayEffect(dir.path() / "missing.ogg");
    sound.StopMusic();
    QTest::qWait(50);
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], QStringLiteral("Keine Audioausgabe gefunden: das Spiel läuft ohne Ton."));
  EXPECT_LT(t.elapsed(), 2000);
}

TEST(QtSoundTest, AFileThatCannotBePlayedGivesOneLineNamingIt) {
  TempDir dir;
  dir.Write("kaputt.mid", "MThd but nothing after");
  dir.Write("leer.mid", "");
  std::vector<QString> lines;
  QtSound sound([&](const QString& l) { lines.push_back(l); }, [] { return true; });
  // A FIFO would hold the game for ever when opened; a folder is no file either.
  ASSERT_EQ(::mkfifo((dir.path() / "rohr.mid").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir.path() / "rohr.wav").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.path() / "ordner.ogg");
  sound.PlayMusic(dir.path() / "kaputt.mid");
  sound.PlayMusic(dir.path() / "leer.mid");
  sound.PlayMusic(dir.path() / "rohr.mid");
  sound.PlayEffect(dir.path() / "rohr.wav");
  sound.PlayMusic(dir.path() / "ordner.ogg");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("kaputt.mid kann nicht abgespielt werden")))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains(QStringLiteral("leer.mid kann nicht abgespielt werden")));
  for (size_t i = 2; i < 5; ++i)
    EXPECT_TRUE(lines[i].contains(QStringLiteral("kann nicht abgespielt werden: die Datei kann nicht gelesen werden.")))
        << lines[i].toStdString();
}

TEST(QtSoundTest, MidiMusicStartsWithoutHoldingTheGameWhileTheSoundFontLoads) {
  if (!FindSoundFont()) GTEST_SKIP() << "no General MIDI sound font installed";
  TempDir dir;
  dir.Write("m.mid", OneNoteMidi());
  std::vector<QString> lines;
  QElapsedTimer t;
  t.start();
  {
    QtSound sound([&](const QString& l) { lines.push_back(l); }, [] { return true; });
    sound.PlayMusic(dir.path() / "m.mid");
    // The font takes about a tenth of a second; the call returns long before.
    EXPECT_LT(t.elapsed(), 50);
    QTest::qWait(400);
    sound.PlayMusic(dir.path() / "m.mid");  // again, now with the synthesizer ready
    sound.StopMusic();
  }
  EXPECT_TRUE(lines.empty()) << lines.front().toStdString();
}
