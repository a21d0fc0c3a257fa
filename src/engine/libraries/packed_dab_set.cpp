// The block is a variant record, a table of the offsets of its entries, and the entries. Each entry is followed by a
// table of the offsets of its masks, and the masks. A mask is a header, a table of its rows, and their runs.
#include "engine/libraries/packed_dab_set.h"

#include <bit>

#include "engine/image/tile_pool.h"

namespace velloro {
namespace {

constexpr size_t offset_size = 4;
constexpr size_t entry_header_size = 24;
// The header's 24 bytes and 64 slots of 4, enough for the 8 by 8 phases that most_phases allows.
constexpr size_t entry_size = 280;  // with room for the slots of 64 masks
// Four 16-bit values, four 32-bit ones and the dab type: 8 + 16 + 2.
constexpr size_t mask_header_size = 26;
constexpr size_t row_entry_size = 6;
constexpr size_t run_header_size = 6;
constexpr int most_phases = 8;
constexpr int most_growth = 2;  // of sound masks in memory, over their stored size
constexpr int largest_mask_side = 2 * fixed_floor(BrushRange::size.high) + 4;

// No record of the block reaches across a multiple of 64 KB: one that would, begins there instead.
size_t place_record(size_t position, size_t size) {
    // A record of 10 bytes at 65,530 would end at 65,540, so it moves to 65,536. One that would
    // end exactly on the boundary moves as well.
    constexpr size_t segment = 0x10000;
    const size_t next = (position / segment + 1) * segment;
    return position + size >= next ? next : position;
}

class Packer {
public:
    explicit Packer(DabType type) : type_(static_cast<int>(type)) {}

    // Puts a record at the end of the block, or reserves room for one that is written later. Gives its offset.
    size_t reserve(size_t size) {
        const size_t position = block_.size();
        block_.resize(position + size);
        return position;
    }
    // The caller must have reserved at least the record's length at this position.
    void write_at(size_t position, ByteWriter& record) { std::ranges::copy(record.take(), block_.begin() + position); }
    Bytes take() { return std::move(block_); }

    size_t pack_dab_entry(const DabEntry& entry) {
        // Reserved before the masks are packed, because they are added behind it. The entry is
        // written last, when their offsets are known.
        const size_t start = reserve_unbroken(entry_size + offset_size * entry.masks.size());
        ByteWriter out(ByteOrder::little);
        const DabMatrix& m = entry.matrix;
        for (const Fixed value : {entry.size, m.m00, m.m01, m.m10, m.m11}) out.u32(value);
        out.u16(type_);
        out.u16(entry.phase_count);
        // A slot holds the place in the following table where the mask's offset stands, not that
        // offset itself. unpack_dab_entry follows both steps.
        for (size_t i = 0; i < entry.masks.size(); ++i) out.u32(start + entry_size + offset_size * i);
        out.pad_to(entry_size);

        // Masks lie in rows of n phases, so there must be n * n of them. With n = 4, mask 6 has
        // the phase 2/4 across and 1/4 down.
        const int n = entry.phase_count;
        for (int i = 0; i < n * n; ++i) {
            out.u32(pack_dab_mask(entry.masks[i], entry.size, {FixRatio(i % n, n), FixRatio(i / n, n)}));
        }
        write_at(start, out);
        return start;
    }

private:
    struct Runs {
        ByteWriter records{ByteOrder::little};
        int count = 0;
        int covered = 0;
    };

    size_t reserve_unbroken(size_t size) {
        block_.resize(place_record(block_.size(), size));
        return reserve(size);
    }

    // Splits a row at its zeros, which are not stored. A row that starts at column 3 with 5 9 0 0
    // 7 gives a run of 2 at column 3 and a run of 1 at column 7.
    static Runs find_runs(const DabMask::Row& row) {
        Runs runs;
        const auto begin = row.coverage.begin(), end = row.coverage.end();
        for (auto first = begin; first != end;) {
            const auto last = std::find(first, end, 0);
            const size_t length = last - first;
            // The stored size counts the header and the zero that pads an odd run to an even
            // length, so a reader can step from one run to the next by it.
            runs.records.u16(run_header_size + length + length % 2);
            runs.records.u16(row.first + (first - begin));
            runs.records.u16(length);
            runs.records.bytes({first, last});
            runs.records.zeros(length % 2);
            runs.count += 1;
            runs.covered += static_cast<int>(length);
            first = std::find_if(last, end, [](uint8_t coverage) { return coverage != 0; });
        }
        return runs;
    }

