/*
 * Opens small brush libraries written to a scratch folder, changes them through the global
 * brush_library(), and reads the file again to see what really reached the disk. A library keeps
 * one record for each variant and, beside it, a packed dab set that is built when first needed and
 * unpacked later. Variants are addressed by a position that starts at 1, whereas their records go
 * by id. The last test paints a stroke with every variant of the installed library.
 */
#include "engine/libraries/brush_library.h"

#include <gmock/gmock.h>
#include <set>

#include "base/interface_resources.h"
#include "base/picture.h"
#include "engine/brush/clone_source.h"
#include "engine/brush/grain.h"
#include "resources/materials/libraries.h"
#include "support/brushes.h"
#include "support/documents.h"
#include "support/folders.h"

namespace velloro {
namespace {

using testing::ElementsAre;

class BrushLibraryTest : public testing::Test {
protected:
    // Most tests call this first. A failed assertion here ends only the helper, so the calling
    // test would go on with whatever library is open.
    void open(const std::vector<Resource>& resources) {
        ResourceMap map;
        for (const Resource& resource : resources) map.put(resource);
        ASSERT_TRUE(open_brush_library(folder_.write("TEST.BRS", map.encode().value())));
        set_current_brush("Pen");
    }

    static Resource pen(int id, const std::string& name, VariantStrokeBlock stroke = {}) {
        return make_variant_resource(id, "Pen", {.stroke = stroke, .name = name});
    }

    // As the next run would find it.
    ResourceMap on_disk() const { return ResourceMap::decode(read_file(folder_ / "TEST.BRS").value()).value(); }

    static std::vector<std::string> names() {
        std::vector<std::string> found;
        for (const VariantItem& variant : brush_library().variants) found.push_back(variant.name);
        return found;
    }

