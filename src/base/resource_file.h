// Resource files: the interface, the preferences and every library, in the Toolbox's resource-fork layout.
#pragma once

#include <functional>
#include <memory>

#include "base/files.h"
#include "base/resource_ids.h"

namespace velloro {

// The fields of the program's own types are least significant byte first in `data`: MYAPPBYTESWAP (byte_swap.h) turns
// them as the file is read and written. Other types, and what its layouts leave out, are as stored.
inline constexpr ByteOrder memory_order = ByteOrder::little;

struct Resource {
    OSType type = 0;
    int id = 0;        // 16 bits, signed
    std::string name;  // at most 255 bytes; several resources may share one
    Bytes data;
    uint8_t attributes = 0;
};

// The resources of one file, those of a type in the order they were added. Pointers hold until the next change.
class ResourceMap {
public:
    // Nothing when the bytes are not a sound resource file.
    static std::optional<ResourceMap> decode(ByteSpan file);
    // Nothing when the layout cannot hold it all: 16 MB of data, 64 KB of map, ids of 16 bits.
    std::optional<Bytes> encode() const;

    const Resource* find(OSType type, int id) const;
    const Resource* find_named(OSType type, std::string_view name) const;  // the first of that name
    std::vector<const Resource*> of_type(OSType type) const;
    std::vector<const Resource*> sorted_by_id(OSType type) const;
    std::vector<const Resource*> sorted_by_name(OSType type) const;

    // An id of at least `lowest` that begins a run of `count` ids unused by the type; it varies from call to call.
    std::optional<int> UniqueID(OSType type, int lowest = 128, int count = 1) const;

    // Takes the place of the resource of the same type and id, or else goes last.
    void put(Resource resource);
    void remove(OSType type, int id);
    void remove_named(OSType type, std::string_view name);  // all of that name
    void rename(OSType type, int id, std::string_view name);

private:
    std::vector<Resource> resources_;
};

std::vector<std::string> names_of(const std::vector<const Resource*>& resources);

enum class ResError { none, missing, damaged, read_only, too_large, write_failed };

// An open file. Opening it again gives the same object, and it closes with its last reference.
class ResourceFile {
public:
    ResourceFile(Path path, ResourceMap map) : path_(std::move(path)), map_(std::move(map)) {}

    const Path& path() const { return path_; }
    const ResourceMap& map() const { return map_; }

    // Applies the change to a copy of the map and replaces the file with it. After a failure the map and the file are
    // as they were.
    [[nodiscard]] ResError update(const std::function<void(ResourceMap&)>& change);

private:
    Path path_;
    ResourceMap map_;
};

using ResourceFileRef = std::shared_ptr<ResourceFile>;

// Null on failure. A file that cannot be written opens all the same; its updates fail.
ResourceFileRef open_resource_file(const Path& path, ResError* error = nullptr);

// Makes an empty resource file, unless a file of that name exists.
[[nodiscard]] ResError CreateResFile(const Path& path);

}  // namespace velloro