    size_t pack_dab_mask(const DabMask& mask, Fixed size, FixedPoint phase) {
        const size_t start = reserve_unbroken(mask_header_size + row_entry_size * (mask.rows() + 1));
        ByteWriter row_table(ByteOrder::little);
        int covered = 0;
        for (int i = 0; i < mask.rows(); ++i) {
            Runs runs = find_runs(mask.row(i));
            // All the runs of a row are placed as one record, so a row as a whole stays within its
            // 64 KB.
            const size_t position = reserve_unbroken(runs.records.size());
            write_at(position, runs.records);
            // Offsets of rows count from the start of the mask, unlike those of entries and masks,
            // which count from the start of the block.
            row_table.u32(position - start);
            row_table.u16(runs.count);
            covered += runs.covered;
        }
        // The table has room for one entry more than there are rows. It holds just an offset, the
        // end of the last row's runs.
        row_table.u32(block_.size() - start);

        ByteWriter out(ByteOrder::little);
        for (const int value : {mask.rows(), mask.columns(), mask.centre().v, mask.centre().h}) out.u16(value);
        for (const int32_t value : {covered, size, phase.x, phase.y}) out.u32(value);
        out.u16(type_);
        out.bytes(row_table.take());
        write_at(start, out);
        return start;
    }

    int type_;
    Bytes block_;
};

// Records must come in their order and not overlap, so the work of unpacking is bounded by the size of the block.
class Unpacker {
public:
    Unpacker(ByteSpan block, size_t first_entry, int64_t memory)
        : block_(block), used_(first_entry), memory_left_(memory) {}

    std::optional<DabEntry> unpack_dab_entry(size_t start) {
        ByteReader in = reader_at(start);
        // The initialisers in braces are evaluated from left to right, so these reads follow the
        // stored order.
        DabEntry entry{.size = in.i32(), .matrix = {in.i32(), in.i32(), in.i32(), in.i32()}};
        in.skip(2);  // the dab type
        const unsigned phases = entry.phase_count = in.u16();
        // Passes 1, 2, 4 and 8 phases; zero has no bit set and is refused too.
        if (!in.ok() || !std::has_single_bit(phases) || phases > most_phases) return std::nullopt;
        if (BrushRange::size.limit(entry.size) != entry.size || !use(start, entry_header_size)) return std::nullopt;

        for (unsigned i = 0; i < phases * phases; ++i) {
            std::optional<DabMask> mask = unpack_dab_mask(reader_at(in.u32()).u32());
            // The allowance is shared by all entries of the block, so their masks together stay
            // within the memory claimed for them.
            if (!in.ok() || !mask || mask->memory_size() > memory_left_) return std::nullopt;
            memory_left_ -= mask->memory_size();
            entry.masks.push_back(std::move(*mask));
        }
        return entry;
    }

private:
    ByteReader reader_at(size_t position) const {
        ByteReader in(block_, ByteOrder::little);
        in.seek(position);
        return in;
    }

    // Takes the next stretch of the block. Gaps are allowed, since packing leaves them before
    // multiples of 64 KB, but going back is not. used_ moves even on failure, so unpacking must
    // stop at the first false.
    bool use(size_t start, size_t size) {
        const bool in_order = start >= used_;
        used_ = start + size;
        return in_order && used_ <= block_.size();
    }

    std::optional<DabMask> unpack_dab_mask(size_t start) {
        ByteReader in = reader_at(start);
        const int rows = in.u16(), columns = in.u16();
        const Point centre = in.point();
        // The sides are limited before any row is allocated, so a few bytes cannot ask for a huge
        // mask.
        if (std::max(rows, columns) > largest_mask_side || !Rect::of_size(columns, rows).contains(centre)) return {};
        if (!use(start, mask_header_size + row_entry_size * rows)) return std::nullopt;

        in.seek(start + mask_header_size);
        DabMask mask(columns, centre);
        for (int i = 0; i < rows; ++i) {
            const size_t first_run = start + in.u32();
            // Starts as zeros, which stand for the gaps between the runs.
            Bytes coverage(columns);
            if (!unpack_runs(first_run, in.u16(), coverage)) return std::nullopt;
            mask.add_row(coverage);
        }
        return mask;
    }

