/*
 * Converts the named colour sets of the sources to resources, numbered from 1 in the order
 * entries_in_order gives.
 */
#include "pack/colour_sets.h"

#include "engine/libraries/colour_sets.h"
#include "sources/source.h"

namespace velloro {

void pack_colour_sets(const Path& sources, ResourceMap& file) {
    const toml::table sets = read_source(sources / "libraries/colour_sets.toml");
    int id = 1;
    for (const auto& [name, node] : entries_in_order(sets)) {
        const toml::table& set = table_of(*node);
        allow_only(set, {"colours", "variability"});
        // The amounts belong to the set, so its squares share them; a missing list or entry counts
        // as 0.
        const auto amount = [&](size_t i) { return real_to_fixed(set["variability"][i].value_or(0.0)); };

        ColourSet squares;
        const std::vector<int> colours = numbers_of(required(set, "colours"), squares.size());
        for (size_t i = 0; i < squares.size(); ++i)
            squares[i] = {rgb_to_hsl(colours[i]), {amount(0), amount(1), amount(2)}};
        file.put({colour_set_type, id++, name, make_colour_set(squares)});
    }
}

}  // namespace velloro
