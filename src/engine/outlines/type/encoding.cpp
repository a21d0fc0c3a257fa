/*
 * Converts between a sorted map from glyph names to codes and the packed resource that stores it,
 * and finds the typed code of a single character. The resource is a count padded to four bytes,
 * then records of 18 bytes, then the names, which each record finds by an offset from the end of
 * the records. Loading and writing must keep to the same layout.
 */
#include "engine/outlines/type/encoding.h"

#include "base/interface_resources.h"

namespace velloro {
namespace {

constexpr size_t header_size = 4;
constexpr size_t record_size = 18;
constexpr size_t link_size = 8;  // unused, at the start of a record

// Written into each record, but passed over on loading. For "A" it gives 0x02468ACE ^ 0x1EE7F9 =
// 0x02586D37.
uint32_t glyph_name_hash(std::string_view name) {
    uint32_t hash = 0x01234567;
    for (const uint8_t c : as_bytes(name)) hash = std::rotl(hash, 1) ^ (c * 31161u);
    return hash;
}

}  // namespace

std::optional<uint8_t> typed_code_of(char32_t character) {
    // It differs from Unicode in the codes from 128 to 159, of which five are unused.
    constexpr char32_t first = 128;
    constexpr std::u32string_view extras = U"€ ‚ƒ„…†‡ˆ‰Š‹Œ Ž  ‘’“”•–—˜™š›œ žŸ";
    if (character < first || (character >= first + extras.size() && character <= 255)) return character;
    // "…" is at index 5 and gives 133. The spaces stand for the unused codes, and a real space has
    // already returned above.
    const size_t index = extras.find(character);
    return index == extras.npos ? std::nullopt : std::optional<uint8_t>(first + index);
}

EncodingVector load_encoding_vector(EncodingId id) {
    const Resource* resource = app_resources().find(encoding_type, static_cast<int>(id));
    if (!resource) return {};
    ByteReader records(resource->data, memory_order), names = records;
    const size_t count = records.u16();
    records.seek(header_size);

    EncodingVector encoding;
    for (size_t i = 0; i < count && records.ok(); ++i) {
        records.skip(link_size + sizeof(uint32_t));
        names.seek(header_size + count * record_size + records.u16());
        const std::string name(as_text(names.bytes(records.u16())));
        encoding[name] = {records.u8(), records.u8()};
    }
    return encoding;
}

Resource make_resource(EncodingId id, const EncodingVector& encoding) {
    ByteWriter out(memory_order), names;
    out.u16(encoding.size());
    out.pad_to(header_size);
    for (const auto& [name, codes] : encoding) {
        out.zeros(link_size);
        out.u32(glyph_name_hash(name));
        // The offset is taken before the name is added, so it is where the name will begin.
        out.u16(names.size());
        out.u16(name.size());
        out.u8(codes.standard);
        out.u8(codes.typed);
        names.cstring(name, name.size() + 1);
    }
    out.bytes(names.take());
    return {.type = encoding_type, .id = static_cast<int>(id), .data = out.take()};
}

}  // namespace velloro
