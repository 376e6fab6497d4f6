// SPDX-License-Identifier: GPL-3.0-or-later
// The six sounds, synthesised: skis on the in-run (loop), the wind (loop), the start signal,
// the take-off, the landing with the crowd, and twenty seconds of title music.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/assetgen.h"

namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2 * kPi;

int Samples(float seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// RBJ biquad filters, run sample by sample.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

void SetBandpass(Biquad& f, float hz, float q) {
    const float w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    f.b0 = alpha / a0;
    f.b1 = 0;
    f.b2 = -alpha / a0;
    f.a1 = -2 * std::cos(w) / a0;
    f.a2 = (1 - alpha) / a0;
}

void SetLowpass(Biquad& f, float hz, float q = 0.707f) {
    const float w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    const float c = std::cos(w);
    f.b0 = (1 - c) / 2 / a0;
    f.b1 = (1 - c) / a0;
    f.b2 = (1 - c) / 2 / a0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alpha) / a0;
}

void SetHighpass(Biquad& f, float hz, float q = 0.707f) {
    const float w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    const float c = std::cos(w);
    f.b0 = (1 + c) / 2 / a0;
    f.b1 = -(1 + c) / a0;
    f.b2 = (1 + c) / 2 / a0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alpha) / a0;
}

float Run(Biquad& f, float x) {
    const float y = f.b0 * x + f.b1 * f.x1 + f.b2 * f.x2 - f.a1 * f.y1 - f.a2 * f.y2;
    f.x2 = f.x1;
    f.x1 = x;
    f.y2 = f.y1;
    f.y1 = y;
    return y;
}

float White(Rng& rng) {
    return Uniform(rng, -1, 1);
}

void Normalise(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top > 0) {
        for (float& v : s) v *= peak / top;
    }
}

// Joins the end of a sound to its start for looping: the last `fade` samples of raw, which
// go on where the loop ends, are crossfaded into its first ones (equal power, since the
// material is noise-like), so the loop's last sample flows into its first.
std::vector<float> Loop(const std::vector<float>& raw, int fade) {
    const int n = static_cast<int>(raw.size()) - fade;
    std::vector<float> out(raw.begin(), raw.begin() + n);
    for (int i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i) / fade;
        out[i] = raw[i] * std::sqrt(t) + raw[n + i] * std::sqrt(1 - t);
    }
    return out;
}

// Short fades at both ends of a one-shot sound, so it starts and stops without a click.
void Taper(std::vector<float>& s, float inSeconds, float outSeconds) {
    const int in = Samples(inSeconds), out = Samples(outSeconds);
    for (int i = 0; i < in && i < static_cast<int>(s.size()); ++i)
        s[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out && i < static_cast<int>(s.size()); ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

// --- In-run and wind ------------------------------------------------------------------------

Sound Inrun() {
    // Skis hissing along icy grooves over a low rumble of the track; the slow swells have
    // whole periods in the loop.
    const float seconds = 3.0f;
    const int fade = Samples(0.25f), n = Samples(seconds) + fade;
    Rng rng{501};
    Biquad hiss, hiss2, rumble, rumble2;
    SetBandpass(hiss, 2600, 0.9f);
    SetBandpass(hiss2, 5200, 1.4f);
    SetLowpass(rumble, 140);
    SetLowpass(rumble2, 220);
    std::vector<float> raw(n);
    float chatter = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float swell = 1 + 0.18f * std::sin(kTwoPi * t / seconds) +
                            0.1f * std::sin(kTwoPi * 4 * t / seconds + 1);
        const float noise = White(rng);
        // Ice crystals: a crackle of sparse clicks under the hiss.
        chatter = chatter * 0.92f + (Uniform(rng, 0, 1) < 0.004f ? White(rng) : 0);
        raw[i] = swell * (0.55f * Run(hiss, noise) + 0.22f * Run(hiss2, noise) + 0.15f * chatter) +
                 1.6f * Run(rumble2, Run(rumble, White(rng)));
    }
    Sound s{"najazd.wav", kRate, 1, Loop(raw, fade)};
    Normalise(s.samples, 0.55f);
    return s;
}

Sound Wind() {
    // Air rushing past: noise through two resonances that wander with the gusts.
    const float seconds = 6.0f;
    const int fade = Samples(0.5f), n = Samples(seconds) + fade;
    Rng rng{502};
    Biquad low, high, body;
    SetLowpass(body, 300);
    std::vector<float> raw(n);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float p = kTwoPi * t / seconds;
        const float gust = 0.65f + 0.25f * std::sin(p + 0.4f) + 0.12f * std::sin(3 * p + 2);
        if (i % 32 == 0) {
            SetBandpass(low, 420 + 160 * std::sin(p) + 70 * std::sin(5 * p), 3.5f);
            SetBandpass(high, 1150 + 380 * std::sin(2 * p + 1) + 120 * std::sin(7 * p), 5);
        }
        const float noise = White(rng);
        raw[i] = gust * (0.9f * Run(low, noise) + 0.45f * Run(high, noise) * gust) +
                 0.5f * Run(body, White(rng)) * gust;
    }
    Sound s{"wind.wav", kRate, 1, Loop(raw, fade)};
    Normalise(s.samples, 0.5f);
    return s;
}

