/*
 * Builds short sounds as float samples in memory, one note after another, from a tone's wave, note
 * frequencies, length, gain and fades. Out-of-range or non-finite settings are clamped or replaced
 * first, then every note fills an equal slot of the buffer. A companion function derives a
 * three-note tone from a sound's name, which can be passed to the synthesiser like any other.
 * Nothing is kept between calls, so equal input gives equal samples.
 */
#include "runtime/sdl/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace rt::sdl {

namespace {

constexpr std::size_t kMaxNotes = 512;
constexpr double kMaxNoteSeconds = 10;
constexpr double kMaxSeconds = 60;
constexpr double kMinEdgeSeconds = 0.004;
constexpr int kMaxHarmonics = 12;

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// One period of the wave at phase `t` in [0, 1), peak at most 1.
double wave(ToneDef::Wave kind, double t, int harmonics) {
    constexpr double twoPi = 2 * std::numbers::pi;
    switch (kind) {
    case ToneDef::Wave::Sine:
        return std::sin(twoPi * t);
    case ToneDef::Wave::Triangle:
        return t < 0.25 ? 4 * t : (t < 0.75 ? 2 - 4 * t : 4 * t - 4);
    case ToneDef::Wave::Square:
    case ToneDef::Wave::Saw: {
        const bool oddOnly = kind == ToneDef::Wave::Square;
        double sum = 0, norm = 0;
        // Dividing by the sum of the weights keeps the peak within 1 however many harmonics are
        // added. With a limit of 4, a square adds harmonics 1 and 3 and divides by 1 + 1/3.
        for (int k = 1; k <= harmonics; k += oddOnly ? 2 : 1) {
            sum += std::sin(twoPi * k * t) / k;
            norm += 1.0 / k;
        }
        return norm > 0 ? sum / norm : 0;
    }
    case ToneDef::Wave::Noise:
        return 0;  // made by the caller
    }
    return 0;
}

}  // namespace

std::vector<float> synthesiseTone(const ToneDef& tone, int sampleRate) {
    std::vector<float> out;
    if (sampleRate <= 0) return out;
    const double rate = sampleRate;
    const double nyquist = rate / 2;
    const double noteSeconds = std::clamp(finiteOr(tone.noteSeconds, 0.2), 0.0, kMaxNoteSeconds);
    const double gain = std::clamp(finiteOr(tone.gain, 0.5), 0.0, 1.0);
    // Notes past either limit are dropped: at 0.5 seconds each, 60 seconds leaves room for 120. A
    // zero length gives no notes and avoids the division.
    const std::size_t count = std::min({tone.notes.size(), kMaxNotes,
                                        noteSeconds > 0 ? static_cast<std::size_t>(kMaxSeconds / noteSeconds) : 0});
    const auto noteSamples = static_cast<std::size_t>(std::lround(noteSeconds * rate));
    if (count == 0 || noteSamples == 0) return out;

    // Attack and release fit inside the note together.
    double attack = std::max(kMinEdgeSeconds, finiteOr(tone.attack, 0));
    double release = std::max(kMinEdgeSeconds, finiteOr(tone.release, 0));
    if (attack + release > noteSeconds) {
        // Both fades shrink in proportion: 0.1 and 0.08 seconds in a 0.09 second note become 0.05
        // and 0.04.
        const double scale = noteSeconds / (attack + release);
        attack *= scale;
        release *= scale;
    }
    const double attackSamples = std::max(1.0, attack * rate);
    const double releaseSamples = std::max(1.0, release * rate);

    out.assign(count * noteSamples, 0.0f);
    std::uint32_t noise = 0x9e3779b9u;
    for (std::size_t n = 0; n < count; ++n) {
        const double freq = finiteOr(tone.notes[n], 0);
        // The slot stays at zero, so such a note acts as a rest and the later ones keep their
        // time.
        if (freq <= 0 || freq >= nyquist) continue;
        // Harmonics above half the sample rate would fold back as false tones. At 44100 Hz a 5000
        // Hz note gets 4, the highest at 20000 Hz.
        const int harmonics = std::clamp(static_cast<int>(nyquist / freq), 1, kMaxHarmonics);
        double lowPass = 0;
        float* note = out.data() + n * noteSamples;
        for (std::size_t i = 0; i < noteSamples; ++i) {
            const double s = static_cast<double>(i);
            double value;
            if (tone.wave == ToneDef::Wave::Noise) {
                noise = noise * 1664525u + 1013904223u;
                // The upper 24 bits, scaled to [-1, 1); the low bits of such a generator repeat
                // quickly.
                const double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
                // A one-pole low-pass whose corner follows the note's frequency.
                const double k = std::clamp(freq / nyquist, 0.01, 1.0);
                lowPass += k * (white - lowPass);
                // Smoothing lowers the level, more so for a small k, so dividing by its root
                // brings it back up; the clamp catches peaks that this lifts past 1.
                value = std::clamp(lowPass / std::sqrt(k), -1.0, 1.0);
            } else {
                value = wave(tone.wave, std::fmod(freq * s / rate, 1.0), harmonics);
            }
            const double remaining = static_cast<double>(noteSamples - 1 - i);
            // The lowest of the three ramps wins, so a note's first and last samples are zero and
            // neighbouring notes join without a click.
            const double envelope = std::min({1.0, s / attackSamples, remaining / releaseSamples});
            note[i] = static_cast<float>(gain * envelope * value);
        }
    }
    return out;
}

ToneDef standInTone(std::string_view soundName) {
    // FNV-1a of the name picks the figure.
    std::uint32_t h = 2166136261u;
    for (const char c : soundName) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // A major pentatonic scale over two octaves from A3.
    static constexpr int kSteps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    ToneDef tone;
    tone.wave = ToneDef::Wave::Triangle;
    tone.noteSeconds = 0.09;
    tone.gain = 0.4;
    tone.attack = 0.005;
    tone.release = 0.03;
    for (int i = 0; i < 3; ++i) {
        // Shifts of 0, 4 and 8 bits give three picks from the one hash. Step 12 doubles 220 Hz to
        // 440, and the same name gives the same notes.
        const int step = kSteps[(h >> (i * 4)) % std::size(kSteps)];
        tone.notes.push_back(220.0 * std::pow(2.0, step / 12.0));
    }
    return tone;
}

}  // namespace rt::sdl
