// The 76 sound effects (".VOC"), synthesised: footsteps, creaks, growls,
// bursts, drips, wind, voices and little tunes, each 0.2 to 3 seconds at
// 8,000 to 22,222 Hz. Everything is integer arithmetic, so every machine
// writes the same bytes. Each sound starts and ends with a little silence
// (value 128), which the program's trims leave alone.

#include "tools/demodata/art_math.h"
#include "tools/demodata/catalogue.h"
#include "tools/demodata/families.h"
#include "tools/demodata/random.h"
#include "tools/demodata/voc_writer.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::demo {

namespace {

constexpr int kFull = 32767;
constexpr int kPadding = 12; // silent samples before and after each sound

// Oscillators, noise and filters at one sample rate; values are -32767..32767.
class Synth {
public:
    Synth(uint32_t rate, uint32_t seed) : rate(rate), random(seed) {}

    uint32_t rate;
    // One stream feeds every noise() call of a sound, so adding, removing or reordering calls
    // changes the noise in all later samples.
    Random random;

    // Phase steps for a frequency in hundredths of a hertz.
    uint32_t step(int centiHertz) const { return static_cast<uint32_t>((static_cast<uint64_t>(std::max(0, centiHertz)) << 32) / (100ull * rate)); }
    // A phase is a 32-bit fraction of one cycle and wraps by unsigned overflow; the 64-bit
    // multiply maps it onto 0..kTurn - 1. At 8000 samples a second, 1000 Hz gives a step of 2^32 /
    // 8, so eight samples make a cycle.
    static int sine(uint32_t phase) { return isin(static_cast<int>((static_cast<uint64_t>(phase) * kTurn) >> 32)) * 32; }
    static int saw(uint32_t phase) { return static_cast<int>(phase >> 16) - 32768; }
    static int square(uint32_t phase) { return phase < 0x80000000u ? 24000 : -24000; }
    int noise() { return static_cast<int>((random.next() >> 16) & 0xFFFF) - 32768; }
};

// One-pole low pass; k = 1..256 (256 passes everything).
struct LowPass {
    int k;
    int y = 0;
    // Call it once per sample, in order, since y carries over. The division truncates toward zero,
    // so y can stop short of a steady input: with k = 6, a difference of 42 gives 252 / 256 = 0
    // and no movement.
    int operator()(int x)
    {
        y += ((x - y) * k) / 256;
        return y;
    }
};

// State-variable band pass around a centre frequency, for formants and
// resonances. f and damping in 1/4096.
struct BandPass {
    // Tuning coefficient, 2 * sin(pi * hertz / rate) in 1/4096, with isin taken as spanning
    // -1024..1024. 900 Hz at 8000 samples a second comes to about 2835; centres above roughly 0.12
    // of the sample rate all land on the cap of 3000.
    int f;
    // 4096 / q, so a higher q damps less and rings longer; a q below 1 counts as 1.
    int damping;
    int64_t low = 0, band = 0;
    BandPass(const Synth& s, int hertz, int q) : f(std::min(3000, 2 * isin(static_cast<int>(static_cast<int64_t>(hertz) * kTurn / 2 / s.rate)) * 4)), damping(4096 / std::max(1, q)) {}
    int operator()(int x)
    {
        // The order matters: low takes the previous band, high takes the new low, and band then
        // takes that high.
        low += (f * band) / 4096;
        const int64_t high = x - low - (damping * band) / 4096;
        band += (f * high) / 4096;
        // Bounds the filter memory, so a strong resonance cannot outgrow the int that is returned.
        band = std::max<int64_t>(-1000000, std::min<int64_t>(1000000, band));
        low = std::max<int64_t>(-1000000, std::min<int64_t>(1000000, low));
        return static_cast<int>(band);
    }
};

// Envelope helpers over sample i of n.
int attackDecay(int i, int n, int attack)
{
    // With n = 100 and attack = 20, i = 10 gives 16383, i = 20 gives kFull and i = 60 gives 16383
    // again. The rising branch multiplies in int, which holds for attacks up to 65536 samples. An
    // attack of 0 starts at full level.
    if (i < attack)
        return kFull * i / std::max(1, attack);
    return static_cast<int>(static_cast<int64_t>(kFull) * (n - i) / std::max(1, n - attack));
}
// Exponential-looking decay: (1 - i/n)^3.
int decayCubed(int i, int n)
{
    // r is the part still to come, in 1024ths. Halfway, r = 512 and the result is 4095, an eighth
    // of kFull.
    const int64_t r = static_cast<int64_t>(n - i) * 1024 / std::max(1, n);
    return static_cast<int>(r * r * r * kFull / (1024ll * 1024 * 1024));
}
// Fixed-point gain where kFull stands for 1. The product needs 64 bits because a filter output can
// be far larger than one full-scale sample.
int scale(int value, int amount) { return static_cast<int>(static_cast<int64_t>(value) * amount / kFull); }

using Generator = std::function<int(Synth&, int i, int n)>;

// One row of the sound table. The name is both the file name and the seed of the noise, so
// renaming a sound that uses noise also changes its waveform.
struct Sound {
    const char* name;
    int milliseconds;
    uint8_t timeConstant;
    // Called with i = 0, 1, .. n - 1, once each. Phases and filter memory live inside it, so a
    // second pass over the same Sound would start from what the first one left behind.
    Generator make;
    bool repeatBlock = false;
};

// ---- families ----

// A footstep: a low thump and a grain of noise; `grit` adds crunch.
Generator footstep(int pitch, int grit, int mud)
{
    // The state sits behind shared pointers because by-value captures are const inside the lambda,
    // and because copies of a Generator must continue the same filter and phase.
    auto lp = std::make_shared<LowPass>(LowPass { 40 + grit });
    auto phase = std::make_shared<uint32_t>(0);
    return [=](Synth& s, int i, int n) {
        // The pitch slides down by nearly 40 Hz over the sound, for example from 90 to about 50
        // Hz; step() takes hundredths of a hertz.
        const int thump = scale(Synth::sine(*phase += s.step(pitch * 100 - i * 4000 / n * 100 / 100)), decayCubed(i, n / 2 + 1));
        int grain = scale((*lp)(s.noise()), decayCubed(i, n));
        // Mud makes the grain flutter between about zero and full level: mud = 3 gives one flutter
        // per 159 samples or so. Without the test, a dry step would get sine(0) and play its grain
        // at half level.
        if (mud > 0)
            grain = scale(grain, kFull / 2 + Synth::sine(static_cast<uint32_t>(i) * static_cast<uint32_t>(mud) * 9000000u) / 2);
        return thump / 2 + grain;
    };
}

// A creak: a slow sawtooth whose pitch wanders, through a resonance.
Generator creak(int low, int high, int speed)
{
    auto phase = std::make_shared<uint32_t>(0);
    auto bp = std::make_shared<std::unique_ptr<BandPass>>();
    return [=](Synth& s, int i, int n) {
        // The filter needs the sample rate, which is known only once a Synth is passed in, so the
        // first sample builds it.
        if (!*bp)
            *bp = std::make_unique<BandPass>(s, 900, 6);
        // Shifted to 0..2048, so that the next line moves the pitch between low and high and not
        // beyond them.
        const int wobble = isin(i * speed / 64) + 1024;
        const int pitch = low + (high - low) * wobble / 2048;
        const int raw = Synth::saw(*phase += s.step(pitch * 100)) / 2 + s.noise() / 16;
        return scale((**bp)(raw) * 2 + raw / 3, attackDecay(i, n, n / 10));
    };
}

// A growl: a rough low buzz with a rising and falling pitch and a formant.
Generator growl(int base, int sweep, int roughness, int formant)
{
    auto phase = std::make_shared<uint32_t>(0);
    auto bp = std::make_shared<std::unique_ptr<BandPass>>();
    auto lp = std::make_shared<LowPass>(LowPass { 30 });
    return [=](Synth& s, int i, int n) {
        if (!*bp)
            *bp = std::make_unique<BandPass>(s, formant, 4);
        const int contour = isin(static_cast<int>(static_cast<int64_t>(i) * (kTurn / 2) / n)); // 0 -> 1 -> 0
        // The low-passed noise drifts slowly, so it bends the pitch by up to roughness hertz
        // either way instead of adding hiss.
        const int pitch = base + sweep * contour / 1024 + (*lp)(s.noise()) * roughness / 32768;
        const int buzz = Synth::saw(*phase += s.step(pitch * 100));
        // A rougher growl gets more breath: roughness 20 divides the noise by 11, and 48 or more
        // by 4. The limit of 12 keeps the divisor from reaching zero.
        const int shaped = (**bp)(buzz) + buzz / 3 + s.noise() / (16 - std::min(12, roughness / 4));
        return scale(shaped, attackDecay(i, n, n / 6));
    };
}

// A hiss: noise through a high band, swelling and fading.
Generator hiss(int centre, int q)
{
    auto bp = std::make_shared<std::unique_ptr<BandPass>>();
    return [=](Synth& s, int i, int n) {
        if (!*bp)
            *bp = std::make_unique<BandPass>(s, centre, q);
        return scale((**bp)(s.noise()) * 2, attackDecay(i, n, n / 3));
    };
}

// A burst: a noise blast whose brightness falls; `rumble` lengthens the tail.
Generator burst(int brightness, int rumble)
{
    auto lp = std::make_shared<LowPass>(LowPass { brightness });
    auto rumbleLp = std::make_shared<LowPass>(LowPass { 6 });
    return [=](Synth& s, int i, int n) {
        // Closes the filter in step with the sound: brightness 120 has k = 60 halfway through. The
        // floor of 4 matters because k = 0 would freeze the output at its last value.
        lp->k = std::max(4, brightness - brightness * i / std::max(1, n));
        const int x = s.noise();
        // Both filters hear the same noise sample and share one envelope. The second stays at k =
        // 6, so the low part keeps its tone while the other dulls, and rumble sets its level.
        return scale((*lp)(x), decayCubed(i, n)) + scale((*rumbleLp)(x) * rumble, decayCubed(i, n)) / 2;
    };
}

// A whoosh: band-passed noise sweeping in pitch.
Generator whoosh(int from, int to)
{
    auto lp = std::make_shared<LowPass>(LowPass { 10 });
    return [=](Synth& s, int i, int n) {
        // Turns a frequency into a filter strength relative to the sample rate. At 11111 samples a
        // second, a sweep from 400 to 2500 moves k from 9 to about 57.
        lp->k = std::max(4, (from + (to - from) * i / std::max(1, n)) * 256 / static_cast<int>(s.rate));
        return scale((*lp)(s.noise()) * 2, attackDecay(i, n, n / 2));
    };
}

// A struck piece of metal: inharmonic partials ringing down.
Generator clang(int base)
{
    // make_shared value-initialises the array, so all four phases start at zero.
    auto phases = std::make_shared<std::array<uint32_t, 4>>();
    return [=](Synth& s, int i, int n) {
        const int ratios[4] = { 100, 276, 540, 893 };
        int sum = 0;
        // The ratios are in hundredths, so base * ratio is already in the unit step() takes: 330 *
        // 276 = 91080, or 910.8 Hz. Higher partials are also mixed in more quietly, by 1 / (k +
        // 1).
        for (int k = 0; k < 4; ++k)
            sum += scale(Synth::sine((*phases)[static_cast<size_t>(k)] += s.step(base * ratios[k])), decayCubed(i, n / (k + 1) + 1)) / (k + 1);
        return sum / 2 + (i < 40 ? s.noise() / 3 : 0);
    };
}

// A drop of water: a sine blip gliding up, and its echo.
Generator drip(int pitch, int echoMs)
{
    auto phase = std::make_shared<uint32_t>(0);
    return [=](Synth& s, int i, int n) {
        const int echo = static_cast<int>(s.rate) * echoMs / 1000;
        // The phase comes straight from j instead of a running total, so overlapping copies of the
        // blip need no state of their own. Times before the start or past a twelfth of a second
        // give silence.
        auto blip = [&](int j, int loud) {
            if (j < 0)
                return 0;
            const int length = static_cast<int>(s.rate) / 12;
            if (j >= length)
                return 0;
            return scale(Synth::sine(static_cast<uint32_t>(static_cast<uint64_t>(j) * s.step(pitch * 100 + j * 400))), decayCubed(j, length)) * loud / 100;
        };
        (void)phase;
        (void)n;
        // The second echo comes at twice the delay with 12 percent, about 35 percent of 35
        // percent.
        return blip(i, 100) + blip(i - echo, 35) + blip(i - 2 * echo, 12);
    };
}

// Wind: low noise whose loudness and tone swell slowly.
Generator wind(int speed, int tone)
{
    auto lp = std::make_shared<LowPass>(LowPass { 8 });
    auto lp2 = std::make_shared<LowPass>(LowPass { 8 });
    return [=](Synth& s, int i, int n) {
        // The offset keeps swell between about 276 and 2324, so the wind fades but does not die
        // away between gusts.
        const int swell = isin(i * speed / 256) + 1300;
        // With tone = 5 this moves k between 6 and 14, so louder gusts also sound brighter.
        lp->k = std::max(3, tone + swell / 256);
        return scale((*lp2)((*lp)(s.noise())) * 3, std::min(kFull, swell * 12)) * attackDecay(i, n, n / 5) / kFull;
    };
}

// Detuned sines with vibrato: eerie hums and choirs. Pitches in hertz.
Generator chord(std::vector<int> pitches, int vibrato, int breath)
{
    auto phases = std::make_shared<std::vector<uint32_t>>(pitches.size(), 0);
    return [=](Synth& s, int i, int n) {
        int sum = 0;
        for (size_t k = 0; k < pitches.size(); ++k) {
            // The vibrato is in hundredths of a hertz: 1600 bends each pitch by up to 16 Hz. The
            // offset of 300 per voice keeps the voices from bending in step.
            const int wobble = isin(i * 40 / 4 + static_cast<int>(k) * 300) * vibrato / 1024;
            // Dividing by the number of voices keeps the sum near one full-scale sine. The cast to
            // int is needed, because dividing a negative sample by a size_t would turn it into a
            // huge unsigned value.
            sum += Synth::sine((*phases)[k] += s.step(pitches[k] * 100 + wobble)) / static_cast<int>(pitches.size());
        }
        return scale(sum + s.noise() * breath / 100, attackDecay(i, n, n / 4));
    };
}

// A tune of square notes (hertz, 0 = rest), each `noteMs` long.
Generator tune(std::vector<int> notes, int noteMs)
{
    auto phase = std::make_shared<uint32_t>(0);
    return [=](Synth& s, int i, int n) {
        const int noteLength = static_cast<int>(s.rate) * noteMs / 1000;
        // The list must not be empty, or size() - 1 wraps. Time left after the last note stays on
        // that note: FANFARE1 has nine notes of 280 ms in 2600 ms, so its last note is struck
        // again for the final 80 ms.
        const size_t note = std::min(notes.size() - 1, static_cast<size_t>(i / noteLength));
        if (notes[note] == 0)
            return 0;
        const int j = i % noteLength;
        *phase += s.step(notes[note] * 100);
        // Doubling the phase puts the sine an octave above the square; the wrap of the unsigned
        // value is harmless.
        const int tone = Synth::square(*phase) / 2 + Synth::sine(*phase * 2) / 4;
        // Each note has its own attack and decay, under a fade over the whole tune. The tone stays
        // within about 20200, so the second product fits in an int.
        return scale(tone, attackDecay(j, noteLength, noteLength / 20)) * attackDecay(i, n, 1) / kFull;
    };
}

// Beats: thumps at regular times, `accent` every fourth.
Generator drums(int beatMs, int pitch)
{
    auto phase = std::make_shared<uint32_t>(0);
    return [=](Synth& s, int i, int) {
        const int beat = static_cast<int>(s.rate) * beatMs / 1000;
        const int j = i % beat;
        const bool accent = (i / beat) % 4 == 0;
        // The last third of each beat is silent, which separates the thumps.
        const int length = beat * 2 / 3;
        if (j >= length)
            return 0;
        // The pitch falls to about half within one thump, for example from 110 to 55 Hz.
        const int tone = Synth::sine(*phase += s.step((pitch - j * pitch / length / 2) * 100));
        return scale(tone + (j < 60 ? s.noise() / 2 : 0), decayCubed(j, length)) * (accent ? 100 : 70) / 100;
    };
}

// Chirps: quick rising sine sweeps at random times.
Generator chirps(int low, int high, int count, uint32_t seed)
{
    auto phase = std::make_shared<uint32_t>(0);
    auto starts = std::make_shared<std::vector<int>>();
    return [=](Synth& s, int i, int n) {
        // The start times depend on n, so they are drawn at the first sample. They come from a
        // generator of their own, which leaves the noise stream of the Synth untouched. A start
        // lies at least an eighth of a second before the end, longer than the fourteenth a chirp
        // lasts, so no chirp is cut off.
        if (starts->empty()) {
            Random random(seed);
            for (int k = 0; k < count; ++k)
                starts->push_back(random.below(std::max(1, n - static_cast<int>(s.rate) / 8)));
        }
        const int length = static_cast<int>(s.rate) / 14;
        int out = 0;
        for (int start : *starts) {
            const int j = i - start;
            if (j < 0 || j >= length)
                continue;
            *phase += s.step((low + (high - low) * j / length) * 100);
            out += scale(Synth::sine(*phase), attackDecay(j, length, length / 4));
        }
        return out / 2;
    };
}

// Clicks: short ticks at random times.
Generator clicks(int count, uint32_t seed)
{
    auto starts = std::make_shared<std::vector<int>>();
    return [=](Synth&, int i, int n) {
        if (starts->empty()) {
            Random random(seed);
            for (int k = 0; k < count; ++k)
                starts->push_back(random.below(std::max(1, n - 40)));
        }
        int out = 0;
        for (int start : *starts) {
            const int j = i - start;
            // Two samples up and two down, shrinking to nothing over 24 samples: at j = 12 the
            // value is 10000. Starts stay 40 samples clear of the end where the sound is long
            // enough, so ticks finish.
            if (j >= 0 && j < 24)
                out += (j % 4 < 2 ? 20000 : -20000) * (24 - j) / 24;
        }
        return out;
    };
}

// A voice: a buzz through two formants whose vowels change over the
// syllables (each syllable a pair of formant frequencies).
Generator voice(int pitch, int fall, std::vector<std::pair<int, int>> syllables)
{
    auto phase = std::make_shared<uint32_t>(0);
    auto filters = std::make_shared<std::vector<std::unique_ptr<BandPass>>>();
    return [=](Synth& s, int i, int n) {
        // Each syllable gets its own pair of filters, stored side by side at 2k and 2k + 1, so a
        // new vowel does not inherit the ringing of the one before.
        if (filters->empty())
            for (const auto& vowel : syllables) {
                filters->push_back(std::make_unique<BandPass>(s, vowel.first, 5));
                filters->push_back(std::make_unique<BandPass>(s, vowel.second, 7));
            }
        const int count = static_cast<int>(syllables.size());
        const int length = n / count;
        // n / count rounds down, so the last few samples can compute an index of count; the limit
        // keeps them in the last syllable. The syllable list must not be empty, since count
        // divides n.
        const int k = std::min(count - 1, i / std::max(1, length));
        const int j = i - k * length;
        const int p = pitch - fall * i / std::max(1, n);
        // The phase runs on across syllables, so the buzz does not jump where the vowel changes.
        const int buzz = Synth::saw(*phase += s.step(p * 100));
        const int out = (*(*filters)[static_cast<size_t>(2 * k)])(buzz) + (*(*filters)[static_cast<size_t>(2 * k + 1)])(buzz) / 2;
        return scale(out, attackDecay(j, length, length / 8)) + s.noise() / 40;
    };
}

// A scream: a high noisy wail falling in pitch.
Generator scream(int from, int to)
{
    auto phase = std::make_shared<uint32_t>(0);
    auto bp = std::make_shared<std::unique_ptr<BandPass>>();
    return [=](Synth& s, int i, int n) {
        if (!*bp)
            *bp = std::make_unique<BandPass>(s, 1800, 3);
        // A straight slide between the two pitches with a vibrato of up to 20 Hz on top.
        const int pitch = from + (to - from) * i / std::max(1, n) + isin(i * 12) * 20 / 1024;
        const int buzz = Synth::saw(*phase += s.step(pitch * 100));
        return scale((**bp)(buzz) + buzz / 4 + s.noise() / 6, attackDecay(i, n, n / 12));
    };
}

// A splash: a burst of noise with bubbling.
Generator splash(int size)
{
    auto lp = std::make_shared<LowPass>(LowPass { 60 });
    auto phase = std::make_shared<uint32_t>(0);
    return [=](Synth& s, int i, int n) {
        // The frequency is drawn afresh for every sample, from 400 to 1423 Hz, which makes the
        // tone irregular. This draw must stay in its own statement: two noise() calls in one
        // expression have no fixed order, and the output could differ between compilers.
        const int bubbles = Synth::sine(*phase += s.step((400 + (s.noise() & 0x3FF)) * 100)) / 4;
        // size sets how loud the bubbles are, not how long the splash lasts: 10 gives 3000 /
        // 32767, about 9 percent.
        return scale((*lp)(s.noise()) + scale(bubbles, size * 300), decayCubed(i, n));
    };
}

// A rattle: bursts of clicks in quick succession (bones, chains).
Generator rattle(int rate, int pitch)
{
    auto bp = std::make_shared<std::unique_ptr<BandPass>>();
    return [=](Synth& s, int i, int n) {
        if (!*bp)
            *bp = std::make_unique<BandPass>(s, pitch, 8);
        // The parameter is hits per second and must lie between 1 and the sample rate, or this
        // division or the next remainder is by zero.
        const int period = static_cast<int>(s.rate) / rate;
        const int j = i % period;
        // Only 30 samples of noise strike the filter in each period; the rest of the hit is its
        // ringing.
        const int x = j < 30 ? s.noise() : 0;
        return scale((**bp)(x) * 3, attackDecay(i, n, n / 10));
    };
}

// The order must match kSoundNames, which addSounds() checks row by row. Each call builds new
// generators with fresh state.
std::vector<Sound> sounds()
{
    using V = std::vector<int>;
    return {
        { "ARROWFR", 400, kVocRate22222, clang(330) },
        { "ARROWHT", 300, kVocRate11111, burst(120, 2) },
        { "BACK1", 3000, kVocRate8000, chord(V { 55, 82, 110 }, 30, 4), true },
        { "BASH", 450, kVocRate11111, burst(90, 6) },
        { "BIRDS", 2500, kVocRate22222, chirps(2400, 4200, 9, 11) },
        { "BIRDS2", 2200, kVocRate22222, chirps(1500, 2600, 6, 23) },
        { "BODYFALL", 700, kVocRate8000, burst(30, 12) },
        { "BURST5", 900, kVocRate11111, burst(200, 8) },
        { "CLANK", 800, kVocRate11111, clang(210) },
        { "CLICKS", 1600, kVocRate22222, clicks(14, 5) },
        { "CLOSDOOR", 900, kVocRate8000, burst(40, 14) },
        { "DEEPCHOI", 3000, kVocRate8000, chord(V { 98, 123, 147, 196 }, 60, 6) },
        { "DIRTL", 260, kVocRate11111, footstep(90, 30, 0) },
        { "DIRTR", 260, kVocRate11111, footstep(75, 34, 0) },
        { "DRIP1", 700, kVocRate22222, drip(900, 180) },
        { "DRIP2", 900, kVocRate22222, drip(1300, 240) },
        { "DRUMS", 2800, kVocRate11111, drums(350, 110), true },
        { "EERIE", 3000, kVocRate11111, chord(V { 440, 466, 659 }, 400, 10) },
        { "EHIT", 350, kVocRate11111, clang(520) },
        { "EXPLODE", 2200, kVocRate8000, burst(160, 20) },
        { "FANFARE1", 2600, kVocRate11111, tune(V { 392, 392, 523, 659, 0, 523, 659, 784, 784 }, 280) },
        { "FANFARE2", 2000, kVocRate11111, tune(V { 523, 494, 440, 523, 659, 0, 784, 784 }, 240) },
        { "FDIE", 1400, kVocRate11111, voice(330, 160, { { 750, 1200 }, { 400, 900 } }) },
        { "FIREDAEM", 2200, kVocRate8000, growl(70, 40, 40, 500) },
        { "GHOST", 2600, kVocRate11111, chord(V { 300, 305, 450 }, 900, 14) },
        { "GHOUL", 1500, kVocRate8000, growl(95, 30, 60, 700) },
        { "GRIND", 1800, kVocRate8000, creak(40, 70, 3) },
        { "GROWL", 1400, kVocRate8000, growl(80, 25, 20, 450) },
        { "GROWL1", 1200, kVocRate8000, growl(110, 35, 30, 600) },
        { "GROWL2", 1700, kVocRate8000, growl(65, 20, 45, 380) },
        { "HALT", 800, kVocRate11111, voice(140, 20, { { 700, 1100 }, { 500, 1400 } }) },
        { "HELLHOUN", 1500, kVocRate8000, growl(150, 90, 50, 900) },
        { "HICHOIR", 2800, kVocRate11111, chord(V { 523, 659, 784, 1046 }, 50, 4) },
        { "HOMO", 900, kVocRate11111, chirps(700, 1300, 7, 31) },
        { "HUMEERIE", 3000, kVocRate8000, chord(V { 110, 113, 165 }, 200, 8) },
        { "ICEGOLEM", 1600, kVocRate11111, clang(150) },
        { "IRONGOLS", 1300, kVocRate11111, rattle(6, 400) },
        { "LICH", 2200, kVocRate11111, hiss(2500, 3) },
        { "LIZARDST", 1100, kVocRate11111, hiss(3800, 6) },
        { "LOCK", 300, kVocRate22222, clicks(3, 77) },
        { "MDIE", 1500, kVocRate11111, voice(130, 70, { { 600, 1000 }, { 350, 800 } }) },
        { "MEDUSA", 1800, kVocRate11111, hiss(4200, 10) },
        { "MINOTAUR", 1900, kVocRate8000, growl(60, 50, 25, 350) },
        { "MONSTER", 2000, kVocRate8000, growl(55, 35, 70, 300) },
        { "MOON", 3000, kVocRate11111, chord(V { 262, 392, 523 }, 300, 2) },
        { "MUDSTE", 380, kVocRate11111, footstep(60, 20, 3) },
        { "MUDSTEP", 420, kVocRate11111, footstep(55, 16, 5) },
        { "NHIT", 300, kVocRate11111, burst(60, 4) },
        { "OPENALT", 1400, kVocRate8000, creak(90, 160, 7) },
        { "OPENDOOR", 1400, kVocRate11111, creak(120, 260, 5) },
        { "ORC", 1100, kVocRate8000, growl(120, 45, 35, 800) },
        { "PORTC", 1400, kVocRate11111, rattle(18, 1200) },
        { "RATS", 1200, kVocRate22222, chirps(3200, 5200, 8, 41) },
        { "SCREAM1", 1300, kVocRate11111, scream(1100, 700) },
        { "SCREAM2", 1600, kVocRate11111, scream(900, 450) },
        { "SKELETON", 1200, kVocRate11111, rattle(14, 2200) },
        { "SLOWBALL", 1000, kVocRate11111, whoosh(400, 2500) },
        { "SNARL2", 900, kVocRate8000, growl(140, 60, 80, 1000) },
        { "SNOWL", 280, kVocRate22222, footstep(120, 120, 0) },
        { "SNOWR", 280, kVocRate22222, footstep(105, 140, 0) },
        { "SPLASH", 800, kVocRate11111, splash(10) },
        { "SQUISH1", 500, kVocRate11111, footstep(50, 10, 7) },
        { "STONEGOL", 1800, kVocRate8000, burst(20, 24) },
        { "STPTHIEF", 1200, kVocRate11111, voice(150, 30, { { 400, 1700 }, { 600, 1000 }, { 300, 2200 } }) },
        { "SWIMMING", 650, kVocRate11111, splash(4) },
        { "SWISH", 350, kVocRate22222, whoosh(3000, 900) },
        { "THUNDER", 3000, kVocRate8000, burst(100, 30) },
        { "TROLL", 1700, kVocRate8000, growl(50, 30, 30, 260) },
        { "UHIT", 300, kVocRate11111, burst(40, 10) },
        { "UMPH", 400, kVocRate11111, voice(120, 40, { { 500, 900 } }) },
        { "VAMPIRE", 1900, kVocRate11111, hiss(3000, 4) },
        { "WHINE", 1600, kVocRate11111, chord(V { 880, 1320 }, 700, 3) },
        { "WIND", 3000, kVocRate8000, wind(20, 5), true },
        { "WOLF", 2400, kVocRate11111, chord(V { 420, 840 }, 1600, 3) },
        { "WRAITH", 2400, kVocRate11111, scream(600, 300) },
        { "ZOMBIE", 1800, kVocRate8000, growl(85, 15, 55, 420) },
    };
}

// Works in two passes, because the loudest sample is known only after the whole wave has been
// made.
Bytes render(const Sound& sound)
{
    const uint32_t rate = vocSampleRate(sound.timeConstant);
    const int n = static_cast<int>(static_cast<int64_t>(rate) * sound.milliseconds / 1000);
    Synth synth(rate, seedOf(sound.name));
    // Generate, take out any slow drift away from silence, then scale the
    // loudest sample to 110 steps from the middle.
    std::vector<int> wave(static_cast<size_t>(n));
    // Running average over roughly 256 samples, held in 256ths so that small changes are not lost
    // in the division. A steady value of 1000 moves it to 1000 / 256 = 3 after one sample and
    // close to 1000 in time.
    int64_t drift = 0;
    // Starts at 1 so that a wave of zeros does not divide by zero below.
    int peak = 1;
    for (int i = 0; i < n; ++i) {
        const int value = sound.make(synth, i, n);
        drift += (static_cast<int64_t>(value) * 256 - drift) / 256;
        wave[static_cast<size_t>(i)] = value - static_cast<int>(drift / 256);
        peak = std::max(peak, std::abs(wave[static_cast<size_t>(i)]));
    }
    // Filled with the silent value first, so the padding at both ends needs no further writing.
    Bytes samples(static_cast<size_t>(n + 2 * kPadding), 128);
    for (int i = 0; i < n; ++i) {
        const int value = static_cast<int>(static_cast<int64_t>(wave[static_cast<size_t>(i)]) * 110 / peak);
        // As peak is the largest magnitude in the wave, value lies within -110..110 and the bytes
        // within 18..238.
        samples[static_cast<size_t>(kPadding + i)] = static_cast<uint8_t>(128 + clampInt(value, -120, 120));
    }
    return encodeVoc(samples, sound.timeConstant, sound.repeatBlock);
}

} // namespace

void addSounds(ArchiveBuilder& archive)
{
    const std::vector<Sound> list = sounds();
    // Comes before the loop, which indexes both lists with the same i.
    require(list.size() == kSoundNames.size(), "the sound list does not match the sound table");
    for (size_t i = 0; i < list.size(); ++i) {
        require(std::string(list[i].name) == kSoundNames[i], std::string("sound out of order: ") + list[i].name);
        const Sound& sound = list[i];
        // The closure refers to an element of the local list, so it has to run before this
        // function returns.
        addEntry(archive, std::string(sound.name) + ".VOC", [&sound] { return render(sound); });
    }
}

} // namespace qm::demo