// --- One-shots ------------------------------------------------------------------------------

// A clean electronic beep with a touch of odd harmonics.
void AddBeep(std::vector<float>& s, float start, float length, float hz, float level) {
    const int first = Samples(start), count = Samples(length);
    for (int i = 0; i < count && first + i < static_cast<int>(s.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = std::min(1.0f, t / 0.006f) * std::min(1.0f, (length - t) / 0.02f);
        const float phase = kTwoPi * hz * t;
        s[first + i] +=
            level * env *
            (std::sin(phase) + 0.18f * std::sin(3 * phase) + 0.06f * std::sin(5 * phase));
    }
}

Sound Start() {
    std::vector<float> s(Samples(1.3f), 0.0f);
    AddBeep(s, 0.0f, 0.13f, 880, 0.5f);
    AddBeep(s, 0.32f, 0.13f, 880, 0.5f);
    AddBeep(s, 0.64f, 0.55f, 1320, 0.55f);
    Sound out{"start.wav", kRate, 1, s};
    Normalise(out.samples, 0.7f);
    Taper(out.samples, 0.002f, 0.05f);
    return out;
}

Sound TakeOff() {
    // The skis leave the table with a knock, then the air takes the jumper: a rising rush.
    const int n = Samples(1.1f);
    Rng rng{503};
    Biquad sweep, air;
    SetLowpass(air, 900);
    std::vector<float> s(n);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        if (i % 32 == 0)
            SetBandpass(sweep, 350 + 2400 * std::pow(std::min(1.0f, t / 0.7f), 1.5f), 1.8f);
        const float rush = std::min(1.0f, t / 0.12f) * std::exp(-std::max(0.0f, t - 0.25f) * 3.5f);
        const float knock = std::sin(kTwoPi * (95 - 40 * t) * t) * std::exp(-t * 28);
        s[i] = 0.8f * rush * Run(sweep, White(rng)) + 0.3f * rush * Run(air, White(rng)) +
               0.9f * knock;
    }
    Sound out{"jump.wav", kRate, 1, s};
    Normalise(out.samples, 0.75f);
    Taper(out.samples, 0.001f, 0.08f);
    return out;
}

