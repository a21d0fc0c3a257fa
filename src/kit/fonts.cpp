/*
 * Lists the installed TrueType fonts through fontconfig and reads the outline of one character
 * through FreeType. The list is made when first needed and then kept, as a map from a font's name
 * to its file and face index. A request for an outline looks the name up there, opens the face and
 * lets FreeType walk the glyph, calling back into a collector that scales each point and adds it
 * to the newest contour. A failure on the way gives no outline, not a partial one.
 */
#include "kit/fonts.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <map>
#include <strings.h>

#include "base/scoped.h"

namespace velloro {
namespace {

// FreeType shifts coordinates left by this before it halves: controls at 3 and 4 units become 48
// and 64, with 56 between them, which is 3.5 units. Unshifted, the integer division would give 3.
constexpr int precision_bits = 4;          // for the points halfway between two controls
constexpr char32_t symbol_codes = 0xF000;  // where a symbol font keeps its characters

struct FontFile {
    std::string path;
    int index = 0;
};

struct Alphabetical {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};
using FontFiles = std::map<std::string, FontFile, Alphabetical>;

std::string text_of(FcPattern* font, const char* property) {
    FcChar8* text = nullptr;
    return FcPatternGetString(font, property, 0, &text) == FcResultMatch ? reinterpret_cast<char*>(text) : "";
}

void add_font(FcPattern* font, FontFiles& files) {
    std::string name = text_of(font, FC_FAMILY);
    const std::string style = text_of(font, FC_STYLE);
    if (name.empty()) return;
    // Plain styles are left out: "DejaVu Sans" with Book keeps its name, while Bold makes it
    // "DejaVu Sans Bold".
    if (!style.empty() && style != "Regular" && style != "Book") name += ' ' + style;
    FontFile file{text_of(font, FC_FILE)};
    FcPatternGetInteger(font, FC_INDEX, 0, &file.index);
    // The first font of a name stays; later ones that differ at most in case are dropped.
    files.emplace(name, file);
}

FontFiles list_fonts() {
    FcPattern* wanted =
        FcNameParse(reinterpret_cast<const FcChar8*>(":fontformat=TrueType:outline=true:variable=false"));
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, nullptr);
    FontFiles files;
    if (FcFontSet* fonts = FcFontList(nullptr, wanted, properties)) {
        for (int i = 0; i < fonts->nfont; ++i) add_font(fonts->fonts[i], files);
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(properties);
    FcPatternDestroy(wanted);
    return files;
}

const FontFiles& installed_fonts() {
    static const FontFiles files = list_fonts();
    return files;
}

// Gathers what FreeType finds in an outline.
struct OutlineCollector {
    double scale;
    FontOutline outline;

    static OutlineCollector& of(void* self) { return *static_cast<OutlineCollector*>(self); }

    Fixed length(FT_Pos units) const { return real_to_fixed(static_cast<double>(units) * scale); }
    FixedPoint point(const FT_Vector* p) const { return {length(p->x), length(p->y)}; }
    int add(const FontSegment& segment) {
        // Needs a contour to add to: FreeType calls move_to before the other callbacks.
        outline.contours.back().segments.push_back(segment);
        return 0;
    }
};

constexpr FT_Outline_Funcs collect = {
    .move_to =
        [](const FT_Vector* to, void* self) {
            OutlineCollector& collector = OutlineCollector::of(self);
            collector.outline.contours.push_back({collector.point(to)});
            return 0;
        },
    .line_to =
        [](const FT_Vector* to, void* self) {
            OutlineCollector& collector = OutlineCollector::of(self);
            return collector.add({.end = collector.point(to)});
        },
    .conic_to =
        [](const FT_Vector* control, const FT_Vector* to, void* self) {
            OutlineCollector& collector = OutlineCollector::of(self);
            return collector.add({collector.point(control), collector.point(to)});
        },
    .cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector*, void*) -> int {
        // TrueType curves have one control point. The error ends the walk, and read_outline then
        // gives nothing.
        return FT_Err_Invalid_Outline;
    },
    .shift = precision_bits,
};

std::optional<FontOutline> read_outline(FT_Face face, char32_t character, int size) {
    // The charmap is null when FreeType found no Unicode one. A symbol font is then asked for
    // 0xF041 in place of 0x41.
    if (!face->charmap && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0) character |= symbol_codes;
    if (FT_Load_Char(face, character, FT_LOAD_NO_SCALE) != 0 || face->units_per_EM == 0) return {};

    constexpr int finer = 1 << precision_bits;
    // Also undoes the shift: at size 12 and 2048 units to the em, an advance of 1024 goes in as
    // 16384 and comes out as 6.
    OutlineCollector collector{static_cast<double>(size) / face->units_per_EM / finer};
    if (FT_Outline_Decompose(&face->glyph->outline, &collect, &collector) != 0) return {};
    collector.outline.side_bearing = collector.length(face->glyph->metrics.horiBearingX * finer);
    collector.outline.advance = collector.length(face->glyph->metrics.horiAdvance * finer);
    return collector.outline;
}

}  // namespace

std::vector<std::string> truetype_font_names() {
    std::vector<std::string> names;
    for (const auto& [name, file] : installed_fonts()) names.push_back(name);
    return names;
}

std::optional<FontOutline> GetGlyphOutline(const std::string& font_name, char32_t character, int size) {
    const auto font = installed_fonts().find(font_name);
    FT_Library library = nullptr;
    if (font == installed_fonts().end() || FT_Init_FreeType(&library) != 0) return {};
    // This frees the library's faces too, so no return below needs FT_Done_Face.
    const AtScopeEnd close_library_and_face([&] { FT_Done_FreeType(library); });
    FT_Face face = nullptr;
    if (FT_New_Face(library, font->second.path.c_str(), font->second.index, &face) != 0) return {};
    return read_outline(face, character, size);
}

}  // namespace velloro
