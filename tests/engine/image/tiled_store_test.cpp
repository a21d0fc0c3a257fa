#include <gtest/gtest.h>

#include "engine/image/undo.h"
#include "resources/image/messages.h"
#include "support/documents.h"
#include "support/folders.h"

namespace velloro {
namespace {

TEST(TiledStore, RowsAndColumnsCrossTilesAndStopAtTheEdges) {
    const PixelImage image = numbered_image(250, 130);
    const ImageDocPtr doc = make_doc(image);
    std::vector<Pixel> run(2);
    read_pixel_row(doc->canvas, 125, 119, run);
    EXPECT_EQ(run, (std::vector{image.at(119, 125), image.at(120, 125)}));
    read_pixel_column(doc->canvas, 119, 240, run);
    EXPECT_EQ(run, (std::vector{image.at(240, 119), image.at(240, 120)}));

    run = {1, 2};
    write_pixel_row(doc->canvas, 0, -1, run);
    write_pixel_column(doc->canvas, 129, 249, run);
    PixelImage expected = image;
    expected.at(0, 0) = 2;
    expected.at(249, 129) = 1;
    EXPECT_EQ(pixels_of(*doc), expected);
    EXPECT_EQ(get_image_pixel(*doc, -5, 133), image.at(0, 129));
}

TEST(TiledStore, NeverShowsAnotherPicturesPixels) {
    const ScopedTilePool pool;
    make_doc(numbered_image(600, 600));
    const ImageDocPtr doc = new_image_doc(300, 300);
    EXPECT_EQ(pixels_of(*doc), PixelImage(300, 300));
    EXPECT_EQ(count_free_tiles(), tile_pool_count());

    write_pixel_row(doc->canvas, 7, 130, std::vector<Pixel>{5});
    PixelImage expected(300, 300);
    expected.at(130, 7) = 5;
    EXPECT_EQ(pixels_of(*doc), expected);
}

TEST(TiledStore, RefusesImpossibleSizes) {
    for (const int side : {0, -1, max_image_side + 1}) {
        EXPECT_FALSE(new_image_doc(side, 10));
        EXPECT_FALSE(new_bare_image_doc(10, side));
    }
    EXPECT_EQ(swap_blocks_needed(), 0);
}

TEST(TiledStore, SamplesBetweenPixels) {
    PixelImage image(121, 121);
    image.at(119, 119) = make_pixel(0, 0, 200, 100);
    image.at(120, 120) = make_pixel(100, 0, 0, 0);
    const ImageDocPtr doc = make_doc(image);
    EXPECT_EQ(sample_image_bilinear(*doc, real_to_fixed(119.5), real_to_fixed(119.5)), image.at(119, 119));
    EXPECT_EQ(sample_image_bilinear(*doc, to_fixed(120), to_fixed(120)), make_pixel(25, 0, 50, 25));
    EXPECT_EQ(sample_image_bilinear(*doc, fixed_max, fixed_max), make_pixel(98, 0, 0, 0));
    EXPECT_EQ(sample_image_bilinear(*make_doc(1, 1, 77), to_fixed(9), fixed_min), 77u);
}

TEST(TilePool, PagesThroughANamelessFileOnlyWhenItMust) {
    const ScratchFolder folder;
    set_swap_folder(folder.path());
    const ScopedTilePool pool;
    const ImageDocPtr small = make_doc(numbered_image(240, 240));
    EXPECT_FALSE(swap_file_is_open());
    EXPECT_FALSE(tile_writeback_one());

    const ImageDocPtr large = make_doc(numbered_image(700, 500));
    EXPECT_TRUE(swap_file_is_open());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_EQ(swap_blocks_needed(), 4 + 30 + 30);  // both canvases, and the larger undo store
    int written = 0;
    while (tile_writeback_one()) ++written;
    EXPECT_EQ(written, tiles_kept);

    EXPECT_EQ(pixels_of(*small), numbered_image(240, 240));
    EXPECT_EQ(pixels_of(*large), numbered_image(700, 500));
    EXPECT_FALSE(take_tile_error());
}

TEST(TilePool, KeepsPixelsThatTheDiskWillNotTake) {
    const ScopedTilePool pool;
    const ImageDocPtr doc = new_image_doc(500, 700);
    {
        const auto limit = limit_file_size(3 * tile_bytes);
        write_pixel_rect(doc->canvas, {}, numbered_image(700, 500).pixmap());
        EXPECT_FALSE(new_image_doc(2000, 2000));
    }
    EXPECT_EQ(take_tile_error(), Message::swap_file_failed);
    EXPECT_EQ(pixels_of(*doc), numbered_image(700, 500));
}

TEST(TilePool, GivesMemoryBackAndTakesItAgain) {
    set_memory_budget(100 * tile_bytes);
    ASSERT_TRUE(init_tile_pool(false));
    EXPECT_EQ(tile_pool_count(), 75);
    const ImageDocPtr doc = make_doc(numbered_image(600, 600));
    EXPECT_FALSE(claim_memory(93 * tile_bytes));
    {
        const auto claim = claim_memory(90 * tile_bytes);
        EXPECT_TRUE(claim);
        EXPECT_EQ(tile_pool_count(), 10);
        EXPECT_EQ(pixels_of(*doc), numbered_image(600, 600));
    }
    refill_tile_pool();
    EXPECT_EQ(tile_pool_count(), 75);
}

TEST(TilePool, DoesNotShrinkBelowWhatItCannotSwap) {
    const ImageDocPtr doc = make_doc(numbered_image(600, 600));
    std::optional<ScopedTilePool> pool;
    {
        const auto limit = limit_file_size(tile_bytes);
        pool.emplace();
    }
    EXPECT_EQ(take_tile_error(), Message::no_swap_space);
    EXPECT_EQ(tile_pool_count(), 50);
    EXPECT_EQ(pixels_of(*doc), numbered_image(600, 600));
}

TEST(Undo, SaysOnceThatChangesGoOnWithoutItForWantOfRoom) {
    const ScopedTilePool pool;  // too few tiles for a picture and its undo: the swap file must take them
    // A picture for which the swap file has room, but not for its undo as well.
    const auto without_room = [](int width, int swap_tiles) {
        const auto limit = limit_file_size(swap_tiles * int64_t{tile_bytes});
        ImageDocPtr doc = make_doc(numbered_image(width, 600));
        EXPECT_FALSE(begin_undo(*doc));
        EXPECT_FALSE(begin_undo(*doc));
        return doc;
    };
    const ImageDocPtr doc = without_room(600, 40);
    EXPECT_TRUE(take_undo_loss());
    EXPECT_FALSE(take_undo_loss());

    ASSERT_TRUE(begin_undo(*doc));
    EXPECT_FALSE(take_undo_loss());
    const ImageDocPtr larger = without_room(1200, 110);
    EXPECT_TRUE(take_undo_loss());

    ASSERT_TRUE(begin_undo(*doc));
    larger->no_undo = true;  // a picture that keeps none says nothing
    EXPECT_FALSE(begin_undo(*larger));
    EXPECT_FALSE(take_undo_loss());
    clear_undo();
}

TEST(ImageDoc, ANewCanvasRebuildsTheWetLayer) {
    const ImageDocPtr doc = make_doc(100, 100);
    ASSERT_TRUE(add_wet_store(*doc));
    write_pixel_row_undoable(*doc, 5, 5, std::vector<Pixel>{0x41000001});
    EXPECT_EQ(get_wet_pixel(*doc, 5, 5), 0x41000001u);

    begin_undo(*doc);
    ASSERT_TRUE(replace_canvas(*doc, *new_tiled_buffer(400, 300)));
    EXPECT_EQ(doc->wet_store.bounds(), Rect::of_size(400, 300));
    EXPECT_EQ(get_wet_pixel(*doc, 5, 5), 0xFFFFFFFF);
    EXPECT_FALSE(undo_state().armed);
    EXPECT_EQ(count_tiles_in_rect(*doc, Rect::of_size(240, 240)), 9);
}

}  // namespace
}  // namespace velloro
