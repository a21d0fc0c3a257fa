/*
 * Scales down the red, green and blue of pixels whose composite signal would have too much chroma
 * or too high a peak, and leaves other pixels as they are. vl_apply_rows builds one VideoTables
 * for the chosen standard, so the costly powers behind the tables are computed once a run.
 * limit_video_colour then looks up a pixel's luminance and two colour differences there and
 * derives one factor for all three channels.
 */
#include "engine/effects/video_legal.h"

#include <array>
#include <bit>
#include <cmath>

#include "engine/effects/setting_range.h"
#include "resources/effects/messages.h"

namespace velloro {
namespace {

// Keeps the arithmetic within its types: a colour difference stays below 5100, which fits an
// int16_t, and the sum of two squares is about 51 million at most.
constexpr double signal_unit = 8192;  // the luminance of white

// The weights of red, green and blue in one component of the signal.
using Weights = std::array<double, 3>;

struct Encoding {
    Weights first_difference;
    Weights second_difference;
    double setup;  // the level of black, in percent
    double gamma;
};

constexpr Weights luminance_weights{0.2989, 0.5866, 0.1144};
// The weights of each difference sum to about zero, so greys have almost no chroma and pass
// unchanged.
constexpr Encoding ntsc{{0.5959, -0.2741, -0.3218}, {0.2113, -0.5227, 0.3113}, 7.5, 2.2};
constexpr Encoding pal{{-0.1473, -0.2891, 0.4364}, {0.6149, -0.5145, -0.1004}, 0, 2.8};

// About 16 times the square roots of 64 to 255.
constexpr std::array<uint8_t, 192> root_estimates{
    128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 139, 140, 141, 142,  //
    143, 144, 145, 146, 147, 147, 148, 149, 150, 151, 152, 153, 153, 154, 155, 156,  //
    157, 158, 158, 159, 160, 161, 162, 162, 163, 164, 165, 165, 166, 167, 168, 168,  //
    169, 170, 171, 171, 172, 173, 174, 174, 175, 176, 177, 177, 178, 179, 179, 180,  //
    181, 182, 182, 183, 184, 184, 185, 186, 186, 187, 188, 188, 189, 190, 191, 191,  //
    192, 193, 193, 194, 194, 195, 196, 196, 197, 198, 198, 199, 200, 200, 201, 202,  //
    202, 203, 203, 204, 205, 205, 206, 207, 207, 208, 208, 209, 210, 210, 211, 211,  //
    212, 213, 213, 214, 214, 215, 216, 216, 217, 217, 218, 219, 219, 220, 220, 221,  //
    222, 222, 223, 223, 224, 224, 225, 226, 226, 227, 227, 228, 228, 229, 229, 230,  //
    231, 231, 232, 232, 233, 233, 234, 234, 235, 235, 236, 237, 237, 238, 238, 239,  //
    239, 240, 240, 241, 241, 242, 242, 243, 243, 244, 245, 245, 246, 246, 247, 247,  //
    248, 248, 249, 249, 250, 250, 251, 251, 252, 252, 253, 253, 254, 254, 255, 255,  //
};

// An estimate and one Newton step.
int isqrt32(int value) {
    if (value <= 0) return 0;
    // Shifting by an even count brings the highest set bit to bit 30 or 31, so the top byte is at
    // least 64; half the count is undone on the root. For 2000000 the top byte is 122, the
    // estimate 177 * 256 >> 5 is 1416, and the Newton step gives 1415.
    const int shifts = std::countl_zero(static_cast<uint32_t>(value)) / 2;
    const uint32_t top_byte = static_cast<uint32_t>(value) << 2 * shifts >> 24;
    const int estimate = root_estimates[top_byte - 64] * 256 >> shifts;
    return estimate - (estimate * estimate - value) / 2 / estimate;
}

class Component {
public:
    Component(const Weights& weights, double gamma) {
        for (int i = 0; i < 256; ++i) {
            const double level = std::pow(i / 255.0, 1 / gamma) * signal_unit;
            for (int channel = 0; channel < 3; ++channel) {
                tables_[channel][i] = static_cast<int16_t>(weights[channel] * level);
            }
        }
    }

    int operator()(Pixel p) const { return tables_[0][red_of(p)] + tables_[1][green_of(p)] + tables_[2][blue_of(p)]; }

private:
    std::array<std::array<int16_t, 256>, 3> tables_;
};

struct VideoTables {
    // From black at the setup to white at 100 percent is one signal_unit. Chroma may reach 50
    // percent on this scale and the peak 120, which for NTSC gives 4428 and 9963.
    explicit VideoTables(const Encoding& encoding)
        : luminance(luminance_weights, encoding.gamma),
          first_difference(encoding.first_difference, encoding.gamma),
          second_difference(encoding.second_difference, encoding.gamma),
          gamma(real_to_fixed(encoding.gamma)),
          chroma_limit(static_cast<int>(50 * signal_unit / (100 - encoding.setup))),
          peak_limit(static_cast<int>((120 - encoding.setup) * signal_unit / (100 - encoding.setup))) {}

    Component luminance;
    Component first_difference;
    Component second_difference;
    Fixed gamma;
    int chroma_limit;
    int peak_limit;
};

Pixel limit_video_colour(const VideoTables& video, Pixel p) {
    const int y = video.luminance(p), c1 = video.first_difference(p), c2 = video.second_difference(p);
    const int chroma_squared = c1 * c1 + c2 * c2;
    // Luminance is at most about 8192 and the peak limit at least 9830, so this is positive and
    // can be compared by its square.
    const int allowed = std::min(video.chroma_limit, video.peak_limit - y);
    if (chroma_squared <= allowed * allowed) return p;
    const int chroma = isqrt32(chroma_squared);
    // The root is approximate, so the comparison is repeated; past it, at least one of the two
    // ratios is below one.
    if (chroma <= allowed) return p;

    // The signal is gamma-encoded, so the channels must go down by a power of the factor that it needs.
    const Fixed factor = std::min(FixRatio(video.chroma_limit, chroma), FixRatio(video.peak_limit, chroma + y));
    // NTSC red of 255 has luminance 2448 and chroma of about 5178. The factor 4428 / 5178 is
    // 0.855, its power 2.2 is 0.709, and red becomes 181.
    const Fixed linear = fixed_pow(factor, video.gamma);
    const auto limited = [&](int channel) { return std::min(fixed_round(channel * linear), channel); };
    return make_pixel(limited(red_of(p)), limited(green_of(p)), limited(blue_of(p)));
}

}  // namespace

bool VideoLegalSettings::valid() const { return within(video_legal_standard, VideoStandard::ntsc, VideoStandard::pal); }

Result<> vl_apply_rows(EffectRun& run, const VideoLegalSettings& settings) {
    const VideoTables video(settings.video_legal_standard == VideoStandard::pal ? pal : ntsc);
    return run.transform_pixels(Message::limiting_video_colours, [&](Pixel p) { return limit_video_colour(video, p); });
}

}  // namespace velloro
