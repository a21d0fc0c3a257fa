/*
 * Saves lighting presets into a resource map and loads them again, checking the encoded bytes,
 * records built by hand and the presets that are shipped. What is saved is not quite what comes
 * back: the order of the lights is reversed and a direction can be altered.
 */
#include "engine/libraries/lighting_presets.h"

#include <gmock/gmock.h>

#include "base/interface_resources.h"
#include "base/picture.h"
#include "resources/common.h"

namespace velloro {
namespace {

TEST(LightingPresets, AreStoredBigEndianAndComeBackWithTheirLightsReversed) {
    ResourceMap file;
    save_lighting_preset(file, "Mine", {});
    save_lighting_preset(file, "Mine", {{{.x = 0.25f, .colour = 0x112233}, {.direction_z = 2}}, {0.5f, 0, 0}, 2});
    const Bytes stored = *file.encode();
    // The count of 2, then 2.0 and 0.5 as big-endian floats; the offsets below are counted from
    // here.
    const Bytes header{0, 0, 0, 2, 0x40, 0, 0, 0, 0x3F, 0, 0, 0};
    const auto found = std::ranges::search(stored, header).begin();
    ASSERT_NE(found, stored.end());
    // 0x3E800000 is 0.25, the x of the first light saved.
    EXPECT_THAT(std::span(found + 64, 4), testing::ElementsAre(0x3E, 0x80, 0, 0));
    EXPECT_THAT(std::span(found + 96, 4), testing::ElementsAre(0, 0x11, 0x22, 0x33));

    file = *ResourceMap::decode(stored);
    EXPECT_THAT(lighting_preset_names(file), testing::ElementsAre("Mine"));
    EXPECT_EQ(picture_frame(lighting_preset_thumbnail(file, "Mine")), Rect::of_size(65, 64));
    const std::vector<Light> lights = load_lighting_preset(file, "Mine")->light_list;
    ASSERT_EQ(lights.size(), 2u);
    // The second light saved comes back first, its direction_z of 2 brought down to 1.
    EXPECT_EQ(lights[0].direction_z, 1);
    EXPECT_EQ(lights[1].colour, 0x112233u);
}

TEST(LightingPresets, ShortOrMiscountedOnesLoadNothing) {
    for (const auto& [count, size] : {std::pair(0, 59), {1, 139}, {-1, 140}}) {
        // The record goes straight into a map without being decoded, so it is written in memory
        // order.
        ByteWriter data(memory_order);
        data.u16(0);
        data.u16(count);
        data.pad_to(size);
        ResourceMap file;
        file.put({os_type("LITE"), 1, "Bad", data.take()});
        EXPECT_FALSE(load_lighting_preset(file, "Bad"));
    }
}

TEST(LightingPresets, TheFirstShippedOneIsWhiteAndKeepsThePictureBright) {
    const ResourceFileRef file =
        open_resource_file(installed_data_folder() / "seed" / GetIndString(FileName::preferences));
    const Lighting first = *load_lighting_preset(file->map(), lighting_preset_names(file->map()).at(0));
    const PixelImage lit = light_preview_buffer(first, PixelImage(40, 30, 0x808080), false);
    EXPECT_NEAR(red_of(lit.at(20, 15)), 128, 10);
    // Equal channels in every pixel mean that the light adds no tint.
    for (const Pixel p : lit.pixels()) ASSERT_TRUE(p == grey_pixel(red_of(p)) && red_of(p) > 80) << red_of(p);
}

}  // namespace
}  // namespace velloro
