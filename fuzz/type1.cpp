#include "../tests/support/type1_files.h"
#include "base/interface_resources.h"
#include "engine/outlines/type/type1_font.h"
#include "outlines.h"

using namespace velloro;

namespace {

void use_font(ByteSpan file) {
    static const EncodingVector encoding = (open_app_resources(), load_encoding_vector(EncodingId::standard));
    const Result<Type1Font> font = read_pfb_font(file, encoding);
    for (int code = 0; font && code < 256; ++code) {
        const auto glyph = type1_glyph_outline(*font, static_cast<uint8_t>(code), {}, to_fixed(fuzzed_side));
        if (glyph) use_outlines(glyph->outlines);
    }
}

}  // namespace

// Changes to encrypted bytes lead nowhere, so the input also serves as the plain text of a font's encrypted part.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    use_font({data, size});
    use_font(make_pfb(sample_clear_text, std::string(as_text({data, size}))));
    return 0;
}
