/*
 * Computes the comb effect backward: for each pixel of the result, Rake finds the place in the
 * picture that its colour comes from, and RakeRenderer samples there. RakeSizes turns the
 * fractional parameters into pixel lengths, both for this and for rake_sample_paths, which gives
 * the lines of the teeth on a small picture. One renderer serves a whole run and needs its rows
 * from the top down, because it compares each pixel's source with that of the pixel above.
 */
#include "engine/effects/wave_distortion.h"

#include <array>

#include "engine/effects/colour_mean.h"
#include "engine/effects/setting_range.h"
#include "engine/image/image_doc.h"
#include "resources/effects/messages.h"

namespace velloro {
namespace {

constexpr Fixed comb_pi = 205888;
constexpr Fixed two_pi = 2 * comb_pi;
constexpr int comb_size = 1024;
constexpr int max_subsamples = 8;

// 16.16 in 64 bits: a strong comb on a large picture drags further than a Fixed reaches.
using Wide = int64_t;

Wide wide_mul(Wide a, Wide b) { return (a * b + fixed_half) >> 16; }

Wide wide_div(Wide a, Wide b) {
    // Half the divisor, signed like the dividend, makes the truncating division round to the
    // nearest. The divisor must not be zero.
    const Wide half = (a < 0) == (b < 0) ? b / 2 : -(b / 2);
    return (a * fixed_one + half) / b;
}

// The lengths of the pattern on an area, in its pixels.
struct RakeSizes {
    // With the default spacing of 10923, about a sixth, an area 600 pixels across has teeth 100
    // pixels apart, and an amplitude of one half is 50 pixels.
    RakeSizes(const WaveParameters& parameters, const Rect& area)
        : along(parameters.horizontal ? area.width() : area.height()),
          across(parameters.horizontal ? area.height() : area.width()),
          spacing(Wide{parameters.spacing} * across),
          offset(wide_mul(parameters.offset, spacing)),
          amplitude(wide_mul(parameters.amplitude, spacing)),
          strength(wide_mul(parameters.strength, spacing)),
          wavelength(parameters.wavelength * along),
          phase(FixMul(parameters.phase, wavelength)) {}

    // Members are initialised in this order: spacing needs across, the next three need spacing,
    // and phase needs wavelength.
    int along;
    int across;
    Wide spacing;
    Wide offset;
    Wide amplitude;
    Wide strength;
    Fixed wavelength;
    Fixed phase;
};

// Takes a position in the result back to where its colour comes from.
class Rake {
public:
    Rake(const WaveParameters& parameters, const Rect& area)
        : sizes_(parameters, area),
          horizontal_(parameters.horizontal),
          start_(to_fixed(horizontal_ ? area.left : area.top)),
          end_(start_ + to_fixed(sizes_.along)),
          near_side_(to_fixed(horizontal_ ? area.top : area.left)),
          far_side_(near_side_ + to_fixed(sizes_.across)),
          wave_(sizes_.along + 2) {
        // The pull grows without bound toward a tooth, and vanishes midway between two.
        for (int k = 0; k < comb_size; ++k) {
            // Entries lie at the middles of their steps, so the sine is never zero and the
            // logarithm stays finite: about 6.5 at either end and 0 in the middle.
            comb_[k] = -fixed_ln(FracSin(FixMul(FixRatio(2 * k + 1, 2 * comb_size), comb_pi)) >> 14);
        }
        const Fixed per_radian = FixDiv(sizes_.wavelength, two_pi);
        // A wavelength of 0 skips the division and leaves the entries at zero, which is no wave.
        for (int i = 0; per_radian != 0 && i <= sizes_.along; ++i) {
            wave_[i] = wide_mul(sizes_.amplitude, FracSin(FixDiv(to_fixed(i) - sizes_.phase, per_radian)) >> 14);
        }
    }

    FixedPoint rake_displace(FixedPoint p) const {
        if (horizontal_) return displace(p.x, p.y);
        const FixedPoint turned = displace(p.y, p.x);
        return {turned.y, turned.x};
    }

private:
    FixedPoint displace(Wide along, Wide across) const {
        const Wide straightened = across - rake_wave_at(along);
        // The fraction of this number is the place between two teeth, for negative values too; the
        // whole part is masked off below. At spacing 100, offset 0 and no wave, across 150 gives
        // 0.5 and no pull, while across 100 gives 0 and a pull of about 6.5 times the strength.
        const Wide bands = wide_div(straightened - near_side_ - (sizes_.spacing - sizes_.offset), sizes_.spacing);
        const Wide pulled = along - wide_mul(sizes_.strength, comb_[(bands & 0xFFFF) * comb_size >> 16]);
        const Wide source = std::clamp(soften_edge(pulled), start_, end_);
        // The wave is put back as it is at the source, since the colour was dragged along the wavy
        // line.
        return {static_cast<Fixed>(source),
                static_cast<Fixed>(std::clamp(straightened + rake_wave_at(source), near_side_, far_side_))};
    }

    // Squeezes all that would come from beyond the area into its outermost thirty-second.
    Wide soften_edge(Wide along) const {
        const bool forward = sizes_.strength > 0;
        const Wide edge = forward ? start_ : end_;
        const Wide margin = (edge * 31 + (forward ? end_ : start_)) / 32 - edge;
        if (forward ? along >= edge + margin : along <= edge + margin) return along;
        // Joins the untouched part without a step and nears the edge for far positions: with edge
        // 0 and margin 10, -80 becomes 10 / 10 = 1. The inner divisor is at most -1, so never
        // zero.
        return edge - wide_div(margin, wide_div(along - edge, margin) - 2 * fixed_one);
    }

