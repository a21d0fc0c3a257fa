/*
 * Grows paper textures from random numbers and stores them as grain tiles that repeat without a
 * seam. For each paper a PaperMill makes the layers one by one as Reliefs, which are added up by
 * weight and finally ranked into bytes. The layers of a paper draw from one generator, so their
 * order matters: a change to one alters the random numbers of those after it. Relief wraps its
 * coordinates, which lets blurs, pebbles and fibres run over an edge.
 */
#include "pack/papers.h"

#include <cmath>
#include <numbers>
#include <numeric>
#include <random>

#include "engine/libraries/paper_record.h"
#include "sources/source.h"

namespace velloro {
namespace {

using std::numbers::pi;

// Heights on a square that wraps round at its edges.
class Relief {
public:
    explicit Relief(int size, double height = 0) : size_(size), heights_(size * size, height) {}

    template <class HeightAt>
    static Relief of(int size, HeightAt height_at) {
        // Calls height_at once for each pixel, row by row. noise relies on this fixed order to
        // give the same picture for the same seed.
        Relief relief(size);
        for (int i = 0; i < size * size; ++i) relief.heights_[i] = height_at(i % size, i / size);
        return relief;
    }

    double& at(int x, int y) { return heights_[wrap(y) * size_ + wrap(x)]; }

    // Along the rows or the columns.
    Relief blurred(double sigma, Point step) {
        // Three deviations to each side: a sigma of 0.55 gives a reach of 2, so five weights. They
        // are not brought to a sum of 1, since add rescales the result anyway. sigma must be above
        // 0, as the exponent divides by its square.
        const int reach = static_cast<int>(std::ceil(3 * sigma));
        std::vector<double> weights;
        for (int k = -reach; k <= reach; ++k) weights.push_back(std::exp(-k * k / (2 * sigma * sigma)));
        return of(size_, [&](int x, int y) {
            double sum = 0;
            for (int k = -reach; k <= reach; ++k) sum += weights[k + reach] * at(x + k * step.h, y + k * step.v);
            return sum;
        });
    }

    // Adds the other's heights, brought to a mean of 0 and a deviation of `weight`.
    void add(const Relief& other, double weight) {
        // The deviation is a divisor, so the other relief must not be flat.
        const std::vector<double>& added = other.heights_;
        const double mean = std::accumulate(added.begin(), added.end(), 0.0) / added.size();
        const double mean_square = std::inner_product(added.begin(), added.end(), added.begin(), 0.0) / added.size();
        const double scale = weight / std::sqrt(mean_square - mean * mean);
        for (size_t i = 0; i < added.size(); ++i) heights_[i] += (added[i] - mean) * scale;
    }

    // By rank, so that every value is as common as any other.
    GrainTile grain() const {
        std::vector<size_t> order(heights_.size());
        std::iota(order.begin(), order.end(), 0);
        // Highest first, so the highest point gets 0 and the lowest 255. Equal heights keep their
        // pixel order, which makes the result repeatable. On a tile of 64 by 64 each value falls
        // on 16 pixels.
        std::ranges::stable_sort(order, std::greater{}, [&](size_t i) { return heights_[i]; });
        GrainTile tile{size_, size_, Bytes(order.size())};
        for (size_t rank = 0; rank < order.size(); ++rank) tile.values[order[rank]] = rank * 256 / order.size();
        return tile;
    }

private:
    // The remainder of a negative number is negative in C++: at size 64, -1 stays -1, and adding
    // the size before the second remainder gives 63.
    int wrap(int value) const { return (value % size_ + size_) % size_; }

    int size_;
    std::vector<double> heights_;
};

class PaperMill {
public:
    PaperMill(int size, unsigned seed) : size_(size), generator_(seed) {}

    // The first kind found in this order wins, and noise is what remains, so a layer that names no
    // kind fails for want of it.
    Relief make_layer(const toml::table& layer) {
        allow_only(layer, {"weight", "noise", "ribs", "weave", "twill", "wobble", "pebbles", "fibres", "length"});
        const double wobble = value_or(layer, "wobble", 0.0);
        if (layer.contains("ribs")) return ribs(numbers_of(required(layer, "ribs"), 2), wobble);
        if (layer.contains("weave")) return weave(required<int>(layer, "weave"), required<int>(layer, "twill"), wobble);
        if (layer.contains("pebbles")) return pebbles(required<int>(layer, "pebbles"));
        if (layer.contains("fibres")) return fibres(required<int>(layer, "fibres"), required<int>(layer, "length"));
        const toml::array& blur = array_of(required(layer, "noise"));
        if (blur.size() != 2) throw SourceError(blur, "noise needs two numbers");
        return noise(value_of<double>(blur[0]), value_of<double>(blur[1]));
    }

private:
    double uniform() { return generator_() / 4294967296.0; }  // the library's distributions differ between systems

    Relief noise(double across, double down) {
        return Relief::of(size_, [&](int, int) { return uniform(); }).blurred(across, {0, 1}).blurred(down, {1, 0});
    }