// A cowbell: two inharmonic partials through a short resonant body, struck.
void AddCowbell(std::vector<float>& s, float start, float hz, float level) {
    const int first = Samples(start), count = Samples(0.6f);
    for (int i = 0; i < count && first + i < static_cast<int>(s.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = std::exp(-t * 9) * std::min(1.0f, t / 0.001f);
        const float square = std::sin(kTwoPi * hz * t) > 0 ? 1.0f : -1.0f;
        const float square2 = std::sin(kTwoPi * hz * 1.48f * t) > 0 ? 1.0f : -1.0f;
        s[first + i] += level * env * 0.5f * (square + square2) * (0.6f + 0.4f * std::exp(-t * 30));
    }
}

Sound Landing() {
    // Thud of the skis, the snow spraying, and the stands erupting with cheers and cowbells.
    const int n = Samples(4.0f);
    Rng rng{504};
    std::vector<float> s(n, 0.0f);
    Biquad spray, crowdBand, crowdLow, bells;
    SetBandpass(spray, 2200, 0.8f);
    SetBandpass(crowdBand, 900, 0.6f);
    SetLowpass(crowdLow, 2600);
    SetHighpass(bells, 900);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float thud = std::sin(kTwoPi * (85 - 45 * std::min(t, 0.3f)) * t) * std::exp(-t * 11);
        const float crunch = Run(spray, White(rng)) * std::exp(-t * 4.5f) *
                             std::min(1.0f, t / 0.01f) *
                             (0.7f + 0.3f * (Uniform(rng, 0, 1) < 0.3f));
        const float swell = Smooth(0.05f, 0.7f, t) * std::exp(-std::max(0.0f, t - 1.2f) * 0.9f);
        const float roar = Run(crowdLow, Run(crowdBand, White(rng))) * swell;
        s[i] = 1.1f * thud + 0.7f * crunch + 1.4f * roar;
    }
    // Voices in the crowd: "ah" on many pitches, each rising in on its own.
    for (int v = 0; v < 14; ++v) {
        const float pitch = Uniform(rng, 160, 420), onset = Uniform(rng, 0.08f, 0.45f);
        const float vibrato = Uniform(rng, 4, 7), pan = Uniform(rng, 0, kTwoPi);
        const float decay = Uniform(rng, 0.7f, 1.1f);
        Biquad f1, f2;
        SetBandpass(f1, Uniform(rng, 650, 800), 4);
        SetBandpass(f2, Uniform(rng, 1100, 1300), 5);
        float phase = 0;
        for (int i = Samples(onset); i < n; ++i) {
            const float t = static_cast<float>(i) / kRate - onset;
            const float env = Smooth(0, 0.35f, t) * std::exp(-std::max(0.0f, t - 0.9f) * decay);
            phase += (pitch * (1 + 0.012f * std::sin(kTwoPi * vibrato * t + pan)) +
                      30 * Smooth(0, 0.5f, t)) /
                     kRate;
            const float saw = 2 * (phase - std::floor(phase)) - 1;
            s[i] += 0.09f * env * (Run(f1, saw) + 0.6f * Run(f2, saw));
        }
    }
    for (int k = 0; k < 12; ++k) {
        AddCowbell(s, Uniform(rng, 0.3f, 3.3f), Uniform(rng, 540, 760), Uniform(rng, 0.05f, 0.1f));
    }
    Sound out{"land.wav", kRate, 1, s};
    Normalise(out.samples, 0.8f);
    Taper(out.samples, 0.001f, 0.6f);
    return out;
}

// --- Title music ----------------------------------------------------------------------------

float NoteHz(int midi) {
    return 440 * std::pow(2.0f, (midi - 69) / 12.0f);
}

struct Note {
    float beat, length;
    int midi;
};

struct Stereo {
    std::vector<float> left, right;
};

void Place(Stereo& mix, int at, float value, float pan) {
    if (at < 0 || at >= static_cast<int>(mix.left.size())) return;
    mix.left[at] += value * std::sqrt(1 - pan);
    mix.right[at] += value * std::sqrt(pan);
}

constexpr float kBeat = 0.5f;  // 120 beats a minute

// A bell-like lead: two-operator FM with a bright strike that mellows.
void BellVoice(Stereo& mix, const Note& n, float level, float pan) {
    const float hz = NoteHz(n.midi), seconds = n.length * kBeat + 0.9f;
    const int first = Samples(n.beat * kBeat), count = Samples(seconds);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = std::min(1.0f, t / 0.004f) * std::exp(-t * 2.6f) *
                          (t < n.length * kBeat ? 1 : std::exp(-(t - n.length * kBeat) * 6));
        const float index = 2.2f * std::exp(-t * 5);
        const float v = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * 2 * t)) +
                        0.25f * std::sin(kTwoPi * hz * 4 * t) * std::exp(-t * 9);
        Place(mix, first + i, level * env * v, pan);
    }
}

// A warm pad: detuned triangles, slow in and out, a little apart left and right.
void PadChord(Stereo& mix, float beat, float beats, const std::vector<int>& notes, float level) {
    const int first = Samples(beat * kBeat), count = Samples(beats * kBeat + 0.6f);
    for (int k = 0; k < static_cast<int>(notes.size()); ++k) {
        const float hz = NoteHz(notes[k]);
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float hold = beats * kBeat;
            const float env = Smooth(0, 0.35f, t) * (t < hold ? 1 : std::exp(-(t - hold) * 7));
            auto tri = [](float phase) {
                return 2 * std::fabs(2 * (phase - std::floor(phase + 0.5f))) - 1;
            };
            const float l = tri(hz * 0.997f * t + k * 0.13f), r = tri(hz * 1.003f * t + k * 0.29f);
            const int at = first + i;
            if (at >= static_cast<int>(mix.left.size())) break;
            mix.left[at] += level * env * l;
            mix.right[at] += level * env * r;
        }
    }
}

