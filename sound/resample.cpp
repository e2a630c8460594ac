// Sinc resampling of 8-bit sounds to 44,100 Hz.
//
// The converted sounds are cached on disk and compared bit for bit between
// runs and builds, so the arithmetic is pinned down: single-precision sums and
// products, the source position in double, the sine in double. This file is
// compiled with -ffp-contract=off so that no build fuses a multiply and an add.
#include "sound/voc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace qm {

namespace {

constexpr int kTapReach = 13;    // taps from -13 to 13
constexpr int kTapDelay = 8;     // output sample i is centred on source t - 8
constexpr float kPi = 3.14159f;  // the value the cached sounds were made with
constexpr float kScale = 224.0f; // 8-bit deviation to 16-bit amplitude
constexpr uint32_t kRingSize = 32;

// The 27 interpolation weights for one fractional position.
void tapWeights(float frac, float* weights)
{
    for (int j = -kTapReach; j <= kTapReach; ++j) {
        const float x = (static_cast<float>(j) - frac) * kPi;
        weights[j + kTapReach] = std::fabs(static_cast<double>(x)) < 0.01
            ? 1.0f
            : static_cast<float>(std::sin(static_cast<double>(x)) / static_cast<double>(x));
    }
}

// Output positions fall on the same fractional source position again and
// again (the fraction is rounded to single precision), so the weights of a
// fraction are computed once per sound and looked up by its bits afterwards.
// Bounded, so that a long sound cannot make the table large.
class WeightCache {
public:
    const float* find(float frac)
    {
        uint32_t key = 0;
        std::memcpy(&key, &frac, sizeof key);
        const auto found = index.find(key);
        if (found != index.end())
            return &stored[found->second];
        if (index.size() >= kMaxEntries) {
            tapWeights(frac, scratch);
            return scratch;
        }
        const size_t at = stored.size();
        stored.resize(at + kTaps);
        tapWeights(frac, &stored[at]);
        index.emplace(key, at);
        return &stored[at];
    }

private:
    static constexpr size_t kTaps = 2 * kTapReach + 1;
    static constexpr size_t kMaxEntries = 1 << 16;
    std::unordered_map<uint32_t, size_t> index;
    std::vector<float> stored;
    float scratch[kTaps];
};

} // namespace

void resampleVoc(const uint8_t* samples, int16_t* out, uint32_t count, uint32_t outCount, uint32_t smoothing)
{
    const uint32_t width = std::min(smoothing, kRingSize);
    float ring[kRingSize] = {};
    const int64_t n = count;
    WeightCache cache;

    for (uint32_t i = 0; i < outCount; ++i) {
        const double t = static_cast<double>(i) * static_cast<double>(count) / static_cast<double>(outCount);
        const int64_t base = static_cast<int64_t>(t);
        const float frac = static_cast<float>(t) - static_cast<float>(base);
        const float* weights = cache.find(frac);

        float sum = 0.0f;
        for (int j = -kTapReach; j <= kTapReach; ++j) {
            const int64_t k = base + j - kTapDelay;
            const int v = (k >= 0 && k < n) ? samples[k] - 128 : 0;
            sum = sum + static_cast<float>(v) * weights[j + kTapReach];
        }
        sum = sum * kScale;

        if (width > 1) {
            ring[i % width] = sum;
            float total = 0.0f;
            for (uint32_t r = 0; r < width; ++r)
                total = total + ring[r];
            sum = total / static_cast<float>(width);
        }

        // |sum| stays below 128 * 27 * 224, so the conversion cannot overflow.
        int32_t value = sum >= 0.0f ? static_cast<int32_t>(sum + 0.5f) : static_cast<int32_t>(sum - 0.5f);
        value = std::clamp(value, -32767, 32767);
        out[i] = static_cast<int16_t>(value);
    }
}

} // namespace qm