    // A slow drift of about that many pixels; the further it goes the more gently it bends.
    Relief drift(double pixels) {
        Relief drifted(size_);
        // With 0 pixels the scale in add is 0 and the drift is flat, yet the noise still takes its
        // numbers from the generator.
        drifted.add(noise(6 + 7 * pixels, 6 + 2 * pixels), pixels);
        return drifted;
    }

    Relief ribs(const std::vector<int>& waves, double wobble) {
        Relief bend = drift(wobble);
        return Relief::of(size_, [&](int x, int y) {
            // The waves are whole counts across the tile, so the ribs meet at the edges: 8 and 0
            // at size 64 give upright ribs 8 pixels apart.
            return std::cos(2 * pi * (waves[0] * (x + bend.at(x, y)) + waves[1] * (y + bend.at(x, y))) / size_);
        });
    }

    Relief weave(int threads, int twill, double wobble) {
        Relief bend_x = drift(wobble), bend_y = drift(wobble);
        // A round thread, which rises and dips as it passes the crossing ones.
        const auto thread = [twill](double across, double along, int side) {
            // floor(across) shifts the wave by one thread for each neighbour. With a twill of 1
            // the first crossing, at (0.5, 0.5), has factors 1.6 and 0.4; at the next, (1.5, 0.5),
            // they change places. The wave repeats after 2 * twill threads, so the edges meet when
            // threads is a multiple of that.
            const double rise = side * std::sin(pi * (along + std::floor(across)) / twill);
            return std::abs(std::sin(pi * across)) * (1 + 0.6 * rise);
        };
        return Relief::of(size_, [&](int x, int y) {
            const double u = (x + bend_x.at(x, y)) * threads / size_, v = (y + bend_y.at(x, y)) * threads / size_;
            // The higher thread hides the other; the opposite sides make one rise where the other
            // dips.
            return std::max(thread(u, v, 1), thread(v, u, -1));
        });
    }

    Relief pebbles(int count) {
        // One and a half times the mean spacing: 100 pebbles at size 200 lie about 20 apart and
        // reach 30. Pixels further than that from every centre keep the starting height of -reach.
        const int reach = static_cast<int>(1.5 * size_ / std::sqrt(count));
        Relief relief(size_, -reach);
        for (int i = 0; i < count; ++i) {
            const double x = uniform() * size_, y = uniform() * size_;
            for (int v = static_cast<int>(y) - reach; v <= y + reach; ++v) {
                for (int h = static_cast<int>(x) - reach; h <= x + reach; ++h) {
                    // The height is minus the distance to the nearest centre, a cone for each
                    // pebble. The distance uses h and v before wrapping, so a pebble goes on
                    // correctly across the edge.
                    relief.at(h, v) = std::max(relief.at(h, v), -std::hypot(h - x, v - y));
                }
            }
        }
        return relief;
    }

    Relief fibres(int count, int length) {
        constexpr double step = 0.5, tightest_curl = 0.04;  // pixels, and radians a step
        Relief relief(size_);
        for (int i = 0; i < count; ++i) {
            double x = uniform() * size_, y = uniform() * size_, angle = uniform() * 2 * pi;
            // The curl stays the same along a fibre, which makes it an arc. At most 0.02 radians
            // for each half pixel means a radius of at least 25 pixels.
            const double curl = (uniform() - 0.5) * tightest_curl, thickness = 0.3 + uniform();
            for (double left = length * (0.3 + uniform()); left > 0; left -= step, angle += curl) {
                x += step * std::cos(angle);
                y += step * std::sin(angle);
                // floor, not a plain cast, since a fibre may leave the tile to the left or top:
                // -0.5 has to become -1 and wrap, not 0.
                double& height = relief.at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
                // Crossing fibres keep the thicker one's height instead of piling up.
                height = std::max(height, thickness);
            }
        }
        return relief.blurred(0.55, {0, 1}).blurred(0.55, {1, 0});
    }

    int size_;
    std::mt19937 generator_;
};

}  // namespace

void pack_papers(const Path& sources, ResourceMap& file) {
    const toml::table source = read_source(sources / "libraries/papers.toml");
    int id = 0;
    for (const toml::node& node : array_of(required(source, "paper"))) {
        const toml::table& paper = table_of(node);
        allow_only(paper, {"name", "size", "layers"});
        const int size = required<int>(paper, "size");
        // The id is also the seed, so moving a paper within the source changes its grain as well
        // as its id.
        PaperMill mill(size, ++id);
        Relief relief(size);
        for (const toml::node& layer : array_of(required(paper, "layers"))) {
            // Since grain ranks the sum, only the ratio between the weights counts.
            relief.add(mill.make_layer(table_of(layer)), required<double>(table_of(layer), "weight"));
        }
        file.put({paper_type, id, required<std::string>(paper, "name"), make_paper_record(relief.grain())});
    }
}

}  // namespace velloro
