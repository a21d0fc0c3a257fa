// A kernel is a way to find the amount of paint for each pixel, joined with a way to lay that amount. span_dab_runs
// makes one function of each pair for each mask mode, so nothing is decided inside the loop.
#include "engine/brush/kernels.h"

#include "base/density.h"
#include "base/vectorise.h"
#include "engine/brush/grain.h"
#include "engine/brush/lanes.h"
#include "engine/brush/wet_layer.h"

namespace velloro {
namespace {

static_assert(sizeof(Lanes) == kernel_width * sizeof(Pixel) && Grain::run_length >= tile_size);

// Neighbouring pixels, and all that may decide how they are painted. What a kernel does not read is never loaded.
struct Block {
    Pixel* pixels;
    Lanes coverage;
    Lanes grain;
    Lanes weight;  // by the mask, 0 to 255
    Lanes source;
    bool masked;
    Strength a;
    Strength b;
    Pixel colour;
    int wet_marker;
    const DensityTables& tables;
};

// Amounts for mixing: 0 to 32768.

Lanes share_of(const Block& p, Lanes byte) {
    // At full strength, coverage and weight this comes to 32767 with a mask and 32766 without.
    // Both are enough for mix to round to the target itself: (255 * 32766 + 16384) >> 15 is 255.
    return p.masked ? (byte * p.weight * p.b.x516 + 512) >> 10 : (byte * p.b.x16447 + 64) >> 7;
}
Lanes by_coverage(const Block& p) { return share_of(p, p.coverage); }
Lanes by_grain(const Block& p) { return share_of(p, p.grain); }
Lanes evenly(const Block& p) { return (p.masked ? p.weight * p.b.x257 : in_all_lanes(p.b.u16)) >> 1; }
Lanes evenly_cloned(const Block& p) { return p.masked ? (p.weight * p.b.x16447 + 64) >> 7 : evenly(p); }

Lanes by_coverage_and_grain(const Block& p) {
    // The masked product nearly fills 32 unsigned bits: 255 * 255 * 255 * 257 is 4261413375, and a
    // scale of 260 would overflow. The shift by 17 brings it to 32512 at most.
    const Lanes both = p.coverage * p.grain;
    return p.masked ? (both * p.weight * p.b.x257) >> 17 : (both * p.b.x516 + 512) >> 10;
}

// How far the paint gets down into the grain, whose own depths are 0 to 31.
Lanes reach(const Block& p) { return (p.masked ? p.coverage * p.weight * p.a.x257 : p.coverage * p.a.u16) >> 16; }
// The weight needs a test of its own: at a weight of 0 the reach is 0, yet grain below 8 has depth
// 0 and would count as reached. Coverage of 0 is cut off later, in span_dab_runs.
SignedLanes is_reached(const Block& p) { return (p.grain >> 3 <= reach(p)) & (p.weight != 0); }
// A depth of 32 or more gives the full amount; at full strength B a depth of 10 gives (80 * 257)
// >> 1, which is 10280. add_film reads amounts as 65536ths, so there the ramp ends at about half
// the paint's density.
Lanes ramp(const Block& p, Lanes depth) { return (at_most(depth * 8, 255) * p.b.x257) >> 1; }

Lanes wholly_where_reached(const Block& p) { return where(is_reached(p), in_all_lanes(32768)); }
Lanes by_reach(const Block& p) { return ramp(p, reach(p)); }
// Where the grain lies deeper than the reach, the unsigned difference wraps round to a huge
// number, but those lanes are cleared.
Lanes by_reach_into_grain(const Block& p) { return where(is_reached(p), ramp(p, reach(p) - (p.grain >> 3))); }

// Amounts for densities: 0 to 65535.

Lanes film_where_reached(const Block& p) { return where(is_reached(p), in_all_lanes(p.b.u16)); }

Lanes film_by_coverage(const Block& p) {
    return p.masked ? (p.coverage * p.weight * p.b.x258) >> 8 : (p.coverage * 257 * p.b.u16) >> 16;
}

Lanes film_by_coverage_and_grain(const Block& p) {
    const Lanes both = p.coverage * p.grain;
    return p.masked ? (both * p.weight * p.b.x257) >> 16 : (both * p.b.x258) >> 8;
}

Lanes scale_by_coverage(const Block& p) {
    return ((p.masked ? p.coverage * p.weight : p.coverage * 257) * p.b.u16) >> 16;
}

Lanes by_weight(const Block& p) { return p.weight; }

// Ways to lay an amount. An amount of 0 changes nothing.

void mix(const Block& p, Lanes amount, Lanes target) {
    // Each channel moves amount / 32768 of the way to its target: from 200 to 100 at 16384 the
    // step is -50, giving 150. Negative steps are added modulo 2^32. As no channel passes its
    // target, nothing is borrowed from the byte above and the mask byte keeps its value; an amount
    // above 32768 could break this.
    const Lanes pixels = load_lanes(p.pixels);
    Lanes result = pixels;
    for (int shift = 0; shift < 24; shift += 8) {
        const SignedLanes difference = as_signed(target >> shift & 0xFF) - as_signed(pixels >> shift & 0xFF);
        result += as_unsigned((difference * as_signed(amount) + 16384) >> 15) << shift;
    }
    // All eight pixels are written back, including those beyond the dab, whose amount of 0 gives
    // them the value they had.
    store_lanes(p.pixels, result);
}

void mix_colour(const Block& p, Lanes amount) { mix(p, amount, in_all_lanes(p.colour)); }
void mix_source(const Block& p, Lanes amount) { mix(p, amount, p.source); }

void mix_ramp(const Block& p, Lanes amount) {
    const ColourRamp& ramp = colour_ramp();
    Lanes target{};
    for (int i = 0; i < kernel_width; ++i) target[i] = ramp[mask_of(p.pixels[i])];
    mix(p, amount, target);
}

// change(density of a channel of the pixel, density of that channel of the paint) gives the new density.
template <class Change>
Pixel change_density(const Block& p, Pixel pixel, Change change) {
    // The top byte is carried over untouched. In wet paint it is the wetness, so laying pigment
    // does not disturb what soak has set.
    Pixel result = pixel & mask_bits;
    for (int shift = 0; shift < 24; shift += 8) {
        const auto& density = p.tables.dtab_offsets;
        result |= p.tables.value_of(change(density[pixel >> shift & 0xFF], density[p.colour >> shift & 0xFF])) << shift;
    }
    return result;
}

Pixel add_film(const Block& p, Pixel pixel, int amount) {
    return change_density(p, pixel, [&](int under, int paint) { return under + ((paint * amount) >> 16); });
}
// At 65535 no density is left. An amount of 0 still takes a little, as (1000 * 65535) >> 16 is
// 999, so each_pixel has to pass over such pixels.
Pixel lighten(const Block& p, Pixel pixel, int amount) {
    return change_density(p, pixel, [&](int under, int) { return (under * (65535 - amount)) >> 16; });
}
// An amount of 0 keeps the density, 32768 makes 1500 of 1000, and 65535 nearly doubles it.
Pixel darken(const Block& p, Pixel pixel, int amount) {
    return change_density(p, pixel, [&](int under, int) { return (under * ((amount >> 1) + 32768)) >> 15; });
}

template <Pixel (*lay)(const Block&, Pixel, int)>
void each_pixel(const Block& p, Lanes amount) {
    for (int i = 0; i < kernel_width; ++i) {
        if (amount[i] != 0) p.pixels[i] = lay(p, p.pixels[i], static_cast<int>(amount[i]));
    }
}

// The wet kinds.

Pixel with_wetness(const Block& p, Pixel wet, int wetness) {
    // The old marker bit is cleared first, so the newest dab decides whether the pixel is marked.
    return with_mask(wet, (wetness & ~mask_of(wet_mark_bit)) | p.wet_marker);
}

// The inside of a dab, whose coverage is odd, wins over the rim of another: so only the rim of the whole stroke stays.
Pixel soak(const Block& p, Pixel wet, int coverage) {
    if (wet == 0) return with_wetness(p, empty_wet_pixel, coverage);
    const int wetness = mask_of(wet);
    const bool was_inside = wetness % 2 != 0, is_inside = coverage % 2 != 0;
    // Two insides keep the lower wetness and two rims the higher. Marker bit aside, an inside of
    // 41 met by a rim of 90 stays 41, while a rim of 90 met by an inside of 41 becomes 41.
    if (was_inside != is_inside) return with_wetness(p, wet, is_inside ? coverage : wetness);
    return with_wetness(p, wet, is_inside ? std::min(wetness, coverage) : std::max(wetness, coverage));
}

// In 256ths: pigment gathers where the grain is high.
int granulation(int grain, int strength) { return ((grain - 128) * strength + 65536) >> 8; }

// Full strength B and weight make share 32767, practically the whole way to the paint's density.
// Grain of 128 gives a factor of 256, which changes nothing. The factor scales the whole result,
// pigment from earlier dabs included.
Pixel wet_wash(const Block& p, Pixel wet, int grain, int weight) {
    const int factor = granulation(grain, static_cast<int>((p.a.x257 * p.b.u16) >> 16) * weight / 255);
    const int share = static_cast<int>(p.b.u16) * weight / 510;
    return change_density(p, wet, [&](int under, int paint) {
        return ((under + (((paint - under) * share + 16384) >> 15)) * factor) >> 8;
    });
}

// Here the grain scales the new paint alone, and the density already there is kept. At full
// strengths and weight a grain of 192 makes granulation 320 and amount 319, so about 1.25 times
// the paint's density is added.
Pixel wet_film(const Block& p, Pixel wet, int grain, int weight) {
    const int strength = static_cast<int>(p.masked ? p.b.x257 * weight : p.b.u16);
    const int amount = (granulation(grain, static_cast<int>(p.a.x257)) * strength) >> 16;
    return change_density(p, wet, [&](int under, int paint) { return under + ((paint * amount) >> 8); });
}

template <Pixel (*lay)(const Block&, Pixel, int, int)>
void each_wet_pixel(const Block& p, Lanes weight) {
    // soak has to come first: it turns an empty pixel into wet paint and sets the wetness, and lay
    // then changes the pigment of what soak returns.
    for (int i = 0; i < kernel_width; ++i) {
        if (weight[i] != 0) p.pixels[i] = lay(p, soak(p, p.pixels[i], p.coverage[i]), p.grain[i], weight[i]);
    }
}

// Even an amount of 0 settles or loosens the paint.
void lift_wet_paint(const Block& p, Lanes amount) {
    for (int i = 0; i < kernel_width; ++i) {
        Pixel& wet = p.pixels[i];
        if (wet != 0 && p.coverage[i] != 0) wet = with_wetness(p, lighten(p, wet, amount[i]), mask_of(wet));
    }
}

// The loop.

using Amount = Lanes (*)(const Block&);
using Lay = void (*)(const Block&, Lanes);

template <Amount amount, Lay lay, MaskMode mode>
VELLORO_VECTORISED void span_dab_runs(const KernelWork& shared_work) {
    const KernelWork work = shared_work;  // copies that no pixel written can be taken to change
    const KernelStrengths strengths = work.strengths;
    const DensityTables& tables = density_tables();
    const Grain& grain = grain_buffer();

    for (int y = work.part.top; y < work.part.bottom; ++y) {
        const DabMask::Row row = work.mask.row(y - work.mask_origin.v);
        const int first = work.mask_origin.h + row.first;
        const int left = std::max(first, work.part.left);
        const int right = std::min(work.mask_origin.h + row.end(), work.part.right);
        if (left >= right) continue;

        const uint8_t* const grain_row = grain.run(work.grain_origin.v + y, work.grain_origin.h);
        // Blocks start at multiples of 8, so a left of 13 starts at 8, and the first load may read
        // coverage from before the row's first value. DabMask::padding, at least one block wide,
        // provides for that and for the overrun of the last block.
        for (int x = left / kernel_width * kernel_width; x < right; x += kernel_width) {
            const int index = y * tile_size + x;
            // The weight comes from the canvas even when wet paint is laid, since the top byte of
            // a wet pixel is its wetness.
            const Lanes mask = load_lanes(work.canvas + index) >> 24;
            Block block{
                .pixels = work.pixels + index,
                .coverage = load_lanes(row.coverage.data() + (x - first)),
                .grain = load_lanes(grain_row + x),
                .weight = mode == MaskMode::none      ? in_all_lanes(255)
                          : mode == MaskMode::outside ? mask
                                                      : 255 - mask,
                .masked = mode != MaskMode::none,
                .a = strengths.a,
                .b = strengths.b,
                .colour = work.colour,
                .wet_marker = work.wet_marker,
                .tables = tables,
            };
            if constexpr (lay == mix_source) {
                // Only here can the part end inside both the dab and the picture.
                block.coverage = where((lane_numbers + x >= left) & (lane_numbers + x < right), block.coverage);
                // x can lie up to 7 columns left of the part, which is why the source has to reach
                // beyond it.
                block.source = load_lanes(&work.source.row(y)[x - work.source.bounds.left]);
            }
            // Amounts such as evenly and by_weight know nothing of the dab's shape; here they are
            // cut to it.
            lay(block, where(block.coverage != 0, amount(block)));
        }
    }
}

struct KernelKind {
    int kind;
    std::array<PaintKernel, 3> by_mask_mode;
};

template <Amount amount, Lay lay>
KernelKind kernel(int kind) {
    return {kind,
            {span_dab_runs<amount, lay, MaskMode::none>, span_dab_runs<amount, lay, MaskMode::outside>,
             span_dab_runs<amount, lay, MaskMode::inside>}};
}

// Kinds 17, 18 and 25 to 27 have no entry, so looking one of them up gives null in each mask mode.
const KernelKind kernel_kinds[] = {
    kernel<evenly, mix_colour>(1),
    kernel<by_coverage, mix_colour>(2),
    kernel<film_by_coverage, each_pixel<add_film>>(3),
    kernel<by_grain, mix_colour>(4),
    kernel<by_coverage_and_grain, mix_colour>(5),
    kernel<film_by_coverage_and_grain, each_pixel<add_film>>(6),
    kernel<wholly_where_reached, mix_colour>(7),
    kernel<by_reach_into_grain, mix_colour>(8),
    kernel<by_reach_into_grain, each_pixel<add_film>>(9),
    kernel<by_reach, each_pixel<add_film>>(10),
    kernel<by_coverage, mix_source>(11),
    kernel<by_coverage_and_grain, mix_source>(12),
    kernel<evenly_cloned, mix_source>(13),
    kernel<by_reach_into_grain, mix_source>(14),
    kernel<by_coverage, mix_colour>(15),  // its colour is the paper's
    kernel<by_coverage, mix_ramp>(16),
    kernel<scale_by_coverage, each_pixel<lighten>>(19),
    kernel<scale_by_coverage, each_pixel<darken>>(20),
    kernel<film_where_reached, each_pixel<add_film>>(21),
    kernel<by_weight, each_wet_pixel<wet_wash>>(22),
    kernel<scale_by_coverage, lift_wet_paint>(23),
    kernel<by_weight, each_wet_pixel<wet_film>>(24),
};

}  // namespace

PaintKernel find_paint_kernel(int kind, MaskMode mode) {
    const auto found = std::ranges::find(kernel_kinds, kind, &KernelKind::kind);
    return found == std::end(kernel_kinds) ? nullptr : found->by_mask_mode[static_cast<int>(mode)];
}

}  // namespace velloro