    Wide rake_wave_at(Wide along) const {
        // Subsamples can ask for places just outside the area. At its very end the second entry is
        // the spare one, whose weight is then zero.
        const Wide position = std::clamp(along, start_, end_) - start_;
        const Wide* wave = &wave_[position >> 16];
        return wave[0] + wide_mul(wave[1] - wave[0], position & 0xFFFF);
    }

    RakeSizes sizes_;
    bool horizontal_;
    Wide start_;
    Wide end_;
    Wide near_side_;
    Wide far_side_;
    std::vector<Wide> wave_;
    std::array<Fixed, comb_size> comb_;
};

class RakeRenderer {
public:
    RakeRenderer(const EffectRun& run, const WaveParameters& parameters)
        : image_(run.image()),
          area_(run.rect()),
          quality_(parameters.quality),
          rake_(parameters, area_),
          sources_(area_.width()) {}

    void render_row(int y, std::span<Pixel> row) {
        for (int x = 0; x < area_.width(); ++x) {
            const FixedPoint here{to_fixed(area_.left + x), to_fixed(y)}, source = rake_.rake_displace(here);
            // Here sources_[x] is still from the row above, while sources_[x - 1] is already from
            // this row, so the store must come after.
            const Point counts =
                subsample_counts(source, x > 0 ? sources_[x - 1] : source, y > area_.top ? sources_[x] : source);
            sources_[x] = source;
            // A lone sample is bilinear in all qualities but nearest; among several, only the
            // highest quality interpolates.
            row[x] =
                counts == Point{1, 1} ? sample(source, quality_ != WaveQuality::nearest) : supersample(here, counts);
        }
    }

private:
    // As many as the mapping stretches the pixel, judged by its neighbours' sources.
    Point subsample_counts(FixedPoint source, FixedPoint left, FixedPoint above) const {
        if (quality_ < WaveQuality::supersampled) return {1, 1};
        const auto count = [](Fixed a, Fixed b) {
            return std::clamp(fixed_round(std::max(std::abs(a), std::abs(b))), 1, max_subsamples);
        };
        return {count(source.y - left.y, source.y - above.y), count(source.x - left.x, source.x - above.x)};
    }

    Pixel sample(FixedPoint p, bool bilinear) const {
        return bilinear ? sample_image_bilinear(image_, p.x, p.y)
                        : get_image_pixel(image_, fixed_round(p.x), fixed_round(p.y));
    }

    Pixel supersample(FixedPoint centre, Point counts) const {
        const auto offset = [](int i, int count) {
            // Centres the samples in the pixel: a count of 2 puts them at -1/4 and +1/4.
            return FixRatio(1, 2 * count) - fixed_half + i * FixRatio(1, count);
        };
        ColourMean mean;
        for (int i = 0; i < counts.v; ++i) {
            for (int j = 0; j < counts.h; ++j) {
                const FixedPoint source =
                    rake_.rake_displace({centre.x + offset(j, counts.h), centre.y + offset(i, counts.v)});
                mean.add(sample(source, quality_ == WaveQuality::supersampled_bilinear));
            }
        }
        return mean.colour();
    }

    ImageDoc& image_;
    Rect area_;
    WaveQuality quality_;
    Rake rake_;
    std::vector<FixedPoint> sources_;  // of this row so far, and from there on of the row above
};

}  // namespace

bool WaveParameters::valid() const {
    // The strength is widened before its sign is dropped, as the lowest 32-bit value has no
    // positive counterpart.
    return within(spacing, min_spacing, fixed_one) && within(offset, 0, fixed_one) &&
           within(std::abs(Wide{strength}), min_strength, max_multiple) && within(amplitude, 0, max_multiple) &&
           within(wavelength, 0, fixed_one) && within(phase, 0, fixed_one) &&
           within(quality, WaveQuality::nearest, WaveQuality::supersampled_bilinear);
}

Result<> render_rake_effect(EffectRun& run, const WaveParameters& parameters) {
    RakeRenderer renderer(run, parameters);
    return run.transform_rows(Message::combing, [&](int y, std::span<Pixel> row) { renderer.render_row(y, row); },
                              {.samples_canvas = true});
}

std::vector<std::vector<Point>> rake_sample_paths(const WaveParameters& parameters, const Rect& sample) {
    // An empty sample could give a spacing of zero, with which the loop that steps back would not
    // end.
    if (sample.empty()) return {};
    const RakeSizes sizes(parameters, sample);
    std::vector<Fixed> wave(sizes.along);
    for (int j = 0; sizes.wavelength != 0 && j < sizes.along; ++j) {
        const Fixed angle = FixDiv(FixMul(to_fixed(j) + sizes.phase, two_pi), sizes.wavelength);
        wave[j] = FracMul(saturate32(sizes.amplitude), FracSin(angle));
    }
    const auto [lowest, highest] = std::ranges::minmax(wave);

    // Steps back while the tooth before would still reach the area with its crest, then goes on
    // until even the trough lies past the far side. With spacing 20, offset 0, a wave of 10 either
    // way and 60 across, the lines are at 0, 20, 40 and 60.
    Wide position = sizes.offset;
    while (position - sizes.spacing + highest >= 0) position -= sizes.spacing;
    std::vector<std::vector<Point>> paths;
    for (; position + lowest < to_fixed(sizes.across); position += sizes.spacing) {
        std::vector<Point>& path = paths.emplace_back();
        for (int j = 0; j < sizes.along; ++j) {
            const int across = fixed_round(saturate32(position + wave[j]));
            // Point takes the vertical coordinate first. Points may lie outside the sample, since
            // the wave is not clamped.
            path.push_back(sample.top_left() + (parameters.horizontal ? Point{across, j} : Point{j, across}));
        }
    }
    return paths;
}

}  // namespace velloro
