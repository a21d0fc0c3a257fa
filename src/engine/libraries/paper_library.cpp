/*
 * Keeps one open paper library for the whole program and turns its records into the grain that
 * brushes use. Opening decides whether the old or the present record type is in use, and listing
 * and loading then go by that choice. Loading also reads the scale and inversion kept beside the
 * library, so these must be set before it. Changes to the file go through update_file.
 */
#include "engine/libraries/paper_library.h"

#include "base/picture.h"
#include "engine/image/tile_pool.h"
#include "engine/libraries/library_icon.h"
#include "engine/libraries/update_file.h"
#include "resources/common.h"
#include "resources/materials/libraries.h"

namespace velloro {
namespace {

const ResourceMap& papers() { return paper_library().paper_library_ref->map(); }

// Under the wanted id if that is free.
void put_paper(ResourceMap& map, const GrainTile& tile, const std::string& name, std::optional<int> id = {}) {
    // Removing first also frees the id of the paper replaced. An old paper 130 converted a second
    // time therefore gets 130 again for its copy, as only ids of the present type are looked at.
    map.remove_named(paper_type, name);
    if (!id || map.find(paper_type, *id)) id = unused_id(map, paper_type);
    map.put({paper_type, *id, name, make_paper_record(tile)});
}

}  // namespace

PaperLibrary& paper_library() {
    static PaperLibrary library;
    return library;
}

Result<> open_paper_library(const Path& file) {
    const ResourceFileRef opened = open_resource_file(file);
    if (!opened) return Failure{Message::cannot_open_paper_library, file.filename().string()};
    // One paper of the present type is enough to make the library a present one, even if it holds
    // old ones too.
    const bool old = opened->map().of_type(paper_type).empty();
    if (old && opened->map().of_type(old_paper_type).empty()) {
        return Failure{Message::wrong_kind_of_library, file.filename().string()};
    }
    paper_library().paper_library_ref = opened;
    paper_library().old_paper_library = old;
    return {};
}

std::vector<std::string> paper_names() {
    std::vector<std::string> names;
    for (const Resource* paper : papers().of_type(paper_library().resource_type())) names.push_back(paper->name);
    return names;
}

Result<> load_paper(const std::string& name) {
    const PaperLibrary& library = paper_library();
    const Resource* paper = papers().find_named(library.resource_type(), name);
    if (!paper) return Failure{Message::paper_not_found, name};
    const std::optional<GrainTile> tile = read_paper_record(*paper);
    if (!tile) return Failure{Message::paper_damaged, name};

    const Fixed scale = std::clamp(library.paper_scale, least_paper_scale, largest_paper_scale);
    // Old papers are used at their own size whatever the scale says. Otherwise an empty result
    // means the scaling had no memory, and the unscaled tile stands in for it below.
    const std::optional<GrainTile> scaled = library.old_paper_library ? tile : resample_grain(*tile, scale);
    std::optional<Grain> grain = Grain::make(scaled ? *scaled : *tile);
    if (!grain) return Message::out_of_memory;
    if (library.paper_inverted) grain->invert();
    // Replaced only now, when nothing can fail any more, so the earlier returns leave the old
    // grain whole.
    grain_buffer() = std::move(*grain);
    refill_tile_pool();  // with what the old grain and the scaling gave up
    return scaled ? Result<>{} : Message::out_of_memory;
}

Result<> choose_paper(const std::string& name) {
    PaperLibrary& library = paper_library();
    // All three are set before loading, since load_paper takes the scale and inversion from here.
    library.current_paper_name = name;
    library.paper_scale = fixed_one;
    library.paper_inverted = false;
    return load_paper(name);
}

Result<> store_paper(const GrainTile& tile, const std::string& name) {
    return update_file(*paper_library().paper_library_ref, [&](ResourceMap& map) { put_paper(map, tile, name); });
}

Result<int> convert_old_papers(Progress& progress) {
    const ProgressScope scope(progress, Message::converting_papers);
    const std::vector<const Resource*> old_papers = papers().of_type(old_paper_type);
    int damaged = 0;
    const Result<> written = update_file(*paper_library().paper_library_ref, [&](ResourceMap& map) {
        for (size_t i = 0; i < old_papers.size(); ++i) {
            progress.step(i, old_papers.size());
            const Resource& old = *old_papers[i];
            const std::optional<GrainTile> tile = read_paper_record(old);
            if (tile) put_paper(map, *tile, old.name, old.id);
            damaged += tile ? 0 : 1;
        }
    });
    if (!written) return written.failure();
    // The copies have their own type, so the old papers stay in the file. If each of them was
    // damaged and there is no present paper, the library goes on being read as an old one.
    paper_library().old_paper_library = papers().of_type(paper_type).empty();
    return damaged;
}

Bytes make_paper_icon() {
    PixelImage icon(library_icon_bounds.width(), library_icon_bounds.height());
    for (int y = 0; y < icon.height(); ++y) {
        // The grain is indexed by row first, the icon by column first. Scale and inversion show,
        // as they are already in the grain.
        for (int x = 0; x < icon.width(); ++x) icon.at(x, y) = grey_pixel(grain_buffer().at(y, x));
    }
    return encode_picture(icon.pixmap());
}

}  // namespace velloro
