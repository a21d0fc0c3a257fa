// The stored form of a ResourceMap: a header, the data of all resources, and a map of types, references and names.
#include <map>

#include "base/byte_swap.h"
#include "base/resource_file.h"

namespace velloro {
namespace {

constexpr size_t data_start = 256;
constexpr size_t map_header_size = 28;
constexpr size_t type_entry_size = 8;
constexpr size_t reference_size = 12;
constexpr size_t max_data_size = 0xFFFFFF;  // a reference holds a 24-bit offset
constexpr size_t no_name = 0xFFFF;

ByteReader reader_at(ByteSpan bytes, size_t offset) {
    ByteReader reader(bytes);
    reader.seek(offset);
    return reader;
}

// Counts are stored less one, so that 0xFFFF means none.
size_t read_count(ByteReader& reader) { return static_cast<uint16_t>(reader.u16() + 1); }

// Follows the map from types to references to names and data. One part that fails rejects the
// whole file. It serves a single read, since the resources are moved out.
class ForkReader {
public:
    explicit ForkReader(ByteSpan file) : file_(file) {}

    std::optional<std::vector<Resource>> read() {
        ByteReader header(file_);
        const size_t data_offset = header.u32(), map_offset = header.u32();
        const size_t data_size = header.u32(), map_size = header.u32();
        if (!header.ok() || data_offset + data_size > file_.size() || map_offset + map_size > file_.size()) return {};
        data_ = file_.subspan(data_offset, data_size);
        map_ = file_.subspan(map_offset, map_size);
        data_left_ = data_size;

        // The last four bytes of the map header are two offsets from the start of the map, to the
        // type list and to the names.
        ByteReader offsets = reader_at(map_, map_header_size - 4);
        const size_t types_offset = offsets.u16();
        names_offset_ = offsets.u16();
        ByteReader types = reader_at(map_, types_offset);
        for (size_t left = read_count(types); left > 0; --left) {
            const OSType type = types.u32();
            const size_t count = read_count(types);
            // This offset counts from the start of the type list, not of the map. The references
            // get their own reader, so that types stays at the next entry.
            if (!read_type(type, count, reader_at(map_, types_offset + types.u16()))) return {};
        }
        if (!offsets.ok() || !types.ok()) return {};
        return std::move(resources_);
    }

private:
    bool read_type(OSType type, size_t count, ByteReader references) {
        for (; count > 0; --count) {
            Resource resource{.type = type, .id = references.i16()};
            const size_t name_offset = references.u16();
            resource.attributes = references.u8();
            const size_t data_offset = references.u24();
            references.skip(4);
            if (!references.ok() || !read_name(name_offset, resource) || !read_data(data_offset, resource))
                return false;
            resources_.push_back(std::move(resource));
        }
        return true;
    }

    bool read_name(size_t offset, Resource& resource) const {
        if (offset == no_name) return true;
        ByteReader name = reader_at(map_, names_offset_ + offset);
        resource.name = name.pstring();
        return name.ok();
    }

    bool read_data(size_t offset, Resource& resource) {
        ByteReader reader = reader_at(data_, offset);
        const ByteSpan bytes = reader.bytes(reader.u32());
        // Resources do not overlap, so a small file cannot ask for much memory by naming the same bytes many times.
        if (!reader.ok() || bytes.size() + 4 > data_left_) return false;
        data_left_ -= bytes.size() + 4;
        resource.data.assign(bytes.begin(), bytes.end());
        MYAPPBYTESWAP(SwapDirection::after_read, resource.type, resource.data);
        return true;
    }

    ByteSpan file_, data_, map_;
    size_t names_offset_ = 0;
    // Bytes of the data area not yet claimed. Each resource takes its length plus the four bytes
    // that store it, so 100 bytes have room for two resources of 46.
    size_t data_left_ = 0;
    std::vector<Resource> resources_;
};

// Fills four lists side by side and joins them once their sizes are known. Types come out in
// ascending order of code, while the resources of one type keep their order.
class ForkWriter {
public:
    std::optional<Bytes> write(const std::vector<Resource>& resources) {
        std::map<OSType, std::vector<const Resource*>> by_type;
        for (const Resource& resource : resources) by_type[resource.type].push_back(&resource);

        const size_t types_size = 2 + by_type.size() * type_entry_size;
        // Stored less one to match read_count: three types give 2, and an empty map gives 0xFFFF.
        types_.u16(std::ssize(by_type) - 1);
        for (const auto& [type, members] : by_type) {
            types_.u32(type);
            types_.u16(std::ssize(members) - 1);
            // Two types make a list of 2 + 2 * 8 = 18 bytes, so if the first has three resources,
            // the second's references begin at 18 + 3 * 12 = 54.
            types_.u16(types_size + references_.size());
            for (const Resource* resource : members) {
                if (!add(*resource)) return {};
            }
        }
        const size_t names_offset = map_header_size + types_size + resources.size() * reference_size;
        // The map header holds this offset in 16 bits. The check also covers the counts and
        // reference offsets written above, which are smaller. With a single type, 5458 resources
        // fit and 5459 do not.
        if (names_offset > UINT16_MAX) return {};
        return join(names_offset);
    }

private:
    bool add(const Resource& resource) {
        if (resource.id < INT16_MIN || resource.id > INT16_MAX || resource.name.size() > UINT8_MAX) return false;
        // No name may start at 0xFFFF, which marks a resource without one. The limit on data keeps
        // each resource's offset within 24 bits.
        if (names_.size() >= no_name || data_.size() + 4 + resource.data.size() > max_data_size) return false;

        references_.u16(resource.id);
        references_.u16(resource.name.empty() ? no_name : names_.size());
        references_.u8(resource.attributes);
        references_.u24(data_.size());
        references_.zeros(4);
        if (!resource.name.empty()) names_.pstring(resource.name);

        // The swap works on a copy, because the map goes on using the resource in memory order.
        Bytes stored = resource.data;
        MYAPPBYTESWAP(SwapDirection::before_write, resource.type, stored);
        data_.u32(stored.size());
        data_.bytes(stored);
        return true;
    }

    Bytes join(size_t names_offset) {
        ByteWriter fields;
        // Where the data begins, where the map begins, the size of the data, the size of the map.
        // One unnamed resource of 10 bytes gives 256, 270, 14 and 50.
        for (const size_t field : {data_start, data_start + data_.size(), data_.size(), names_offset + names_.size()}) {
            fields.u32(field);
        }
        const Bytes header = fields.take();

        ByteWriter file;
        file.bytes(header);
        file.pad_to(data_start);
        file.bytes(data_.take());
        // The map opens with a copy of the file header. With the 8 zeros and the two offsets it
        // fills the 28 bytes of map_header_size.
        file.bytes(header);
        file.zeros(8);
        file.u16(map_header_size);
        file.u16(names_offset);
        // The offsets written earlier depend on this order.
        for (ByteWriter* list : {&types_, &references_, &names_}) file.bytes(list->take());
        return file.take();
    }

    ByteWriter data_, types_, references_, names_;
};

}  // namespace

std::optional<ResourceMap> ResourceMap::decode(ByteSpan file) {
    auto resources = ForkReader(file).read();
    if (!resources) return std::nullopt;
    ResourceMap map;
    map.resources_ = std::move(*resources);
    return map;
}

std::optional<Bytes> ResourceMap::encode() const { return ForkWriter().write(resources_); }

}  // namespace velloro
