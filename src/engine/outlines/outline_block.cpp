/*
 * Writes outline trees as one run of records and reads them back. Writing checks the whole list
 * first, then lays down each record as header, child offsets, points and the children's own
 * records, with the offsets worked out from sizes before the bytes they point at exist. Reading
 * follows the offsets wherever they lead and charges each record against the block's length, so
 * that it comes to an end on a damaged block too.
 */
#include "engine/outlines/outline_block.h"

namespace velloro {
namespace {

constexpr size_t word_size = 4;
constexpr size_t point_size = 2 * word_size;
constexpr size_t block_header_size = 2 * word_size;
constexpr size_t record_header_size = 3 * word_size;
constexpr uint32_t child_count_bits = 0xFFFF;
constexpr uint32_t polarity_bit = 0x80000000;
constexpr int max_depth = 500;

// Leaves out the children's records: a square, five points with the closing one, that has one hole
// takes 12 + 4 + 40 = 56 bytes.
size_t own_size(size_t children, size_t points) {
    return record_header_size + word_size * children + point_size * points;
}

size_t size_outline_record(const Outline& outline) {
    size_t size = 0;
    // Descendants count too, since their records lie between this one and its next sibling.
    for_each_contour(outline, [&](const Outline& c) { size += own_size(c.children.size(), c.points.size()); });
    return size;
}

bool can_be_stored(const OutlineList& list, int depth = 0) {
    return std::all_of(list.begin(), list.end(), [&](const Outline& outline) {
        // The child count has 16 bits, so 65535 children fit and one more would spill into the
        // bits above. The depth limit is the one the reader applies.
        return depth < max_depth && outline.children.size() <= child_count_bits &&
               can_be_stored(outline.children, depth + 1);
    });
}

void write_offsets(const OutlineList& list, size_t first, ByteWriter& out) {
    for (const Outline& outline : list) {
        out.u32(first);
        first += size_outline_record(outline);
    }
}

void write_outline_record(const Outline& outline, ByteWriter& out) {
    // Offsets count from the block's first byte, so `out` must hold the block from there. Where a
    // square with one hole is the whole list, its record starts at 12, its points at 28 and the
    // hole's record at 68.
    const size_t start = out.size(), children = outline.children.size();
    out.u32(outline.points.size());
    out.u32(start + own_size(children, 0));
    out.u32(children | (outline.polarity ? polarity_bit : 0));
    write_offsets(outline.children, start + own_size(children, outline.points.size()), out);
    for (const FixedPoint point : outline.points) {
        out.u32(point.x);
        out.u32(point.y);
    }
    for (const Outline& child : outline.children) write_outline_record(child, out);
}

// The count includes the closing repeat, which is taken from the first point whatever is stored.
Outline read_points(ByteReader& in, size_t count) {
    std::vector<FixedPoint> vertices(count - 1);
    for (FixedPoint& point : vertices) point = {in.i32(), in.i32()};
    in.skip(point_size);
    return make_outline(std::move(vertices));
}

class BlockReader {
public:
    explicit BlockReader(size_t block_size) : unclaimed_(block_size) {}

    // Reads the records whose offsets come next.
    bool read_records(ByteReader offsets, size_t count, int depth, OutlineList& list) {
        if (count > 0 && depth >= max_depth) return false;
        for (size_t i = 0; i < count; ++i) {
            const uint32_t offset = offsets.u32();
            // A copy goes to the record, so that `offsets` stays at the next entry of its list.
            ByteReader record = offsets;
            record.seek(offset);
            if (!read_outline_record(record, depth, list)) return false;
        }
        return true;
    }

private:
    bool read_outline_record(ByteReader in, int depth, OutlineList& list) {
        const uint32_t point_count = in.u32(), points_offset = in.u32(), child_word = in.u32();
        const size_t children = child_word & child_count_bits;
        const size_t size = own_size(children, point_count);
        // Tested before the points are allocated, so a point count that the block could not hold
        // fails here. Two points at least leave read_points one vertex or more.
        if (!in.ok() || point_count < 2 || size > unclaimed_) return false;
        unclaimed_ -= size;

        ByteReader points = in;
        points.seek(points_offset);
        Outline& outline = list.emplace_back(read_points(points, point_count));
        outline.polarity = child_word & polarity_bit;
        return points.ok() && read_records(in, children, depth + 1, outline.children);
    }

    size_t unclaimed_;  // records cannot share bytes, which also ends a ring of offsets
};

}  // namespace

std::optional<Bytes> build_outline_block(const OutlineList& list) {
    if (!can_be_stored(list)) return {};
    ByteWriter out(memory_order);
    out.u32(outline_block_type);
    out.u32(list.size());
    write_offsets(list, block_header_size + word_size * list.size(), out);
    for (const Outline& outline : list) write_outline_record(outline, out);
    return out.take();
}

std::optional<OutlineList> read_outline_block(ByteSpan block, ByteOrder order) {
    ByteReader in(block, order);
    if (in.u32() != outline_block_type) return {};
    const uint32_t count = in.u32();
    OutlineList list;
    if (!in.ok() || !BlockReader(block.size()).read_records(in, count, 0, list)) return {};
    set_all_selected(list, true);
    return list;
}

std::optional<OutlineList> read_outline_resource(ByteSpan data) {
    // Once the first word matches, a damaged block gives nothing: it is not tried as bare points.
    if (ByteReader(data, memory_order).u32() == outline_block_type) return read_outline_block(data);
    if (data.size() < 2 * point_size) return {};
    ByteReader in(data, memory_order);
    // 40 bytes make five points, hence four vertices; bytes after the last whole point are
    // ignored.
    OutlineList list{read_points(in, data.size() / point_size)};
    set_all_selected(list, true);
    return list;
}

}  // namespace velloro
