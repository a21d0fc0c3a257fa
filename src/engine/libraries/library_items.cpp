/*
 * Treats every kind of library item alike, as a main resource with companions that share its name,
 * and for looks and sessions a chain that starts at the main resource. A table indexed by kind
 * says which resource types are involved, and the copy, delete and rename functions work from it.
 * Copying builds the whole result in a copy of the target's map and hands it to update_file only
 * when every part has found an id. Deleting and renaming edit the map that update_file gives them.
 */
#include "engine/libraries/library_items.h"

#include "engine/libraries/brush_library.h"
#include "engine/libraries/paper_record.h"
#include "engine/libraries/sample_stroke.h"
#include "engine/libraries/script_libraries.h"
#include "engine/libraries/update_file.h"
#include "engine/outlines/outline_block.h"
#include "resources/playback/libraries.h"

namespace velloro {
namespace {

constexpr int first_ordinary_id = 128;

struct ItemLayout {
    OSType main;
    std::vector<OSType> companions;  // named like the item
    // When set, the main resource is the head of a chain, and its links are removed and copied
    // together with it.
    const ChainTypes* chain = nullptr;
};

const ItemLayout& layout_of(LibraryKind kind) {
    // In the order of LibraryKind, since the kind's value is the index.
    static const ItemLayout layouts[] = {
        {brush_icon_type, {variant_type}},
        {paper_type},
        {outline_block_type},
        {look_chain.head, {look_picture_type, sample_stroke_type}, &look_chain},
        {session_chain.head, {}, &session_chain},
    };
    return layouts[static_cast<size_t>(kind)];
}

std::vector<const Resource*> all_named(const ResourceMap& file, OSType type, const std::string& name) {
    std::vector<const Resource*> found = file.of_type(type);
    std::erase_if(found, [&](const Resource* resource) { return resource->name != name; });
    return found;
}

// Gives ids and not pointers, so that callers can remove or rename resources while they go through
// the result.
std::vector<int> ids_named(const ResourceMap& file, OSType type, const std::string& name) {
    std::vector<int> ids;
    for (const Resource* resource : all_named(file, type, name)) ids.push_back(resource->id);
    return ids;
}

void remove_item(const ItemLayout& layout, ResourceMap& file, const std::string& name) {
    const Resource* item = file.find_named(layout.main, name);
    if (!item) return;
    if (layout.chain) {
        remove_chain(file, *layout.chain, item->id);
    } else {
        file.remove(layout.main, item->id);
    }
    for (const OSType type : layout.companions) {
        for (const int id : ids_named(file, type, name)) {
            file.remove(type, id);
            // A dab set belongs to the variant with the same id, so it has to go by id and not by
            // name.
            if (type == variant_type) file.remove(dab_set_type, id);
        }
    }
}

// Takes the result of a search for a free id as it comes: when there was none, nothing is put and
// the failure is passed on.
std::optional<int> put_copy(ResourceMap& file, Resource resource, std::optional<int> id) {
    if (!id) return std::nullopt;
    resource.id = *id;
    file.put(std::move(resource));
    return id;
}

// Gives the copy's id.
std::optional<int> add_main(const ItemLayout& layout, const ResourceMap& source, const Resource& item,
                            ResourceMap& target, std::optional<int> kept_id) {
    // A plain item takes over the id of the one it replaces, so a replaced brush keeps its place
    // in the list, which is sorted by id. For a chain kept_id is not used, and add_chain sees to
    // the ids.
    if (!layout.chain) return put_copy(target, item, kept_id ? kept_id : target.UniqueID(item.type, first_ordinary_id));
    std::vector<Bytes> pieces;
    for (const Resource* link : chain_resources(source, *layout.chain, item.id)) pieces.push_back(link->data);
    return add_chain(target, *layout.chain, item.name, std::move(pieces));
}

bool add_companion(const Resource& companion, ResourceMap& target, int main_id) {
    // A sample stroke gets the id of its look as long as no other stroke has it; otherwise it is
    // given a free one like any other companion.
    if (companion.type == sample_stroke_type && !target.find(companion.type, main_id)) {
        return put_copy(target, companion, main_id).has_value();
    }
    const bool is_variant = companion.type == variant_type;
    const std::optional<int> id =
        target.UniqueID(companion.type, is_variant ? first_user_variant_id : first_ordinary_id);
    if (id && is_variant) target.remove(dab_set_type, *id);  // left by a variant that had this id before
    return put_copy(target, companion, id).has_value();
}

// False when the target's ids run out.
bool copy_item(const ItemLayout& layout, const ResourceMap& source, const Resource& item, ResourceMap& target) {
    // The id must be read before remove_item, after which the old resource is gone.
    const Resource* old = target.find_named(layout.main, item.name);
    const std::optional<int> kept_id = old ? std::optional(old->id) : std::nullopt;
    remove_item(layout, target, item.name);

    const std::optional<int> id = add_main(layout, source, item, target, kept_id);
    if (!id) return false;
    for (const OSType type : layout.companions) {
        std::vector<const Resource*> companions = all_named(source, type, item.name);
        // A brush brings up to most_variants variants; of any other companion type just the first
        // with the name is copied. The minimum keeps resize from adding null pointers.
        companions.resize(std::min<size_t>(companions.size(), type == variant_type ? most_variants : 1));
        for (const Resource* companion : companions) {
            if (!add_companion(*companion, target, *id)) return false;
        }
    }
    return true;
}

}  // namespace

OSType main_type(LibraryKind kind) { return layout_of(kind).main; }

std::vector<std::string> library_item_names(LibraryKind kind, const ResourceMap& file) {
    return names_of(kind == LibraryKind::brushes ? file.sorted_by_id(brush_icon_type) : file.of_type(main_type(kind)));
}

// Built-in brushes are told by an id below first_user_brush_id. Other kinds and unknown names give
// false.
bool is_built_in_brush(LibraryKind kind, const ResourceMap& file, std::string_view name) {
    const Resource* icon = kind == LibraryKind::brushes ? file.find_named(brush_icon_type, name) : nullptr;
    return icon && icon->id < first_user_brush_id;
}

Result<> copy_library_item(LibraryKind kind, const ResourceMap& source, ResourceFile& target, const std::string& name) {
    const Resource* item = source.find_named(main_type(kind), name);
    if (!item) return {};
    // Running out of ids half way leaves only this copy incomplete, and it is then dropped.
    ResourceMap changed = target.map();
    if (!copy_item(layout_of(kind), source, *item, changed))
        return Failure{MoverText::no_ids_left, target.path().filename()};
    return update_file(target, [&](ResourceMap& map) { map = std::move(changed); });
}

Result<> delete_library_item(LibraryKind kind, ResourceFile& file, const std::string& name) {
    return update_file(file, [&](ResourceMap& map) { remove_item(layout_of(kind), map, name); });
}

Result<> rename_library_item(LibraryKind kind, ResourceFile& file, const std::string& name,
                             const std::string& new_name) {
    const ItemLayout& layout = layout_of(kind);
    const Resource* item = file.map().find_named(layout.main, name);
    if (!item || new_name == name) return {};
    // Up to 255 bytes pass, as many as a single length byte can count.
    if (new_name.empty() || new_name.size() > UINT8_MAX) return MoverText::unfit_name;
    if (file.map().find_named(layout.main, new_name)) return Failure{MoverText::name_in_use, new_name};

    return update_file(file, [&, id = item->id](ResourceMap& map) {
        map.rename(layout.main, id, new_name);
        for (const OSType type : layout.companions) {
            for (const int companion : ids_named(map, type, name)) map.rename(type, companion, new_name);
        }
    });
}

}  // namespace velloro
