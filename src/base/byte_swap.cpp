#include "base/byte_swap.h"

#include <algorithm>

namespace velloro {
namespace {

// Swaps runs of fields of one record. Offsets are in bytes from the record's start.
class Fields {
public:
    static constexpr size_t to_end = SIZE_MAX;

    Fields(SwapDirection direction, std::span<uint8_t> data) : direction_(direction), data_(data) {}

    size_t size() const { return data_.size(); }
    Fields& words(size_t offset, size_t count = 1) { return reverse(offset, 2, count); }
    Fields& longs(size_t offset, size_t count = 1) { return reverse(offset, 4, count); }
    Fields& reals(size_t offset, size_t count = 1) { return reverse(offset, 12, count); }

    // Swaps a word that counts what follows, and gives its value.
    size_t count_word(size_t offset) {
        ByteReader reader(data_, direction_ == SwapDirection::after_read ? ByteOrder::big : ByteOrder::little);
        reader.seek(offset);
        const size_t count = std::max<int>(reader.i16(), 0);
        words(offset);
        return count;
    }

    // Whole records only.
    void records(size_t offset, size_t record_size, size_t count, void (*layout)(Fields&)) {
        for (; count > 0 && offset + record_size <= size(); --count, offset += record_size) {
            Fields record(direction_, data_.subspan(offset, record_size));
            layout(record);
        }
    }

private:
    Fields& reverse(size_t offset, size_t width, size_t count) {
        for (; count > 0 && offset + width <= size(); --count, offset += width) {
            const auto field = data_.subspan(offset, width);
            std::reverse(field.begin(), field.end());
        }
        return *this;
    }

    SwapDirection direction_;
    std::span<uint8_t> data_;
};

constexpr size_t to_end = Fields::to_end;

void all_words(Fields& f) { f.words(0, to_end); }
void all_longs(Fields& f) { f.longs(0, to_end); }

void brush_variant(Fields& f) {
    f.words(0).longs(2, 13).words(54, 2).longs(58).words(62, 6).longs(74, 10);
    f.words(114, 3).longs(120, 4).words(136).longs(138, 3).words(150, 6).longs(162, 2).words(170, 6).longs(182);
    f.words(188).longs(190).words(194, 2).longs(198, 2).words(206, 2).longs(210, 4);
    f.longs(226, 14 * 4).words(450);
}

// Slots 10 and 11 stay in memory order.
void palette_locations(Fields& f) {
    f.words(0, 10 * 4).words(96, 6 * 4);
    if (f.size() >= 180) f.words(144, 10).words(168, 6);
}

void encoding(Fields& f) {
    const size_t count = f.count_word(0);
    f.words(2).records(4, 18, count, [](Fields& entry) { entry.longs(8).words(12, 2); });
}

void sample_stroke(Fields& f) { f.words(0, 4).longs(8, 11).records(52, 24, to_end, all_longs); }
void lighting_preset(Fields& f) { f.words(0, 2).longs(4, 14).records(60, 80, to_end, all_longs); }

void type_qvep(Fields& f) {
    f.words(0, 2).reals(4, 8).words(100, 10);
    for (const size_t block : {478, 652, 826, 1000}) f.words(block).reals(block + 2, 3).reals(block + 42, 11);
    for (const size_t block : {1174, 1468, 1762, 2056}) f.words(block).reals(block + 2, 3).reals(block + 42, 21);
    f.words(2350, 4 * 256).words(4398);
}

void type_qvmx(Fields& f) {
    const size_t side = f.count_word(2);
    f.words(0).reals(68, 6).reals(204, 16 * 3).reals(780, 12).words(924, 4).reals(932);
    f.records(1436, 8, side * side * side, all_words);
}

void type_fenc(Fields& f) {
    f.records(0, 16, to_end, [](Fields& entry) { entry.words(2, 3).longs(8, 2); });
}

struct Layout {
    OSType type;
    void (*swap)(Fields&);  // null for a type that is all bytes, or whose owner converts it
};

// Some of these the program never reads; a library that holds them keeps their byte order all the same.
constexpr Layout own_resource_types[] = {
    {os_type("nrct"), all_words},
    {os_type("SLDS"), [](Fields& f) { f.words(0, 2); }},
    {os_type("QVKT"), all_longs},
    {os_type("QVVG"), brush_variant},
    {os_type("QVPG"), [](Fields& f) { f.words(0, 5).longs(10, 3); }},
    {os_type("PLOC"), palette_locations},
    {os_type("PTRP"), [](Fields& f) { f.words(2); }},
    {os_type("NEWP"), [](Fields& f) { f.longs(0, 2).words(8, 2).longs(12).words(16).longs(18); }},
    {os_type("QVXX"), [](Fields& f) { f.longs(0).longs(80); }},
    {os_type("PGIN"), nullptr},
    {os_type("DTAB"), all_words},
    {os_type("ARPL"), [](Fields& f) { f.records(0, 16, to_end, all_longs); }},
    {os_type("PBDF"), nullptr},
    {os_type("RECS"), nullptr},
    {os_type("RECC"), nullptr},
    {os_type("BIWR"), [](Fields& f) { f.words(0, 6).longs(780, 11); }},
    {os_type("ENCV"), encoding},
    {os_type("SCRE"), nullptr},
    {os_type("QHUF"), all_words},
    {os_type("FENC"), type_fenc},
    {os_type("BSDP"), sample_stroke},
    {os_type("PST2"), [](Fields& f) { f.words(0).longs(2, to_end); }},
    {os_type("LITP"), [](Fields& f) { f.words(0, 5); }},
    {os_type("LITE"), lighting_preset},
    {os_type("BLKS"), nullptr},
    {os_type("BLKC"), nullptr},
    {os_type("BIWP"), [](Fields& f) { f.words(0, 5); }},
    {os_type("QVEP"), type_qvep},
    {os_type("QVMX"), type_qvmx},
    {os_type("SVSF"), nullptr},
};

}  // namespace

void MYAPPBYTESWAP(SwapDirection direction, OSType type, std::span<uint8_t> data) {
    Fields fields(direction, data);
    for (const Layout& layout : own_resource_types) {
        if (layout.type == type && layout.swap) layout.swap(fields);
    }
}

}  // namespace velloro