void BassNote(Stereo& mix, const Note& n, float level) {
    const float hz = NoteHz(n.midi), seconds = n.length * kBeat;
    const int first = Samples(n.beat * kBeat), count = Samples(seconds + 0.1f);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = std::min(1.0f, t / 0.008f) * std::exp(-t * 1.5f) *
                          Smooth(seconds + 0.1f, seconds - 0.05f, t);
        const float v =
            std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2 * hz * t) * std::exp(-t * 6);
        Place(mix, first + i, level * env * v, 0.5f);
    }
}

void Kick(Stereo& mix, float beat, float level) {
    const int first = Samples(beat * kBeat);
    for (int i = 0; i < Samples(0.3f); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float hz = 50 + 90 * std::exp(-t * 30);
        Place(mix, first + i, level * std::sin(kTwoPi * hz * t) * std::exp(-t * 12), 0.5f);
    }
}

// Sleigh bells: a shake of tiny jingles, bright and short.
void Jingle(Stereo& mix, float beat, float level, float pan, Rng& rng) {
    const int first = Samples(beat * kBeat);
    Biquad ring;
    SetBandpass(ring, 7200, 3);
    for (int i = 0; i < Samples(0.18f); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = std::min(1.0f, t / 0.003f) * std::exp(-t * 22);
        const float v = Run(ring, White(rng)) +
                        0.3f * std::sin(kTwoPi * 5400 * t) * std::sin(kTwoPi * 6100 * t);
        Place(mix, first + i, level * env * v, pan);
    }
}

// A small room: four combs and two allpasses per side (a Schroeder reverberator).
void Reverb(std::vector<float>& s, int spread, float wet) {
    const int combs[4] = {1557 + spread, 1617 + spread, 1491 + spread, 1422 + spread};
    std::vector<float> out(s.size(), 0.0f);
    for (int d : combs) {
        std::vector<float> line(d, 0.0f);
        float damp = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const float y = line[i % d];
            damp = y * 0.75f + damp * 0.25f;
            line[i % d] = s[i] + damp * 0.8f;
            out[i] += y * 0.25f;
        }
    }
    for (int d : {225 + spread, 556 + spread}) {
        std::vector<float> line(d, 0.0f);
        for (size_t i = 0; i < out.size(); ++i) {
            const float b = line[i % d];
            const float y = -out[i] + b;
            line[i % d] = out[i] + b * 0.5f;
            out[i] = y;
        }
    }
    for (size_t i = 0; i < s.size(); ++i) s[i] = s[i] * (1 - wet) + out[i] * wet;
}

constexpr float kTitlePeak = 0.48f;

