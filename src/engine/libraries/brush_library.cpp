/*
 * Keeps the open brush library, the current brush and the list of its variants in one shared
 * object, and loads or stores variants through it. Reading goes straight to the open file's
 * resource map, while each change is a function handed to update_library. The list is a copy of
 * what the file holds, so saving or deleting a variant ends by building it again with
 * set_current_brush. A library must be opened first, then a brush made current, before its
 * variants can be chosen. Loading prefers a packed dab set and falls back on the variant's record.
 */
#include "engine/libraries/brush_library.h"

#include "base/picture.h"
#include "base/text.h"
#include "engine/brush/colour_sampling.h"
#include "engine/brush/use_variant.h"
#include "engine/brush/walkers.h"
#include "engine/image/selection.h"
#include "engine/libraries/library_icon.h"
#include "engine/libraries/packed_dab_set.h"
#include "engine/libraries/update_file.h"
#include "resources/materials/libraries.h"

namespace velloro {
namespace {

constexpr size_t flags_place = 450;  // in a variant's record; its low byte
constexpr int current_flag = 1;

BrushLibrary library;

const ResourceMap& resources() { return library.brush_library_ref->map(); }
Result<> update_library(const std::function<void(ResourceMap&)>& change) {
    return update_file(*library.brush_library_ref, change);
}

// The pointers lead into the open library's map and must not be kept beyond it.
std::vector<const Resource*> by_ascending_id(OSType type) {
    std::vector<const Resource*> sorted = resources().of_type(type);
    std::ranges::sort(sorted, {}, &Resource::id);
    return sorted;
}

// Of the current brush's variants only that one keeps the flag.
void flag_as_current(ResourceMap& map, int id) {
    // An id outside the list clears the flag everywhere, which save_variant relies on for a record
    // it has yet to add.
    for (const VariantItem& item : library.variants) {
        const Resource* stored = map.find(variant_type, item.id);
        // A record of 450 bytes or fewer has no flag byte to change.
        if (!stored || stored->data.size() <= flags_place) continue;
        Resource changed = *stored;
        // The other flags survive: 7 becomes 6 for a variant that is not current, and stays 7 for
        // the one that is.
        changed.data[flags_place] = (changed.data[flags_place] & ~current_flag) | (item.id == id ? current_flag : 0);
        map.put(std::move(changed));
    }
}

// The dab set shares the variant's id and has to go with it, or a later variant under that id
// would load the wrong dabs.
void remove_variant(ResourceMap& map, int id) {
    map.remove(variant_type, id);
    map.remove(dab_set_type, id);
}

// On false nothing has been installed, so the caller can still load the record. There must be a
// current variant, as it is used unchecked.
bool load_variant_dab_set() {
    const Resource* stored = resources().find(dab_set_type, library.current_variant()->id);
    std::optional<PackedDabSet> packed = stored ? unpack_brush_dab_set(stored->data) : std::nullopt;
    if (!packed) return false;
    install_dab_set(std::move(packed->dabs));
    use_stroke_block(packed->stroke);
    return true;
}

}  // namespace

int BrushLibrary::find_variant(std::string_view name) const {
    const auto found = std::ranges::find(variants, name, &VariantItem::name);
    // Positions count from 1, which leaves 0 to mean that the name was not found.
    return found == variants.end() ? 0 : static_cast<int>(found - variants.begin()) + 1;
}

const BrushLibrary& brush_library() { return library; }

Result<> open_brush_library(const Path& file) {
    const ResourceFileRef opened = open_resource_file(file);
    if (!opened) return Failure{Message::cannot_open_library, file.filename().string()};
    // A file without a single variant record is refused before the open library is touched.
    if (opened->map().of_type(variant_type).empty()) {
        return Failure{Message::wrong_kind_of_library, file.filename().string()};
    }
    // This also empties the brush name, the variant list and the index.
    library = {opened};
    return {};
}

std::vector<const Resource*> list_brushes() { return by_ascending_id(brush_icon_type); }

void set_current_brush(const std::string& name) {
    // The new value is complete before the old one is overwritten, so name may refer to the
    // library's own current_brush_name, as it does after a save.
    library = {library.brush_library_ref, name};
    for (const Resource* stored : by_ascending_id(variant_type)) {
        // A variant's resource bears the name of its brush; its own name is inside the record.
        // Those beyond most_variants are not listed.
        if (stored->name != library.current_brush_name || library.variant_count() == most_variants) continue;
        const std::optional<BrushVariant> variant = read_variant_resource(*stored);
        if (!variant) continue;
        library.variants.push_back({stored->id, variant->name});
        // The first readable variant is current until a flagged one replaces it. With three
        // variants and the flag on the third, the index goes from 1 to 3.
        if (library.current_variant_index == 0 || (variant->flags & current_flag) != 0) {
            library.current_variant_index = library.variant_count();
        }
    }
}

Result<> choose_variant(int index) {
    if (index < 1 || index > library.variant_count()) return {};
    // Both ways of loading work on the current variant, so the index is set before either is
    // tried, and it stays set if they fail.
    library.current_variant_index = index;
    if (load_variant_dab_set()) return {};
    const Result<> loaded = load_current_variant();
    if (loaded) static_cast<void>(save_variant_dab_set());  // it only saves time, so a read-only library is no fault
    return loaded;
}

Result<> select_variant(int index) {
    if (index < 1 || index > library.variant_count()) return {};
    // Likewise, all that a failure loses is which variant the brush opens with.
    static_cast<void>(update_library([&](ResourceMap& map) { flag_as_current(map, library.variants[index - 1].id); }));
    return choose_variant(index);
}

bool has_packed_dab_set(int index) {
    if (index < 1 || index > library.variant_count()) return false;
    // Only presence is checked. A set that cannot be unpacked counts too, and choose_variant then
    // falls back on the record.
    return resources().find(dab_set_type, library.variants[index - 1].id) != nullptr;
}

Result<> load_current_variant() {
    const VariantItem* item = library.current_variant();
    const Resource* stored = item ? resources().find(variant_type, item->id) : nullptr;
    const std::optional<BrushVariant> variant = stored ? read_variant_resource(*stored) : std::nullopt;
    // Having no variant, or one whose record cannot be read, counts as success and changes
    // nothing.
    return variant ? use_variant(*variant) : Result<>{};
}

Result<> save_variant_dab_set() {
    const VariantItem* item = library.current_variant();
    // A set is stored only beside an existing record, since its id means nothing without one.
    if (!item || !resources().find(variant_type, item->id)) return {};
    Bytes packed = pack_brush_dab_set(current_dab_set(), current_variant_stroke_block(), item->name);
    return update_library([&](ResourceMap& map) {
        map.put({dab_set_type, item->id, library.current_brush_name, std::move(packed)});
    });
}

Result<> save_variant(const std::string& name) {
    BrushVariant variant{current_variant_dab_block(), current_variant_stroke_block(), colour_squares(), current_flag,
                         cut_text(name, BrushVariant::max_name_length)};
    // The blocks come from the current parameters, so the version is set to match the layout
    // written now.
    variant.stroke.version = VariantStrokeBlock::current_version;
    variant.colour_squares[0].variability = variant.stroke.variability();

    // The name has been cut by now, so an overlong one is compared in the form in which it would
    // be stored.
    const int replaced = library.find_variant(variant.name);
    // Replacing does not lengthen the list, so it is allowed even with 32 variants.
    if (replaced == 0 && library.variant_count() == most_variants) return Message::too_many_variants;
    const Result<> written = update_library([&](ResourceMap& map) {
        // The id is picked while the replaced variant is still in the map, so the new record does
        // not take over the old id.
        const int id = unused_id(map, variant_type, first_user_variant_id);
        remove_variant(map, id);  // a dab set may have outlived an earlier owner of the id
        if (replaced != 0) remove_variant(map, library.variants[replaced - 1].id);
        // This takes the flag from all the listed variants; the new record brings its own.
        flag_as_current(map, id);
        map.put(make_variant_resource(id, library.current_brush_name, variant));
    });
    if (written) set_current_brush(library.current_brush_name);
    return written;
}

Result<> delete_variant() {
    // The item points into library.variants, so it must not be used once set_current_brush has
    // rebuilt the list.
    const VariantItem* item = library.current_variant();
    if (!item) return {};
    const Result<> written = update_library([&](ResourceMap& map) {
        flag_as_current(map, item->id);  // the flag goes with it, and without one the first is current
        remove_variant(map, item->id);
    });
    if (written) set_current_brush(library.current_brush_name);
    return written;
}

Bytes render_brush_icon(ImageDoc& doc) {
    const SelectionExtent extent = get_selection_extent(doc);
    const ImageDoc& source = extent.on_floater && doc.floater ? *doc.floater : doc;
    // A floater is drawn whole; otherwise the area is the mask's rectangle or the plain selection.
    const Rect area = &source != &doc ? source.bounds() : extent.is_mask() ? doc.mask_rect : doc.selection_rect;

    PixelImage icon(library_icon_bounds.width(), library_icon_bounds.height());
    // Height and width are scaled separately, so the area is stretched to fill the icon. An area
    // 320 wide on an icon 32 wide would give a step of 10.0, and x = 3 would sample column 30.
    const Fixed row_step = FixRatio(area.height(), icon.height()), column_step = FixRatio(area.width(), icon.width());
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            // Point takes the row before the column.
            const Point point = area.top_left() + Point{fixed_floor(y * row_step), fixed_floor(x * column_step)};
            icon.at(x, y) = sample_colour_under_dab(source, point, row_step / 3, mask_mode_of(source));
        }
    }
    return encode_picture(icon.pixmap());
}

Result<> save_new_brush(const std::string& name, const Bytes& icon) {
    return update_library([&](ResourceMap& map) {
        const Resource* old = map.find_named(brush_icon_type, name);
        // An existing brush keeps its id, and with it its place in list_brushes. Variants are tied
        // to the brush by name and need no change.
        map.put({brush_icon_type, old ? old->id : unused_id(map, brush_icon_type, first_user_brush_id), name, icon});
    });
}

Resource make_variant_resource(int id, const std::string& brush_name, const BrushVariant& variant) {
    // read_variant_resource must use the same byte order.
    ByteWriter out(memory_order);
    write_brush_variant(out, variant);
    return {variant_type, id, brush_name, out.take()};
}

std::optional<BrushVariant> read_variant_resource(const Resource& resource) {
    ByteReader in(resource.data, memory_order);
    return read_brush_variant(in);
}

}  // namespace velloro
