/*
 * Turns a set of colour squares into a resource and back, each square as its colour followed by
 * its three variabilities.
 */
#include "engine/libraries/colour_sets.h"

namespace velloro {

std::optional<ColourSet> read_colour_set(const Resource& resource) {
    ByteReader in(resource.data, memory_order);
    const auto amount = [&] { return BrushRange::variability.limit(in.i32()); };
    ColourSet squares;
    // Braces fix the order of the reads, which must match make_colour_set. Variabilities are
    // brought within range here.
    for (auto& square : squares) square = {in.u32(), {amount(), amount(), amount()}};
    // Short data is noticed only now, after all squares have been read.
    return in.ok() ? std::optional(squares) : std::nullopt;
}

Bytes make_colour_set(const ColourSet& squares) {
    ByteWriter out(memory_order);
    for (const auto& [colour, amounts] : squares) {
        out.u32(colour);
        for (const Fixed amount : {amounts.hue, amounts.saturation, amounts.lightness}) out.u32(amount);
    }
    return out.take();
}

void store_colour_set(ResourceMap& file, const std::string& name, const ColourSet& squares) {
    file.remove_named(colour_set_type, name);
    if (const std::optional<int> id = file.UniqueID(colour_set_type))
        file.put({colour_set_type, *id, name, make_colour_set(squares)});
}

}  // namespace velloro