    bool unpack_runs(size_t position, int run_count, Bytes& coverage) {
        for (int i = 0; i < run_count; ++i) {
            ByteReader in = reader_at(position);
            const size_t record_size = in.u16(), first = in.u16(), count = in.u16();
            // Checked before the copy: the run must fit the width of the row, and its bytes must
            // lie in an unused part of the block.
            if (first + count > coverage.size() || !use(position, run_header_size + count)) return false;
            std::ranges::copy(in.bytes(count), coverage.begin() + first);
            // The step comes from the data. If it is shorter than the run just read, even zero,
            // the next call of use refuses the position, so the loop cannot go over the same bytes
            // again.
            position += record_size;
        }
        return true;
    }

    ByteSpan block_;
    size_t used_;
    int64_t memory_left_;
};

// Sizes must already be within the limits of the controls, as they are compared with a limited
// copy. The number of dabs must be the product of the steps: 3 sizes and 4 angles need 12.
bool is_sound_head(const VariantDabBlock& block) {
    VariantDabBlock limited = block;
    limit_to_controls(limited);
    return (block.dab_flags & DabFlag::packed) != 0 && block.min_size == limited.min_size &&
           block.max_size == limited.max_size && block.size_steps > 0 && block.angle_steps > 0 &&
           block.dab_count == block.size_steps * block.angle_steps;
}

}  // namespace

Bytes pack_brush_dab_set(const DabSet& dabs, const VariantStrokeBlock& stroke, std::string_view variant_name) {
    BrushVariant head{.dab = dabs.dab_built_copy, .stroke = stroke, .name = std::string(variant_name)};
    head.dab.dab_flags |= DabFlag::packed;
    head.stroke.version = VariantStrokeBlock::current_version;
    // The variability travels in the first colour square, from which unpack_brush_dab_set gives it
    // back to the stroke.
    head.colour_squares[0].variability = stroke.variability();

    Packer packer(head.dab.dab_type);
    // Room for the variant record and the table of entries comes first, so that the entries follow
    // it. Both are written at the end, when packing has yielded the offsets.
    packer.reserve(BrushVariant::stored_size + offset_size * dabs.entries.size());
    ByteWriter out(ByteOrder::little);
    write_brush_variant(out, head);
    for (const DabEntry& entry : dabs.entries) out.u32(packer.pack_dab_entry(entry));
    packer.write_at(0, out);
    return packer.take();
}

std::optional<PackedDabSet> unpack_brush_dab_set(ByteSpan block) {
    ByteReader in(block, ByteOrder::little);
    const std::optional<BrushVariant> head = read_brush_variant(in);
    if (!head || !is_sound_head(head->dab)) return std::nullopt;

    // Claimed before any mask is unpacked: a block of 100,000 bytes claims 200,000. The claim
    // moves into the result and also sets the allowance of the unpacker.
    std::optional<MemoryClaim> claim = claim_memory(most_growth * std::ssize(block));
    if (!claim) return std::nullopt;

    PackedDabSet packed{head->stroke, {.dab_built_copy = head->dab, .claim = std::move(*claim)}};
    packed.stroke.set_variability(head->colour_squares[0].variability);
    // The flag describes the stored form only; packing sets it, and here it is cleared again.
    packed.dabs.dab_built_copy.dab_flags &= ~DabFlag::packed;
    limit_to_controls(packed.dabs.dab_built_copy);

    // The reader stands behind the variant record, so the first entry may begin no earlier than
    // the end of the offset table.
    Unpacker unpacker(block, in.position() + offset_size * head->dab.dab_count, packed.dabs.claim.bytes());
    for (int i = 0; i < head->dab.dab_count; ++i) {
        std::optional<DabEntry> entry = unpacker.unpack_dab_entry(in.u32());
        if (!entry) return std::nullopt;
        packed.dabs.entries.push_back(std::move(*entry));
    }
    return packed;
}

}  // namespace velloro
