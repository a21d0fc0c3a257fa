/*
 * Looks up and edits resources in memory, and carries changes to disk as whole files.
 * open_resource_file decodes a file into a ResourceMap and shares one ResourceFile among all who
 * open the same real path. The lookups return pointers into the map's list, which a change can
 * leave dangling. ResourceFile::update edits a copy, has write_map encode and store it, and adopts
 * it only once that has worked.
 */
#include "base/resource_file.h"

#include <algorithm>
#include <map>
#include <set>
#include <unistd.h>

#include "base/random.h"
#include "base/sort.h"
#include "base/text.h"

namespace velloro {
namespace {

constexpr size_t max_file_size = 32 << 20;  // twice what the layout can address

// A file without any write permission is left alone even by a user who could write it regardless.
bool is_writable(const Path& path) {
    using std::filesystem::perms;
    std::error_code error;
    const perms permissions = std::filesystem::status(path, error).permissions();
    if (error) return true;  // nothing is there to protect
    const perms any_write = perms::owner_write | perms::group_write | perms::others_write;
    return (permissions & any_write) != perms::none && access(path.c_str(), W_OK) == 0;
}

ResError write_map(const Path& path, const ResourceMap& map) {
    if (!is_writable(path) || !is_writable(path.parent_path())) return ResError::read_only;
    const std::optional<Bytes> bytes = map.encode();
    // An id outside 16 bits or a name over 255 bytes also makes encode give nothing, so those come
    // back as too_large as well.
    if (!bytes) return ResError::too_large;
    return replace_file(path, *bytes) ? ResError::none : ResError::write_failed;
}

ResourceFileRef fail(ResError* error, ResError reason) {
    if (error) *error = reason;
    return nullptr;
}

}  // namespace

// decode lets two resources with the same type and id through. This finds the first and put
// replaces the first, but remove and rename act on every one.
const Resource* ResourceMap::find(OSType type, int id) const {
    for (const Resource& resource : resources_) {
        if (resource.type == type && resource.id == id) return &resource;
    }
    return nullptr;
}

const Resource* ResourceMap::find_named(OSType type, std::string_view name) const {
    for (const Resource& resource : resources_) {
        if (resource.type == type && resource.name == name) return &resource;
    }
    return nullptr;
}

std::vector<const Resource*> ResourceMap::of_type(OSType type) const {
    std::vector<const Resource*> found;
    for (const Resource& resource : resources_) {
        if (resource.type == type) found.push_back(&resource);
    }
    return found;
}

std::vector<const Resource*> ResourceMap::sorted_by_id(OSType type) const {
    std::vector<const Resource*> found = of_type(type);
    sort_far_array(std::span(found), [](const Resource* a, const Resource* b) { return a->id > b->id; });
    return found;
}

std::vector<const Resource*> ResourceMap::sorted_by_name(OSType type) const {
    std::vector<const Resource*> found = of_type(type);
    // The arguments are turned round because the sort asks whether a belongs after b. Equal names
    // need not keep their order, as the sort is not stable.
    sort_far_array(std::span(found),
                   [](const Resource* a, const Resource* b) { return name_sorts_before(b->name, a->name); });
    return found;
}

std::vector<std::string> names_of(const std::vector<const Resource*>& resources) {
    std::vector<std::string> names;
    for (const Resource* resource : resources) names.push_back(resource->name);
    return names;
}

std::optional<int> ResourceMap::UniqueID(OSType type, int lowest, int count) const {
    std::set<int> used;
    for (const Resource* resource : of_type(type)) used.insert(resource->id);

    // The number of ids whose whole run stays within 32767. With lowest 128 and count 3 it is
    // 32638, and the last run is 32765 to 32767. At zero or below, the loop is skipped and no id
    // is found.
    const int choices = INT16_MAX - (count - 1) - lowest + 1;
    const int start = Random() & INT16_MAX;
    for (int i = 0; i < choices; ++i) {
        const int id = lowest + (start + i) % choices;
        // The first used id from here up decides: for id 200 and count 3, a used 202 blocks the
        // run and a used 203 does not.
        const auto next_used = used.lower_bound(id);
        if (next_used == used.end() || *next_used >= id + count) return id;
    }
    return std::nullopt;
}

void ResourceMap::put(Resource resource) {
    for (Resource& old : resources_) {
        if (old.type != resource.type || old.id != resource.id) continue;
        old = std::move(resource);
        return;
    }
    resources_.push_back(std::move(resource));
}

void ResourceMap::remove(OSType type, int id) {
    std::erase_if(resources_, [&](const Resource& resource) { return resource.type == type && resource.id == id; });
}

void ResourceMap::remove_named(OSType type, std::string_view name) {
    // The name is copied: it may belong to one of the resources that go.
    std::erase_if(resources_, [type, name = std::string(name)](const Resource& resource) {
        return resource.type == type && resource.name == name;
    });
}

void ResourceMap::rename(OSType type, int id, std::string_view name) {
    for (Resource& resource : resources_) {
        if (resource.type == type && resource.id == id) resource.name = name;
    }
}

ResError ResourceFile::update(const std::function<void(ResourceMap&)>& change) {
    ResourceMap changed = map_;
    change(changed);
    const ResError error = write_map(path_, changed);
    if (error == ResError::none) map_ = std::move(changed);
    return error;
}

ResourceFileRef open_resource_file(const Path& path, ResError* error) {
    // The references are weak so that this list does not keep a file open. An expired entry is
    // filled again at the next opening.
    static std::map<Path, std::weak_ptr<ResourceFile>> open_files;
    if (error) *error = ResError::none;

    std::error_code missing;
    // Links and relative paths come down to one key here. Otherwise one file could be open twice,
    // each map overwriting the other's changes.
    const Path real_path = std::filesystem::canonical(path, missing);
    if (missing) return fail(error, ResError::missing);
    if (ResourceFileRef file = open_files[real_path].lock()) return file;

    const std::optional<Bytes> bytes = read_file(real_path, max_file_size);
    std::optional<ResourceMap> map = bytes ? ResourceMap::decode(*bytes) : std::nullopt;
    if (!map) return fail(error, ResError::damaged);
    auto file = std::make_shared<ResourceFile>(real_path, std::move(*map));
    open_files[real_path] = file;
    return file;
}

ResError CreateResFile(const Path& path) {
    std::error_code error;
    // An existing file counts as success whatever it holds.
    return std::filesystem::exists(path, error) ? ResError::none : write_map(path, {});
}

}  // namespace velloro
