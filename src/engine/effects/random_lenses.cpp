/*
 * Draws randomly placed lenses by tracing each pixel backwards through them. LensRenderer scatters
 * the lenses once, so that all rows see the same ones, and trace_through_lenses moves a whole row
 * of points past them in order. A point that a lens stops takes its colour from the picture or the
 * single colour; a point that gets through reads the canvas at the place it was moved to. Pixels
 * where the stopping lens changes are traced again at several points. Rows must come from top to
 * bottom, since edges are found by comparing with the row above.
 */
#include "engine/effects/random_lenses.h"

#include <cmath>

#include "base/random.h"
#include "base/vectorise.h"
#include "engine/effects/colour_mean.h"
#include "engine/effects/setting_range.h"
#include "engine/image/image_doc.h"
#include "resources/effects/messages.h"

namespace velloro {
namespace {

constexpr int no_lens = -1;
constexpr int64_t tests_between_polls = 1 << 24;  // of a point against a lens: some milliseconds

struct Lens {
    float cx;
    float cy;
    float inverse_diameter;
    float radius_squared;
};

// Points that go through the lenses side by side, so that the loop over them vectorises.
struct Rays {
    explicit Rays(size_t count) : x(count), y(count), lens(count) {}

    void start(double first_x, double step, double row) {
        // Worked out from the index in double precision, so that rounding errors do not add up
        // along a wide row.
        for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(first_x + static_cast<double>(i) * step);
        std::ranges::fill(y, static_cast<float>(row));
        std::ranges::fill(lens, no_lens);
    }

    std::vector<float> x;
    std::vector<float> y;
    std::vector<int> lens;  // the one that stopped the point
};

std::vector<Lens> scatter_lenses(const LensSettings& settings, const Rect& rect) {
    const double smallest = 0.5 * settings.lens_min_size, largest = 0.5 * settings.lens_max_size;
    std::vector<Lens> lenses(settings.lens_count);
    for (Lens& lens : lenses) {
        lens.cx = static_cast<float>(rect.left + rect.width() * random_unit());
        lens.cy = static_cast<float>(rect.top + rect.height() * random_unit());
        const double radius = smallest + (largest - smallest) * random_unit();
        lens.inverse_diameter = static_cast<float>(0.5 / radius);
        lens.radius_squared = static_cast<float>(radius * radius);
    }
    return lenses;
}

// A point stops in the first lens that holds it; each lens before that draws it nearer.
VELLORO_VECTORISED void trace_through_lenses(std::span<const Lens> lenses, Rays& rays) {
    const std::span<float> xs = rays.x, ys = rays.y;
    const std::span<int> stops = rays.lens;
    for (int index = 0; index < std::ssize(lenses); ++index) {
        const Lens lens = lenses[index];
        for (size_t i = 0; i < xs.size(); ++i) {
            const float x = xs[i], y = ys[i], dx = x - lens.cx, dy = y - lens.cy;
            const float distance_squared = dx * dx + dy * dy;
            // A point at distance d from the centre moves to the root of d squared minus r
            // squared: with a radius of 3, distance 5 becomes 4, and the rim itself falls on the
            // centre. Inside the lens the root is not a number, but such a point has a stop, and
            // the result is dropped below.
            const float pull = std::sqrt((distance_squared - lens.radius_squared) / distance_squared);
            // An earlier stop is kept, so where lenses overlap the one with the lower index is in
            // front. Choosing values instead of branching keeps the loop vectorisable.
            const int stop = stops[i] == no_lens && lens.radius_squared > distance_squared ? index : stops[i];
            stops[i] = stop;
            // A stopped point stays where it is, because colour_of needs its place within the
            // lens.
            xs[i] = stop == no_lens ? lens.cx + dx * pull : x;
            ys[i] = stop == no_lens ? lens.cy + dy * pull : y;
        }
    }
}

class LensRenderer {
public:
    LensRenderer(EffectRun& run, const LensSettings& settings, const ImageDoc* picture, Pixel colour)
        : run_(run),
          picture_(picture),
          colour_(colour),
          lenses_(scatter_lenses(settings, run.rect())),
          pixels_(run.rect().width()),
          samples_(settings.lens_supersampling),
          lens_above_(run.rect().width()) {}