    ScratchFolder folder_;
};

TEST_F(BrushLibraryTest, StoresItsFieldsMostSignificantByteFirst) {
    BrushVariant variant{{.min_size = 0x01020304, .angle_range = 0x0B}, {.method = 9, .diffusion_radius = 7}};
    variant.stroke.carry_over = 0xABCD;
    variant.stroke.bristle_width_follows_pressure = true;
    variant.stroke.bristle_rotation = 0x0C;
    variant.colour_squares[0].variability.lightness = 0x0D;
    variant.flags = 1;
    variant.name = "Q";
    open({make_variant_resource(1, "Pen", variant)});

    const Bytes file = read_file(folder_ / "TEST.BRS").value();
    // The first word of the file says where the data begin, and four more bytes are skipped to
    // reach the record.
    const size_t record = ByteReader(file).u32() + 4;
    // Each pair is an offset and the byte expected there. The four-byte size 0x01020304 has its 1
    // at offset 2 and its 4 at offset 5, while a small value such as 0x0B shows only in the last
    // byte of its field.
    const std::pair<size_t, int> bytes[] = {{2, 1},   {5, 4},   {77, 0x0B},  {115, 3},    {117, 9}, {176, 0xAB},
                                            {187, 1}, {195, 7}, {217, 0x0C}, {241, 0x0D}, {451, 1}, {453, 'Q'}};
    for (const auto& [offset, value] : bytes) EXPECT_EQ(file[record + offset], value) << offset;
}

TEST_F(BrushLibraryTest, SkipsBadRecordsAndMendsOldAndWildOnes) {
    Resource cut = pen(1, "Cut"), long_name = pen(2, "Long");
    cut.data.resize(500);
    // The name starts at byte 453, so this byte in front of it is its length, and 64 is too long
    // for the record to be accepted.
    long_name.data[452] = 64;
    const VariantStrokeBlock old{.version = 2,
                                 .method = 99,
                                 .strength_a = 123,
                                 .hue_variability = 5,
                                 .colour_input = ExpressionInput{0},
                                 .bristle_count = 500,
                                 .diffusion_radius = -3};
    std::vector<Resource> resources{cut, long_name, {dab_set_type, 10, "Pen", Bytes(600, 0xFF)}};
    // Forty good records go in with the highest id first. Only 32 are listed, and the first is id
    // 10, so the two bad records with lower ids were passed over.
    for (int id = 49; id >= 10; --id) resources.push_back(pen(id, std::to_string(id), old));
    open(resources);
    ASSERT_EQ(brush_library().variant_count(), 32);
    EXPECT_EQ(brush_library().current_variant_name(), "10");

    ASSERT_TRUE(choose_variant(1));
    EXPECT_EQ(
        current_variant_stroke_block(),
        (VariantStrokeBlock{.version = 2, .method = 99, .strength_a = 123, .strength_b = 123, .bristle_count = 30}));
    EXPECT_FALSE(dab_set_is_stale());
    // The 600 bytes of 0xFF are no usable dab set, so choosing the variant built a new one and
    // stored it over them.
    EXPECT_GT(on_disk().find(dab_set_type, 10)->data.size(), 600);
    EXPECT_EQ(save_variant("More").failure().message, Message::too_many_variants);
}

TEST_F(BrushLibraryTest, RemembersSavesReplacesAndDeletes) {
    open({pen(1, "A"), pen(2, "B"), pen(3, "C")});
    ASSERT_TRUE(select_variant(3));
    ASSERT_TRUE(choose_variant(1));
    ASSERT_TRUE(select_variant(2));
    // Choosing the brush again has to return to the variant selected last, not to the first.
    set_current_brush("Pen");
    EXPECT_EQ(brush_library().current_variant_name(), "B");

    current_variant_stroke_block().set_variability({0, 0, 999});
    // Saving under a name that exists replaces that variant: the old A leaves the front, the new
    // one goes to the end under an id from 1024 up, and the dab set packed for the old id goes
    // too.
    ASSERT_TRUE(save_variant("A"));
    EXPECT_THAT(names(), ElementsAre("B", "C", "A"));
    EXPECT_GE(brush_library().current_variant()->id, 1024);
    EXPECT_FALSE(on_disk().find(dab_set_type, 1));
    // The first visit to a position may have to build the dab set, and the second takes the packed
    // one. Both must give the same stroke settings.
    for (const int index : {1, 3, 1, 3}) {  // built, and then unpacked
        ASSERT_TRUE(choose_variant(index));
        EXPECT_EQ(current_variant_stroke_block().lightness_variability, index == 3 ? 999 : 0);
    }

    ASSERT_TRUE(delete_variant());
    // A was current when it was deleted, so the library moves on to B, now the first in the list.
    EXPECT_EQ(brush_library().current_variant_name(), "B");
    EXPECT_EQ(on_disk().of_type(dab_set_type).size(), 2);
}

TEST_F(BrushLibraryTest, APackedSetWinsOverItsRecordUntilItIsRebuilt) {
    open({pen(1, "A")});
    ASSERT_TRUE(choose_variant(1));
    current_variant_stroke_block().method = Method::push;
    ASSERT_TRUE(save_variant_dab_set());
    // Loading right after the save still gives the method from before the edit; only choosing the
    // variant again brings the edited one into use.
    ASSERT_TRUE(load_current_variant());
    EXPECT_EQ(paint_method_routines().method, Method::soft_paint);
    ASSERT_TRUE(choose_variant(1));
    EXPECT_EQ(paint_method_routines().method, Method::push);
}

TEST_F(BrushLibraryTest, FailuresAreReportedAndLoseNothing) {
    open({pen(1, "A")});
    // The first file cannot be read as a library at all, and the second is a valid one of another
    // kind, so the two failures carry different messages.
    EXPECT_EQ(open_brush_library(folder_.write("BAD.BRS", "junk")).failure().message, Message::cannot_open_library);
    EXPECT_EQ(open_brush_library(installed_data_folder() / "seed/VELLORO.PAP").failure().message,
              Message::wrong_kind_of_library);
    // With the folder gone nothing can be written, so saving and deleting must fail. The library
    // opened at the start, and its variant with id 1, must still be usable in memory.
    std::filesystem::remove_all(folder_.path());
    EXPECT_FALSE(save_variant("A"));
    EXPECT_FALSE(delete_variant());
    EXPECT_TRUE(select_variant(1));
    EXPECT_EQ(brush_library().current_variant()->id, 1);
}

TEST(BrushIcon, ShowsTheWholePictureOrTheFloater) {
    const ImageDocPtr doc = make_doc(numbered_image(130, 128));
    // A numbered pixel holds its row shifted left by 12 plus its column, so icon pixel (10, 20)
    // shows picture pixel (20, 40): the icon takes every second pixel.
    EXPECT_EQ(decode_picture(render_brush_icon(*doc)).at(10, 20), 40 << 12 | 20);
    doc->floater = make_doc(9, 9, 0x123456);
    doc->selection_rect = Rect::at(50, 50, 9, 9);
    doc->rect_selection_on = doc->floater_active = true;
    // Position (64, 63) is far outside 9 x 9, so the floater is enlarged to fill the icon.
    EXPECT_EQ(decode_picture(render_brush_icon(*doc)).at(64, 63), 0x123456);
}

TEST(ShippedBrushes, UseEveryMethodAndDabAndAllLeaveAMark) {
    const ScratchFolder folder;
    ASSERT_TRUE(
        open_brush_library(folder.write("B.BRS", read_file(installed_data_folder() / "seed/VELLORO.BRS").value())));
    // The installed library holds no packed dab sets, so each one used here is built from its
    // record.
    EXPECT_TRUE(brush_library().brush_library_ref->map().of_type(dab_set_type).empty());
    const ImageDocPtr source = make_doc(60, 60, 0x808080);
    // The source is set once, before the loop, so that variants which copy from another picture
    // have one to read.
    set_aligned_clone_source(*source);
    std::set<int> methods;
    std::set<DabType> dab_types;
    for (const Resource* stored : brush_library().brush_library_ref->map().of_type(variant_type)) {
        const BrushVariant variant = read_variant_resource(*stored).value();
        EXPECT_LT(stored->id, first_user_variant_id);
        methods.insert(variant.stroke.method);
        dab_types.insert(variant.dab.dab_type);

        const ImageDocPtr doc = make_doc(numbered_image(60, 60));
        ASSERT_TRUE(add_wet_store(*doc) && use_variant(variant));
        // This grain is two cells wide, one at each end of the byte range, so a stroke crosses
        // both extremes.
        grain_buffer() = Grain::make({2, 1, {0, 255}}).value();
        paint_stroke({*doc}, {pen_at(5, 30, 0), pen_at(30, 25, 5), pen_at(55, 30, 10)});
        // Paint may still be on the wet layer and not yet on the canvas, so either one counts as a
        // mark.
        EXPECT_TRUE(doc->wet_holds_paint || pixels_of(*doc) != numbered_image(60, 60)) << variant.name;
    }
    EXPECT_EQ(methods.size(), 27);
    EXPECT_EQ(dab_types.size(), 6);
}

}  // namespace
}  // namespace velloro
