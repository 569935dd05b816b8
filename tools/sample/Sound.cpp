// Sounds and music of the sample game, made in code: three short 8-bit WAV effects and a
// little folk tune as a standard MIDI file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "sample/Sample.h"

namespace sample {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kRate = 11025;

void Le(std::string& s, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 255));
}
void Be(std::string& s, uint32_t v, int n) {
  for (int i = n - 1; i >= 0; --i) s.push_back(char((v >> (8 * i)) & 255));
}

std::string Wav(const std::vector<float>& samples) {
  std::string s = "RIFF";
  Le(s, uint32_t(36 + samples.size()), 4);
  s += "WAVEfmt ";
  Le(s, 16, 4); Le(s, 1, 2); Le(s, 1, 2); Le(s, kRate, 4); Le(s, kRate, 4); Le(s, 1, 2); Le(s, 8, 2);
  s += "data";
  Le(s, uint32_t(samples.size()), 4);
  for (float v : samples) s.push_back(char(uint8_t(std::clamp(128.0f + 120.0f * v, 0.0f, 255.0f))));
  return s;
}

// Noise through a one-pole low-pass filter whose cut-off and loudness follow two envelopes.
std::vector<float> Noise(float seconds, auto cutoff, auto level, int seed) {
  std::mt19937 rng{static_cast<uint32_t>(seed)};
  std::uniform_real_distribution<float> u(-1, 1);
  std::vector<float> out;
  float y = 0;
  int n = int(seconds * kRate);
  for (int i = 0; i < n; ++i) {
    float t = float(i) / float(n);
    float a = std::clamp(cutoff(t), 0.001f, 1.0f);
    y += a * (u(rng) - y);
    out.push_back(y * level(t));
  }
  return out;
}
}  // namespace

std::string SplashWav() {
  auto v = Noise(0.7f, [](float t) { return 0.5f * (1 - t) + 0.05f; },
                 [](float t) { return std::min(1.0f, t * 40) * std::pow(1 - t, 3.0f) * 1.4f; }, 1);
  return Wav(v);
}

std::string WaterWav() {
  // Gurgling: a few rising bubble chirps over soft rushing noise.
  auto v = Noise(1.2f, [](float) { return 0.12f; }, [](float t) { return 0.35f * std::sin(kPi * t); }, 2);
  for (int b = 0; b < 9; ++b) {
    int start = int((0.08f + 0.11f * b) * kRate);
    float f0 = 300.0f + 90.0f * float((b * 7) % 5), ph = 0;
    for (int i = 0; i < kRate / 12 && start + i < int(v.size()); ++i) {
      float t = float(i) / (kRate / 12.0f);
      ph += 2 * kPi * f0 * (1 + 1.5f * t) / kRate;
      v[size_t(start + i)] += 0.45f * std::sin(ph) * (1 - t);
    }
  }
  return Wav(v);
}

std::string CreakWav() {
  // An old lid: a rough, slowly rising rasp.
  std::vector<float> v;
  int n = int(0.8f * kRate);
  float ph = 0;
  for (int i = 0; i < n; ++i) {
    float t = float(i) / float(n);
    float f = 90 + 60 * t + 25 * std::sin(t * 37);
    ph += f / kRate;
    float saw = 2 * (ph - std::floor(ph)) - 1;
    v.push_back(0.5f * saw * std::sin(kPi * t) * (0.7f + 0.3f * std::sin(t * 220)));
  }
  return Wav(v);
}

std::string VillageMidi() {
  // A round dance in G major: melody on a flute, bass and chords on a guitar. Two beats of
  // rest between the repeats; the player loops it.
  struct Note { int key, beats; };  // key 0 = rest; beats in eighths
  const Note melody[] = {
      {67, 2}, {71, 2}, {74, 3}, {72, 1}, {71, 2}, {69, 2}, {67, 4},
      {69, 2}, {71, 2}, {72, 2}, {71, 2}, {69, 4}, {62, 4},
      {67, 2}, {71, 2}, {74, 3}, {76, 1}, {74, 2}, {72, 2}, {71, 4},
      {69, 2}, {72, 2}, {71, 2}, {69, 2}, {67, 6}, {0, 2},
      {74, 2}, {76, 2}, {78, 2}, {79, 2}, {78, 2}, {76, 2}, {74, 4},
      {72, 2}, {74, 2}, {76, 2}, {72, 2}, {71, 4}, {67, 4},
      {69, 2}, {71, 2}, {72, 2}, {74, 2}, {71, 2}, {69, 2}, {67, 2}, {71, 2},
      {69, 3}, {67, 1}, {66, 2}, {69, 2}, {67, 6}, {0, 2},
  };
  const int bass[] = {43, 43, 50, 50, 43, 48, 50, 43, 50, 48, 43, 43, 48, 50, 50, 43};  // one per bar
  const int tpq = 96, eighth = tpq / 2;
  struct Ev { uint32_t at; std::string bytes; };
  std::vector<Ev> evs;
  auto ev = [&](uint32_t at, std::initializer_list<int> b) {
    std::string s;
    for (int x : b) s.push_back(char(x));
    evs.push_back({at, s});
  };
  ev(0, {0xC0, 73});  // flute
  ev(0, {0xC1, 24});  // nylon guitar
  uint32_t at = 0;
  for (const Note& n : melody) {
    uint32_t len = uint32_t(n.beats * eighth);
    if (n.key) {
      ev(at, {0x90, n.key, 92});
      ev(at + len - 4, {0x80, n.key, 0});
    }
    at += len;
  }
  for (int bar = 0; bar < 16; ++bar) {
    uint32_t b0 = uint32_t(bar * 8 * eighth);
    int root = bass[bar];
    ev(b0, {0x91, root, 80});
    ev(b0 + 3 * eighth, {0x81, root, 0});
    for (int beat = 1; beat < 4; ++beat) {
      uint32_t t = b0 + uint32_t(beat * 2 * eighth);
      for (int k : {12, 16, 19}) ev(t, {0x91, root + k, 56});
      for (int k : {12, 16, 19}) ev(t + eighth, {0x81, root + k, 0});
    }
  }
  std::stable_sort(evs.begin(), evs.end(), [](const Ev& a, const Ev& b) { return a.at < b.at; });
  std::string track;
  // Tempo: 110 quarter notes a minute.
  track += std::string("\x00\xFF\x51\x03", 4);
  Be(track, 60000000 / 110, 3);
  uint32_t last = 0;
  for (const Ev& e : evs) {
    uint32_t d = e.at - last;
    last = e.at;
    // Variable-length delta time.
    std::string vlq(1, char(d & 0x7F));
    for (d >>= 7; d; d >>= 7) vlq.insert(vlq.begin(), char(0x80 | (d & 0x7F)));
    track += vlq + e.bytes;
  }
  track += std::string("\x00\xFF\x2F\x00", 4);
  std::string s = "MThd";
  Be(s, 6, 4); Be(s, 0, 2); Be(s, 1, 2); Be(s, tpq, 2);
  s += "MTrk";
  Be(s, uint32_t(track.size()), 4);
  return s + track;
}

}  // namespace sample
