// Making PFB files, for the tests and the fuzzer.
#pragma once

#include "base/bytes.h"

namespace velloro {

// Each key depends on the cipher byte before it, so the order of the bytes matters. The shift
// binds before the xor: with key 55665 (0xD971), the 's' of the four leading bytes, 0x73, becomes
// 0x73 ^ 0xD9 = 0xAA.
inline std::string type1_encrypt(const std::string& text, uint16_t key) {
    std::string cipher;
    for (const char c : "salt" + text) {
        cipher += static_cast<char>(c ^ key >> 8);
        key = static_cast<uint16_t>((static_cast<uint8_t>(cipher.back()) + key) * 52845u + 22719);
    }
    return cipher;
}

inline const std::string sample_clear_text =
    "/FullName (Small Sample) def\n/FontType 1 def\n/FontMatrix [ 0.001 0 0 1e-3 0 0] def\n";

inline Bytes make_pfb(const std::string& clear, const std::string& secret) {
    ByteWriter file(ByteOrder::little);
    // Little-endian order turns 0x180 into the bytes 80 01, a marker and a segment type. The
    // closing 0x380 has no length after it.
    for (const auto& [header, text] : {std::pair{0x180, clear}, std::pair{0x280, type1_encrypt(secret, 55665)}}) {
        file.u16(header);
        file.u32(text.size());
        file.bytes(as_bytes(text));
    }
    file.u16(0x380);
    return file.take();
}

}  // namespace velloro
