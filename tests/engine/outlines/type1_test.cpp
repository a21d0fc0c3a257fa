/*
 * Checks how Type 1 fonts are read and drawn, first on tiny fonts built in memory, then on
 * installed ones with FreeType as the reference. Glyph programs are written as words, which
 * assemble turns into encrypted charstrings; font_with packs them with shared subroutines, read
 * parses the bytes, and draw yields outlines at one pixel per font unit. Outlines have y pointing
 * down, so shapes above the baseline have negative coordinates. Two tests read fonts from system
 * directories, so those must be installed.
 */
#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "base/scoped.h"
#include "engine/outlines/type/type1_font.h"
#include "resources/outlines/type.h"
#include "support/outlines.h"
#include "support/type1_files.h"

namespace velloro {
namespace {

// The length, the marker and the encrypted bytes of a charstring that is written out in words.
std::string assemble(const std::string& source) {
    // A word that is not in this table goes to std::stoi, so a misspelt operator throws instead of
    // giving a wrong program.
    const std::map<std::string, std::string> operators = {
        {"hstem", "\1"},      {"rlineto", "\5"}, {"hlineto", "\6"}, {"vlineto", "\7"},           {"closepath", "\11"},
        {"callsubr", "\12"},  {"return", "\13"}, {"hsbw", "\15"},   {"endchar", "\16"},          {"rmoveto", "\25"},
        {"rrcurveto", "\10"}, {"seac", "\14\6"}, {"div", "\14\14"}, {"callothersubr", "\14\20"}, {"pop", "\14\21"}};
    ByteWriter code;
    std::istringstream words(source);
    for (std::string word; words >> word;) {
        if (operators.contains(word)) {
            code.bytes(as_bytes(operators.at(word)));
        } else {
            // Numbers take the five-byte form whatever their size: 255, then the value in 32 bits.
            code.u8(255);
            code.u32(std::stoi(word));
        }
    }
    const std::string cipher = type1_encrypt(std::string(as_text(code.take())), 4330);
    return std::to_string(cipher.size()) + " RD " + cipher;
}

Result<Type1Font> read(const Bytes& file) { return read_pfb_font(file, load_encoding_vector(EncodingId::standard)); }

// It declares more subroutines than it has.
Type1Font font_with(const std::vector<std::pair<std::string, std::string>>& glyphs) {
    // Only entries 4 to 7 are defined, so a call of 8 is within the declared nine but finds
    // nothing. Entry 4 passes its caller's operand through callothersubr and pop to callsubr: 5 4
    // callsubr ends up running entry 5.
    std::string secret = "/Subrs 9 array\n";
    secret += "dup 4 " + assemble("1 3 callothersubr pop callsubr return") + " NP\n";
    secret += "dup 5 " + assemble("0 10 hstem return") + " NP\n";
    // In 100 6 callsubr vlineto, hlineto here uses the caller's 100 and the new 100 is left for
    // vlineto, so the operand stack must survive both the call and the return.
    secret += "dup 6 " + assemble("hlineto 100 return") + " NP\n";
    // Entry 7 calls itself, a recursion without end for AbandonsFaultyGlyphs.
    secret += "dup 7 " + assemble("7 callsubr") + " NP\n2 index /CharStrings 9 dict dup begin\n";
    for (const auto& [name, source] : glyphs) secret += "/" + name + " " + assemble(source) + " ND\n";
    return *read(make_pfb(sample_clear_text, secret));
}

// One font unit to a pixel.
Glyph draw(const Type1Font& font, uint8_t code) { return type1_glyph_outline(font, code, {}, to_fixed(1000)).value(); }

const std::string square = " 0 0 rmoveto 100 hlineto 100 vlineto -100 hlineto closepath ";

TEST(Type1, DrawsFlexAccentsAndSubroutines) {
    // In f, the paths before the first rmoveto and after the last closepath are never closed and
    // must leave no outline. Its calls of 1, 2 and 0 describe a flex, although font_with defines
    // no such entries.
    const Type1Font font = font_with({
        {"e", "30 1000 2 div hsbw 5 4 callsubr 0 0 rmoveto 100 6 callsubr vlineto -100 hlineto closepath endchar"},
        {"e_x", "0 0 hsbw"},
        {"acute", "10 200 hsbw" + square},
        {"eacute", "30 500 hsbw 10 5 200 101 194 seac"},
        {"f",
         "0 300 hsbw 1 1 1 1 1 1 rrcurveto -3 -3 rmoveto 1 callsubr 100 0 rmoveto 2 callsubr "
         "-70 0 rmoveto 2 callsubr 40 -10 rmoveto 2 callsubr 30 0 rmoveto 2 callsubr 30 0 rmoveto 2 callsubr "
         "40 10 rmoveto 2 callsubr 30 0 rmoveto 2 callsubr 50 200 0 0 callsubr "
         "100 vlineto -200 hlineto closepath 0 0 rmoveto 9 hlineto 9 vlineto"},
    });
    EXPECT_EQ(font.font_name, "Small Sample");
    EXPECT_FALSE(type1_glyph_outline(font, 'x', {}, fixed_one));

    const Glyph accented = draw(font, 0xE9);
    ASSERT_EQ(accented.outlines.size(), 2u);
    EXPECT_EQ(accented.outlines.front().bounds, box(30, -100, 130, 0).bounds);
    // seac puts the accent's origin at 30 - 10 + 5 = 25, and the accent's own side bearing of 10
    // brings its left edge to 35.
    EXPECT_EQ(accented.outlines.back().bounds, box(35, -300, 135, -200).bounds);
    EXPECT_EQ(accented.metrics.advance, at(500, 0));

    const Glyph flexed = draw(font, 'f');
    ASSERT_EQ(flexed.outlines.size(), 1u);
    EXPECT_EQ(flexed.outlines.front().bounds, box(0, -100, 200, 10).bounds);
    // The box of 200 by 100 gives 20000. Each half of the flex passes between depth 0 and 10 over
    // a run of 100, symmetrically about its middle, and adds 500: 20000 + 2 * 500 = 21000.
    EXPECT_NEAR(area_of(flexed.outlines), 21000, 5);
}

TEST(Type1, AbandonsFaultyGlyphs) {
    std::string overflow;
    for (int i = 0; i < 37; ++i) overflow += "1 ";
    for (const std::string& fault : std::vector<std::string>{"1 0 div", "1 rlineto", overflow, "7 callsubr",
                                                             "8 callsubr", "0 0 0 300 97 seac", "0 0 0 97 97 seac"}) {
        // The square is complete before the fault occurs, so empty outlines show that finished
        // work is dropped too. The glyph is itself code 97, so the last case asks seac to build it
        // from itself.
        const Glyph glyph = draw(font_with({{"a", square + fault}}), 'a');
        EXPECT_TRUE(glyph.damaged && glyph.outlines.empty()) << fault;
    }
}

TEST(Type1, RefusesDamagedFiles) {
    const std::string glyphs = "/CharStrings 1 dict\n/a " + assemble(square) + " ND\n";
    // These glyphs must load with good clear text, otherwise the failures below could come from
    // the glyphs themselves.
    ASSERT_TRUE(read(make_pfb(sample_clear_text, glyphs)));
    EXPECT_EQ(read(make_pfb("/FontType 3 def", glyphs)).failure().message, Message::not_type1_font);

    Bytes cut = make_pfb(sample_clear_text, glyphs);
    cut.resize(cut.size() - 10);
    const Bytes damaged[] = {
        cut,
        read_file("/usr/share/fonts/type1/urw-base35/NimbusRoman-Italic.t1").value(),
        make_pfb(sample_clear_text + "/FullName (open", glyphs),
        make_pfb("/FontMatrix [1 0 0 1 0 0", glyphs),
        make_pfb("", glyphs),
        make_pfb(sample_clear_text, "/Subrs 1 array\n"),
        make_pfb(sample_clear_text, "/Subrs 1 array\ndup 1 0 RD  NP\n" + glyphs),
        make_pfb(sample_clear_text, "/lenIV 500 def\n" + glyphs),
        make_pfb(sample_clear_text, glyphs + "/b 900 RD "),
    };
    for (const Bytes& file : damaged) {
        EXPECT_EQ(read(file).failure().message, Message::damaged_font) << &file - damaged;
    }
}

TEST(Type1, TypedCodesAreUniqueAndFollowWindows1252) {
    for (const EncodingId id : {EncodingId::standard, EncodingId::symbol}) {
        std::set<int> codes;
        for (const auto& [name, code] : load_encoding_vector(id)) {
            // Names without a typed code share one marker value and are let through before the
            // insert; a repeated real code makes insert report false.
            EXPECT_TRUE(code.typed == GlyphCodes::no_typed_code || codes.insert(code.typed).second) << name;
        }
        EXPECT_GT(codes.size(), 180u);
    }
    EXPECT_EQ(typed_code_of(U'Ÿ'), 0x9F);
    EXPECT_EQ(typed_code_of(U'Ω'), std::nullopt);
}

// The pen stands at (50, 140) in a picture of 200 by 200, which leaves 140 pixels above the
// baseline and 60 below it.
constexpr int em = 100, side = 200, origin_x = 50, origin_y = 140;

// The pixels that FreeType covers wholly and we not at all, or the other way round.
int count_differences(FT_Face face, const Glyph& glyph) {
    // FT_Outline_Get_Bitmap does not clear the bitmap, so it has to start at zero.
    std::vector<uint8_t> theirs(side * side);
    FT_Bitmap bitmap{side, side, side, theirs.data(), 256, FT_PIXEL_MODE_GRAY};
    // FreeType counts in 1/64 pixel with y pointing up, so the baseline goes 200 - 140 = 60 pixels
    // above the bottom. The slot's outline is moved in place, so each call needs a fresh
    // FT_Load_Char.
    FT_Outline_Translate(&face->glyph->outline, origin_x * 64, (side - origin_y) * 64);
    FT_Outline_Get_Bitmap(face->glyph->library, &face->glyph->outline, &bitmap);
    const PixelImage ours = coverage_of(glyph.outlines, side, side);
    int differences = 0;
    const Pixel* covered = ours.pixels().data();
    for (const uint8_t level : theirs) {
        differences += (level == 255 && *covered == 0) || (level == 0 && *covered >= full_coverage);
        ++covered;
    }
    return differences;
}

TEST(Type1, DrawsInstalledFontsAsFreeTypeDoes) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    // FT_Done_FreeType also releases the faces opened below, and the guard runs even when an
    // ASSERT leaves the test early.
    const AtScopeEnd done([&] { FT_Done_FreeType(library); });
    for (const char* name : {"lmr10", "lmri10", "lmssbx10", "NimbusRoman-Italic", "P052-Bold", "Z003-MediumItalic"}) {
        const Path file = Path("/usr/share/fonts/X11/Type1") / (name + std::string(".pfb"));
        const Result<Type1Font> font = load_pfb_font(file);
        ASSERT_TRUE(font) << name;
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0);
        FT_Set_Pixel_Sizes(face, em, em);

        int drawn = 0;
        for (char32_t character = ' '; character <= U'™'; ++character) {
            const std::optional<uint8_t> code = typed_code_of(character);
            const auto glyph =
                code ? type1_glyph_outline(*font, *code, at(origin_x, origin_y), to_fixed(em)) : std::nullopt;
            if (!glyph) continue;
            ++drawn;
            ASSERT_EQ(FT_Load_Char(face, character, FT_LOAD_NO_HINTING), 0);
            EXPECT_NEAR(glyph->metrics.advance.x, face->glyph->linearHoriAdvance, fixed_one / 5)
                << name << ' ' << +*code;
            EXPECT_EQ(count_differences(face, *glyph), 0) << name << ' ' << +*code;
        }
        // Skipped characters raise no failure, so this count keeps the test from passing with
        // little or nothing compared.
        EXPECT_GT(drawn, 200) << name;
    }
}

}  // namespace
}  // namespace velloro
