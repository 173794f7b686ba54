// The six sound effects, synthesized: 16-bit mono PCM, no clipping, short fades.
#include "content.h"
#include "image.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace gen {
namespace {

// Every length and frequency below is in samples of this rate, and WriteWav stores it as the
// file's sample rate.
const int kRate = 22050;
const double kPi = 3.14159265358979323846;

struct Sound {
    std::vector<double> s;
    // The sample count is truncated: 0.42 seconds gives 9261 samples.
    explicit Sound(double seconds) : s(size_t(seconds * kRate)) {}
    double T(size_t i) const { return double(i) / kRate; }
};

// One-pole low-pass: gives noise a rumble or a hiss.
struct LowPass {
    double y = 0, k;
    // k is the fraction of the gap to the input closed each sample; a 900 Hz cutoff gives k ≈
    // 0.226, and a lower cutoff gives a smaller k and a duller sound.
    explicit LowPass(double cutoff) : k(1.0 - std::exp(-2.0 * kPi * cutoff / kRate)) {}
    double Step(double x) { return y += k * (x - y); }
};

double Noise(Rng& rng) { return rng.Range(-1.0f, 1.0f); }

// Scale to a peak of 0.8 of full range and fade both ends so nothing clicks.
void Finish(Sound& snd, double fadeIn, double fadeOut) {
    double peak = 0;
    for (double v : snd.s) peak = std::max(peak, std::fabs(v));
    // A silent buffer gets gain 0 instead of dividing by zero; a peak of 2.0 gives gain 0.4.
    double gain = peak > 0 ? 0.8 / peak : 0;
    const size_t n = snd.s.size();
    // fadeIn and fadeOut must be positive, since they become divisors; 0.06 s of fade-out is 1323
    // samples.
    const size_t in = size_t(fadeIn * kRate), out = size_t(fadeOut * kRate);
    for (size_t i = 0; i < n; ++i) {
        double g = gain;
        if (i < in) g *= double(i) / double(in);
        // The gain falls linearly to exactly 0 on the last sample, where n - 1 - i is 0.
        if (i + out >= n) g *= double(n - 1 - i) / double(out);
        snd.s[i] *= g;
    }
}

void WriteWav(const std::string& path, const Sound& snd) {
    std::vector<uint8_t> b;
    auto put16 = [&](uint32_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
    auto put32 = [&](uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    const uint32_t dataBytes = uint32_t(snd.s.size() * 2);
    tag("RIFF");
    // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk,
    // 8 for the data header, then the samples.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    // The byte rate is 44100, since each mono 16-bit sample takes 2 bytes; the next field is the
    // matching block alignment.
    put32(kRate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (double v : snd.s) {
        // Samples are clamped symmetrically to ±32767; after Finish's 0.8 peak this only guards
        // rounding.
        long q = std::lround(v * 32767.0);
        if (q > 32767) q = 32767;
        if (q < -32767) q = -32767;
        put16(uint32_t(int16_t(q)) & 0xFFFF);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    size_t n = std::fwrite(b.data(), 1, b.size(), f);
    // The file is closed before the count check, so a short write still releases the handle before
    // throwing.
    std::fclose(f);
    if (n != b.size()) throw std::runtime_error("short write " + path);
}

// A bright beam: a falling whistle with a shimmer of harmonics.
Sound Phaser() {
    Sound snd(0.42);
    double phase = 0;
    for (size_t i = 0; i < snd.s.size(); ++i) {
        double t = snd.T(i);
        double f = 1900.0 * std::exp(-t * 4.0) + 520.0 + 40.0 * std::sin(2 * kPi * 38.0 * t);
        // The phase accumulates each sample's frequency, so the sweep stays continuous; the pitch
        // starts near 2420 Hz and settles toward 520 Hz with a 38 Hz wobble.
        phase += 2 * kPi * f / kRate;
        double env = std::exp(-t * 7.0);
        snd.s[i] = env * (std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.18 * std::sin(3.01 * phase));
    }
    Finish(snd, 0.004, 0.06);
    return snd;
}

// A launch thump: a falling low tone under a puff of filtered noise.
Sound Torpedo() {
    Sound snd(0.75);
    Rng rng(0x7041);
    LowPass lp(900), lp2(300);
    double phase = 0;
    for (size_t i = 0; i < snd.s.size(); ++i) {
        double t = snd.T(i);
        double f = 45.0 + 140.0 * std::exp(-t * 9.0);
        phase += 2 * kPi * f / kRate;
        double thump = std::sin(phase) * std::exp(-t * 6.0);
        // The min term ramps the noise in over the first 25 ms instead of starting it at full
        // level.
        double whoosh = lp.Step(Noise(rng)) * std::exp(-t * 4.5) * std::min(1.0, t * 40.0);
        double body = lp2.Step(Noise(rng)) * std::exp(-t * 9.0);
        snd.s[i] = thump + 1.6 * whoosh + 1.2 * body;
    }
    Finish(snd, 0.003, 0.12);
    return snd;
}

// A crackling buzz: a rough sawtooth, ring-modulated, with random crackles.
Sound Disrupter() {
    Sound snd(0.55);
    Rng rng(0xD15);
    LowPass lp(3500);
    double phase = 0, crackle = 0;
    for (size_t i = 0; i < snd.s.size(); ++i) {
        double t = snd.T(i);
        double f = 95.0 + 30.0 * std::sin(2 * kPi * 7.0 * t);
        // Here the phase counts cycles rather than radians, so its fractional part maps straight
        // onto a sawtooth from -1 to 1.
        phase += f / kRate;
        double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
        double ring = std::sin(2 * kPi * 1130.0 * t);
        // At about 0.4% of samples, roughly 88 times a second, a crackle of random sign and size
        // 0.6 to 1 starts, then decays by 0.985 per sample.
        if (rng.Unit() < 0.004) crackle = rng.Range(0.6f, 1.0f) * (rng.Unit() < 0.5f ? -1 : 1);
        crackle *= 0.985;
        double env = std::exp(-t * 3.5);
        snd.s[i] = env * (0.7 * saw * (0.6 + 0.4 * ring) + lp.Step(Noise(rng)) * 0.5 + crackle);
    }
    Finish(snd, 0.003, 0.07);
    return snd;
}

// A short turret blip.
Sound Pulse() {
    Sound snd(0.12);
    double phase = 0;
    for (size_t i = 0; i < snd.s.size(); ++i) {
        double t = snd.T(i);
        // The pitch falls linearly from 1250 Hz to 830 Hz over the 0.12 s.
        double f = 1250.0 - 3500.0 * t;
        phase += 2 * kPi * f / kRate;
        double env = std::exp(-t * 30.0);
        double square = std::sin(phase) + 0.3 * std::sin(3 * phase);
        snd.s[i] = env * square;
    }
    Finish(snd, 0.002, 0.03);
    return snd;
}

// A ship blowing up: a long low rumble with a sharp start.
Sound BigExplosion() {
    Sound snd(1.6);
    Rng rng(0x6BAD);
    LowPass rumble(160), rumble2(70), crack(2500);
    double phase = 0;
    for (size_t i = 0; i < snd.s.size(); ++i) {
        double t = snd.T(i);
        double n1 = rumble.Step(Noise(rng));
        double n2 = rumble2.Step(Noise(rng));
        double c = crack.Step(Noise(rng)) * std::exp(-t * 14.0);
        // The boom tone glides from 68 Hz down toward 38 Hz.
        phase += 2 * kPi * (38.0 + 30.0 * std::exp(-t * 3.0)) / kRate;
        double boom = std::sin(phase) * std::exp(-t * 2.5);
        double env = std::exp(-t * 1.9);
        snd.s[i] = env * (3.0 * n1 + 4.0 * n2) + 0.9 * c + 0.8 * boom;
    }
    Finish(snd, 0.003, 0.35);
    return snd;
}

// A shot bursting: a short crack and a puff.
Sound SmallExplosion() {
    Sound snd(0.6);
    Rng rng(0x3B);
    LowPass body(600), crack(4000);
    for (size_t i = 0; i < snd.s.size(); ++i) {
        double t = snd.T(i);
        double b = body.Step(Noise(rng)) * std::exp(-t * 6.0);
        double c = crack.Step(Noise(rng)) * std::exp(-t * 25.0);
        snd.s[i] = 2.2 * b + c;
    }
    Finish(snd, 0.002, 0.15);
    return snd;
}

}  // namespace

// Expects dir/sound to exist already; any write failure throws out of this call, and sounds after
// it are not written.
void WriteSounds(const std::string& dir) {
    WriteWav(dir + "/sound/phaser.wav", Phaser());
    WriteWav(dir + "/sound/torpedo.wav", Torpedo());
    WriteWav(dir + "/sound/disrupter.wav", Disrupter());
    WriteWav(dir + "/sound/pulse.wav", Pulse());
    WriteWav(dir + "/sound/xp6.wav", BigExplosion());
    WriteWav(dir + "/sound/xp3.wav", SmallExplosion());
}

}  // namespace gen