    void render_row(int y, std::span<Pixel> row) {
        pixels_.start(run_.rect().left, 1, y);
        trace_through_lenses(lenses_, pixels_);
        for (int x = 0; x < std::ssize(row) && !stopped_; ++x) {
            row[x] = on_edge(x, y) ? supersample(run_.rect().left + x, y) : colour_of(pixels_, x, Sampling::bilinear);
        }
        // The stops of this row become those above the next. The vector received in exchange holds
        // old values, which start overwrites.
        lens_above_.swap(pixels_.lens);
    }

private:
    enum class Sampling { nearest, bilinear };

    bool on_edge(size_t x, int y) const {
        const int lens = pixels_.lens[x];
        if (x > 0 && pixels_.lens[x - 1] != lens) return true;
        // The top row has nothing above it, and lens_above_ holds no traced stops yet. The row
        // below is not traced at this time either, so an edge between rows is noticed from its
        // lower side.
        if (y == run_.rect().top) return false;
        return lens_above_[x] != lens || (x + 1 < lens_above_.size() && lens_above_[x + 1] != lens);
    }

    Pixel colour_of(const Rays& rays, size_t i, Sampling sampling) const {
        const auto sample = [&](const ImageDoc& image, float fixed_x, float fixed_y) {
            const Fixed x = saturate_real(fixed_x), y = saturate_real(fixed_y);
            return sampling == Sampling::bilinear ? sample_image_bilinear(image, x, y)
                                                  : get_image_pixel(image, fixed_round(x), fixed_round(y));
        };
        const float x = rays.x[i], y = rays.y[i];
        // The half rounds to the nearest Fixed step; it is not half a pixel.
        if (rays.lens[i] == no_lens) return sample(run_.image(), x * fixed_one + 0.5f, y * fixed_one + 0.5f);
        if (!picture_) return colour_;
        // The square around the lens stands for the whole picture.
        const Lens& lens = lenses_[rays.lens[i]];
        // With a radius of 25 the inverse diameter is 0.02, so a point 12.5 right of the centre
        // lies at 0.75 of the picture's width. The rim's leftmost point gives 0 and its rightmost
        // 1.
        return sample(*picture_, ((x - lens.cx) * lens.inverse_diameter + 0.5f) * (picture_->width * float{fixed_one}),
                      ((y - lens.cy) * lens.inverse_diameter + 0.5f) * (picture_->height * float{fixed_one}));
    }

    Pixel supersample(int x, int y) {
        const int count = static_cast<int>(samples_.x.size());
        // Centres the samples on the pixel: four lie at -0.375, -0.125, 0.125 and 0.375, and a
        // single one at 0.
        const double step = 1.0 / count, offset = 0.5 * step - 0.5;
        ColourMean mean;
        for (int k = 0; k < count && !stopped_; ++k) {
            samples_.start(x + offset, step, y + offset + k * step);
            trace_through_lenses(lenses_, samples_);
            // Nearest pixels are enough here, as the mean does the smoothing.
            for (int j = 0; j < count; ++j) mean.add(colour_of(samples_, j, Sampling::nearest));
            tests_ += count * std::ssize(lenses_);
            // Asking for a stop at each edge pixel would be costly. With 40 lenses and 4 samples a
            // pixel takes 640 tests, so the question comes about every 26,000 edge pixels.
            if (tests_ < tests_between_polls) continue;
            tests_ = 0;
            stopped_ = run_.stop_requested();
        }
        return mean.colour();
    }

    EffectRun& run_;
    const ImageDoc* picture_;
    Pixel colour_;
    std::vector<Lens> lenses_;
    Rays pixels_;
    Rays samples_;
    std::vector<int> lens_above_;
    int64_t tests_ = 0;
    bool stopped_ = false;
};

}  // namespace

// The lower limit keeps the diameters above zero, which scatter_lenses relies on when it divides
// by the radius.
bool LensSettings::valid() const {
    return within(lens_count, 1, max_count) && within(lens_supersampling, 1, max_count) &&
           within<double>(lens_min_size, smallest, lens_max_size) && lens_max_size <= largest;
}

Result<> apply_lens_effect(EffectRun& run, const LensSettings& settings, const ImageDoc* picture, Pixel colour) {
    LensRenderer renderer(run, settings, picture, colour);
    // Pushed points read the canvas outside the row being written, hence samples_canvas.
    return run.transform_rows(Message::placing_lenses,
                              [&](int y, std::span<Pixel> row) { renderer.render_row(y, row); },
                              {.samples_canvas = true, .stoppable = true});
}

}  // namespace velloro