// Mastering: a compressor linked across both sides (quick attack, slow release) that brings
// the loud bars down towards the quiet ones, then a soft knee that rounds what peaks remain,
// so the tune keeps its loudness at half the peak level.
void Master(Stereo& mix) {
    // A known level for the threshold; both sides by the same factor, to keep their balance.
    float top = 0;
    for (size_t i = 0; i < mix.left.size(); ++i) {
        top = std::max({top, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    }
    if (top > 0) {
        for (size_t i = 0; i < mix.left.size(); ++i) {
            mix.left[i] /= top;
            mix.right[i] /= top;
        }
    }
    const float attack = std::exp(-1.0f / (0.004f * kRate));
    const float release = std::exp(-1.0f / (0.25f * kRate));
    const float threshold = 0.1f, ratio = 5;
    float envelope = 0;
    for (size_t i = 0; i < mix.left.size(); ++i) {
        const float level = std::max(std::fabs(mix.left[i]), std::fabs(mix.right[i]));
        const float k = level > envelope ? attack : release;
        envelope = envelope * k + level * (1 - k);
        const float gain =
            envelope > threshold ? std::pow(envelope / threshold, 1 / ratio - 1) : 1.0f;
        mix.left[i] = std::tanh(mix.left[i] * gain * 5);
        mix.right[i] = std::tanh(mix.right[i] * gain * 5);
    }
}

Sound TitleMusic() {
    const float seconds = 20.5f;
    Stereo mix{std::vector<float>(Samples(seconds), 0.0f),
               std::vector<float>(Samples(seconds), 0.0f)};
    // D major, four beats a bar: D A Bm G | D A G A | D.
    const int D = 62, Fs = 66, G = 67, A = 69, B = 71, Cs = 73, E = 64;
    const std::vector<std::vector<int>> chords = {
        {D - 12, Fs - 12, A - 12, D},      {A - 12, Cs - 12, E, A - 12 + 12},
        {B - 24, D - 12, Fs - 12, B - 12}, {G - 24, B - 24, D - 12, G - 12},
        {D - 12, Fs - 12, A - 12, D},      {A - 12, Cs - 12, E, A},
        {G - 24, B - 24, D - 12, G - 12},  {A - 12, Cs - 12, E, A},
        {D - 12, Fs - 12, A - 12, D},
    };
    const int roots[] = {D - 24, A - 36, B - 36, G - 36, D - 24, A - 36, G - 36, A - 36, D - 24};
    for (int bar = 0; bar < 9; ++bar) {
        const float beats = bar == 8 ? 6 : 4;
        PadChord(mix, bar * 4.0f, beats, chords[bar], 0.045f);
        BassNote(mix, {bar * 4.0f, 2, roots[bar]}, 0.32f);
        if (bar < 8) BassNote(mix, {bar * 4.0f + 2, 1.5f, roots[bar] + (bar % 2 ? 7 : 12)}, 0.22f);
    }
    const std::vector<Note> melody = {
        {0, 1, 66},        {1, 1, 69},        {2, 1.5f, 74},     {3.5f, 0.5f, 73},
        {4, 1, 76},        {5, 0.5f, 73},     {5.5f, 0.5f, 69},  {6, 1.5f, 76},
        {7.5f, 0.5f, 74},  {8, 1, 74},        {9, 1, 71},        {10, 1.5f, 78},
        {11.5f, 0.5f, 76}, {12, 1, 74},       {13, 0.5f, 71},    {13.5f, 0.5f, 67},
        {14, 2, 69},       {16, 1, 66},       {17, 1, 69},       {18, 1, 74},
        {19, 1, 78},       {20, 1.5f, 76},    {21.5f, 0.5f, 73}, {22, 1.5f, 81},
        {23.5f, 0.5f, 79}, {24, 1, 78},       {25, 1, 76},       {26, 1, 74},
        {27, 1, 71},       {28, 1, 73},       {29, 1, 76},       {30, 1, 81},
        {31, 0.5f, 79},    {31.5f, 0.5f, 76}, {32, 4, 74},
    };
    for (const Note& n : melody) BellVoice(mix, n, 0.2f, 0.6f);
    // A harmony a third or sixth below in the second half.
    for (const Note& n : melody) {
        if (n.beat < 16) continue;
        BellVoice(mix, {n.beat, n.length, n.midi - (n.midi % 12 == 2 || n.midi % 12 == 7 ? 5 : 4)},
                  0.09f, 0.3f);
    }
    // Arpeggios that sparkle over bars 5 to 8.
    for (int bar = 4; bar < 8; ++bar) {
        for (int step = 0; step < 8; ++step) {
            const auto& chord = chords[bar];
            const int note = chord[1 + step % 3] + 24;
            BellVoice(mix, {bar * 4.0f + step * 0.5f, 0.4f, note}, 0.045f, 0.8f);
        }
    }
    // Rhythm from the second bar: soft kick on one and three, sleigh bells on the offbeats.
    Rng rng{505};
    for (int beat = 4; beat < 32; ++beat) {
        if (beat % 2 == 0) Kick(mix, static_cast<float>(beat), 0.35f);
        Jingle(mix, beat + 0.5f, 0.09f, 0.25f, rng);
        if (beat % 2 == 1) Jingle(mix, static_cast<float>(beat), 0.12f, 0.3f, rng);
    }
    Kick(mix, 32, 0.4f);
    Reverb(mix.left, 0, 0.22f);
    Reverb(mix.right, 23, 0.22f);
    Master(mix);
    // The last two seconds fade away.
    Sound out{"m2.wav", kRate, 2, {}};
    out.samples.resize(mix.left.size() * 2);
    for (size_t i = 0; i < mix.left.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float fade = 1 - Smooth(seconds - 2.5f, seconds, t);
        out.samples[i * 2] = mix.left[i] * fade;
        out.samples[i * 2 + 1] = mix.right[i] * fade;
    }
    // The intro starts the tune in two frames running, so two copies play on top of each
    // other: each peaks below half of full scale, and their sum never clips.
    Normalise(out.samples, kTitlePeak);
    Taper(out.samples, 0.001f, 0.01f);
    return out;
}

}  // namespace

std::vector<Sound> SynthesiseAllSounds() {
    std::vector<Sound> sounds(6);
    Sound (*makers[6])() = {Inrun, TakeOff, Start, Wind, Landing, TitleMusic};
    ParallelFor(6, [&](int i) { sounds[i] = makers[i](); });
    return sounds;
}
