/*
 * Encodes pictures as native files in memory, with rows raw, Huffman coded or run-length coded.
 * encode_native picks the code table and encodes the picture first, since the header holds offsets
 * that depend on both sizes. In the coded forms encode_plane takes differences row by row, and
 * write_chunk stores each row, falling back to raw bytes.
 */
#include "support/native_encoder.h"

#include <bitset>
#include <utility>

#include "base/interface_resources.h"

namespace velloro {
namespace {

using Codes = std::vector<std::string>;

// Sample 0 is a single 0 bit; any other is a 1 and its own eight bits. Only 511 nodes are allowed, so samples 128 to
// 131 have no codes, and rows with them are not coded.
struct OwnTable {
    Codes codes = Codes(256);
    std::vector<std::array<int, 2>> nodes{{}};

    OwnTable() {
        // The order matters: add_tree also gives sample 0 a nine-bit code, which add_leaf then
        // replaces with the single bit.
        const int others = add_tree(""), zero = add_leaf(0, "0");
        nodes[0] = {zero, others};
    }

    int add(int first, int second) {
        nodes.push_back({first, second});
        // A link is a byte offset and a node takes four bytes, so the node at index 3 has link 12.
        return 4 * static_cast<int>(nodes.size() - 1);
    }
    int add_leaf(int sample, const std::string& code) {
        codes[sample] = code;
        return add(-1, sample);
    }
    int add_tree(const std::string& bits) {
        // This prefix covers 10000000 to 10000011, samples 128 to 131; link 0 fills the place of
        // the branch left out.
        if (bits == "100000") return 0;
        if (bits.size() == 8) return add_leaf(static_cast<int>(std::bitset<8>(bits).to_ulong()), "1" + bits);
        const int first = add_tree(bits + "0"), second = add_tree(bits + "1");
        return add(first, second);
    }
};

Bytes huffman_data(ByteSpan samples, const Codes& codes) {
    std::string bits;
    for (const uint8_t sample : samples) {
        // The empty result makes write_chunk store the row raw.
        if (codes[sample].empty()) return {};
        bits += codes[sample];
    }
    Bytes data((bits.size() + 7) / 8);
    for (size_t i = 0; i < bits.size(); ++i) data[i / 8] |= (bits[i] - '0') << (7 - i % 8);
    return data;
}

// Each group is a repeat flag, the count less one, then one sample or all of the group's samples:
// 5 5 5 5 5 9 becomes 1 4 5, then 0 0 9. A run stops at 256 so that its count fits a byte.
Bytes run_length_data(ByteSpan samples) {
    Bytes data;
    while (!samples.empty()) {
        size_t count = 1;
        while (count < std::min<size_t>(samples.size(), 256) && samples[count] == samples[0]) ++count;
        const bool repeat = count > 3;
        if (!repeat) count = std::min<size_t>(samples.size(), 8);
        data.insert(data.end(), {uint8_t{repeat}, static_cast<uint8_t>(count - 1)});
        data.insert(data.end(), samples.begin(), samples.begin() + (repeat ? 1 : count));
        samples = samples.subspan(count);
    }
    return data;
}

void write_chunk(ByteWriter& out, ByteSpan differences, NativeRows rows, const Codes& codes) {
    const ByteSpan rest = differences.subspan(1);
    Bytes data = rows == NativeRows::run_length ? run_length_data(rest) : huffman_data(rest, codes);
    int mode = rows == NativeRows::run_length ? 2 : 0;
    if (rows == NativeRows::raw_chunks || data.size() < 2 || data.size() > rest.size()) {
        data.assign(rest.begin(), rest.end());
        mode = 1;
    }
    // Data is padded to an even length, and the length written includes the four bytes before it:
    // 7 raw bytes become 8 and are written as 12.
    data.resize(data.size() + data.size() % 2);
    out.u8(mode);
    out.u8(differences[0]);
    out.u16(data.size() + 4);
    out.bytes(data);
}

Bytes encode_plane(const PixelImage& image, NativeRows rows, const Codes& codes) {
    ByteWriter out;
    if (rows == NativeRows::raw) {
        for (const Pixel pixel : image.pixels()) out.u32(pixel);
        return out.take();
    }
    Bytes above(image.width() * 4);
    for (int y = 0; y < image.height(); ++y) {
        Bytes differences;
        // This runs on from one byte plane to the next and restarts only with the row.
        uint8_t left = 0;
        for (const int shift : {24, 16, 8, 0}) {
            for (const Pixel pixel : image.row(y)) {
                const auto sample = static_cast<uint8_t>(pixel >> shift);
                const uint8_t across = sample - std::exchange(left, sample);
                // The size is still this sample's index, as the push comes last. The row above is
                // kept as horizontal differences, not samples: rows 10 12 and 10 13 give 10 2,
                // then 0 1, all modulo 256.
                differences.push_back(across - std::exchange(above[differences.size()], across));
            }
        }
        write_chunk(out, differences, rows, codes);
    }
    return out.take();
}

}  // namespace

Codes default_native_codes() {
    const Bytes& table = app_resources().find(os_type("QHUF"), 0)->data;
    Codes codes(256);
    const std::function<void(int, const std::string&)> walk = [&](int link, const std::string& bits) {
        // A link with its top bit set is a leaf with the sample in the low byte; any other is the
        // byte offset of a pair of links.
        if (link & 0x8000) return void(codes[link & 0xFF] = bits);
        ByteReader node(ByteSpan(table).subspan(link), memory_order);
        for (const char bit : {'0', '1'}) walk(node.u16(), bits + bit);
    };
    walk(0, "");
    return codes;
}

Bytes encode_native(const NativeFile& file) {
    const OwnTable own;
    const bool has_table = file.rows == NativeRows::huffman_with_own_table;
    const Codes codes = has_table ? own.codes : default_native_codes();
    const size_t nodes = has_table ? own.nodes.size() : 0;
    const Bytes picture = encode_plane(file.image, file.rows, codes);
    // The own table has 506 nodes, which puts the picture at 320 + 2024 = 2344.
    const size_t picture_offset = 64 + 256 + 4 * nodes;

    ByteWriter out;
    out.zeros(4);
    out.u16(file.image.height());
    out.u16(file.image.width());
    out.u16((file.rows == NativeRows::raw ? 1 : 0) | (file.wet.empty() ? 0 : 8));
    out.u16(7);
    out.u16(256);
    out.u32(picture_offset);
    out.u32(picture_offset + picture.size());
    out.pad_to(34);
    out.u16(nodes);
    out.pad_to(44);
    ByteWriter wet_rect(ByteOrder::little);
    wet_rect.rect(file.wet.bounds().offset(file.wet_place));
    out.bytes(wet_rect.take());
    out.pad_to(64 + 256);
    for (size_t i = 0; i < 2 * nodes; ++i) out.u16(own.nodes[i / 2][i % 2]);
    out.bytes(picture);
    out.bytes(encode_plane(file.wet, file.rows, codes));
    return out.take();
}

}  // namespace velloro
