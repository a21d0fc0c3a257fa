/*
 * Exercises pictures stored in tiles of 120 x 120 pixels, the shared pool that holds those tiles
 * in memory, and the swap file that takes them when the pool is too small. Pictures are filled
 * with numbered pixels, so a tile that is lost or mixed up shows when they are read back. Much of
 * the code counts tiles: a canvas needs its own, and room for one undo store, as large as the
 * largest canvas, is reckoned on top. File size limits stand in for a full disk, and an error
 * stays pending until it is taken.
 */
#include <gtest/gtest.h>

#include "engine/image/undo.h"
#include "engine/libraries/paper_record.h"
#include "resources/image/messages.h"
#include "support/documents.h"
#include "support/folders.h"

namespace velloro {
namespace {

TEST(TiledStore, RowsAndColumnsCrossTilesAndStopAtTheEdges) {
    const PixelImage image = numbered_image(250, 130);
    const ImageDocPtr doc = make_doc(image);
    std::vector<Pixel> run(2);
    // The row comes before the column in these calls. Columns 119 and 120 lie in different tiles,
    // so the run has to be put together from two of them.
    read_pixel_row(doc->canvas, 125, 119, run);
    EXPECT_EQ(run, (std::vector{image.at(119, 125), image.at(120, 125)}));
    read_pixel_column(doc->canvas, 119, 240, run);
    EXPECT_EQ(run, (std::vector{image.at(240, 119), image.at(240, 120)}));

    run = {1, 2};
    // The run starts one column left of the picture, so its 1 is dropped and its 2 lands at (0,
    // 0). The column below starts on the last row, so there the 1 lands and the 2 is dropped.
    write_pixel_row(doc->canvas, 0, -1, run);
    write_pixel_column(doc->canvas, 129, 249, run);
    PixelImage expected = image;
    expected.at(0, 0) = 2;
    expected.at(249, 129) = 1;
    EXPECT_EQ(pixels_of(*doc), expected);
    // Reading outside the picture gives the nearest edge pixel, here column 0 of row 129.
    EXPECT_EQ(get_image_pixel(*doc, -5, 133), image.at(0, 129));
}

TEST(TiledStore, NeverShowsAnotherPicturesPixels) {
    const ScopedTilePool pool;
    // The temporary picture goes at the end of the statement and hands back tiles full of old
    // pixels, which the next picture must not show.
    make_doc(numbered_image(600, 600));
    const ImageDocPtr doc = new_image_doc(300, 300);
    EXPECT_EQ(pixels_of(*doc), PixelImage(300, 300));
    // Reading tiles that were never written must not take any from the pool.
    EXPECT_EQ(count_free_tiles(), tile_pool_count());

    // One written pixel takes a whole tile, whose other pixels must read as 0.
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
    // A refused picture must not leave swap space reserved.
    EXPECT_EQ(swap_blocks_needed(), 0);
}

TEST(TiledStore, SamplesBetweenPixels) {
    PixelImage image(121, 121);
    image.at(119, 119) = make_pixel(0, 0, 200, 100);
    image.at(120, 120) = make_pixel(100, 0, 0, 0);
    const ImageDocPtr doc = make_doc(image);
    // Pixel centres lie at halves, so 119.5 hits pixel 119 exactly. Position 120 is the corner
    // where four pixels, each in a tile of its own, meet with equal weight: red 100 becomes 25,
    // blue 200 becomes 50 and mask 100 becomes 25.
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
    // The small picture needs 4 tiles and as many for undo, which the pool can hold, so no file is
    // opened and there is nothing to write back.
    EXPECT_FALSE(swap_file_is_open());
    EXPECT_FALSE(tile_writeback_one());

    const ImageDocPtr large = make_doc(numbered_image(700, 500));
    EXPECT_TRUE(swap_file_is_open());
    // The file is open yet the folder lists nothing, so it has no name there.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_EQ(swap_blocks_needed(), 4 + 30 + 30);  // both canvases, and the larger undo store
    int written = 0;
    while (tile_writeback_one()) ++written;
    // Every tile in the pool holds changes at this point, and each is written once before the call
    // returns false.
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
        // The picture has 30 tiles and the file takes 3, so tiles that cannot be written out must
        // stay in memory instead of being reused.
        write_pixel_rect(doc->canvas, {}, numbered_image(700, 500).pixmap());
        EXPECT_FALSE(new_image_doc(2000, 2000));
    }
    EXPECT_EQ(take_tile_error(), Message::swap_file_failed);
    EXPECT_EQ(pixels_of(*doc), numbered_image(700, 500));
}

// A pool of 75 tiles, of which a picture of 600 x 600 pixels uses 25.
class GiveBack : public testing::Test {
protected:
    // The picture below is a member, so it is made before this body runs and the pool is set up
    // while pixels already exist. The folder and the budget must be set before the pool is
    // initialised, since its size follows from the budget.
    GiveBack() {
        set_swap_folder(folder.path());
        set_memory_budget(100 * tile_bytes);
        EXPECT_TRUE(init_tile_pool(false));
        EXPECT_EQ(tile_pool_count(), 75);
    }

    const ScratchFolder folder;
    const ImageDocPtr doc = make_doc(numbered_image(600, 600));
};

TEST_F(GiveBack, TheFreeTilesGoFirstAndTheLastTwoRowsOfTheCurrentPictureStay) {
    EXPECT_EQ(tile_memory_available(), 45 * tile_bytes) << "without a current picture, at most 100 free tiles less 5";
    set_current_canvas(&doc->canvas);
    EXPECT_EQ(tile_memory_available(), 50 * tile_bytes) << "the free tiles, as more than 30 are";
    // The budget leaves 25 tiles beside the pool and 50 in the pool are free, so 75 can be claimed
    // and 76 cannot.
    EXPECT_FALSE(claim_memory(76 * tile_bytes));
    {
        const auto claim = claim_memory(75 * tile_bytes);
        EXPECT_TRUE(claim);
        EXPECT_EQ(tile_pool_count(), 25);
    }
    refill_tile_pool();
    EXPECT_EQ(tile_pool_count(), 75);

    const ImageDocPtr other = make_doc(numbered_image(600, 600));
    EXPECT_EQ(tile_memory_available(), (75 - 11) * tile_bytes) << "all but two rows and one, with a swap file";
    // One byte more than 60 tiles costs a whole further tile. The 14 left must then serve 50 tiles
    // of pixels through the swap file.
    EXPECT_EQ(release_tile_memory(60 * tile_bytes + 1), 61 * tile_bytes);
    EXPECT_EQ(tile_pool_count(), 14);
    EXPECT_EQ(pixels_of(*doc), numbered_image(600, 600));
    EXPECT_EQ(pixels_of(*other), numbered_image(600, 600));
    EXPECT_FALSE(take_tile_error());
}

TEST_F(GiveBack, TwoRowsOfTheCurrentCanvasStayAsItIsAtEachCall) {
    {
        const ImageDocPtr gone = make_doc(120, 120);
        set_current_canvas(&gone->canvas);
    }
    EXPECT_EQ(tile_memory_available(), 45 * tile_bytes) << "a canvas that has gone is no longer current";

    set_current_canvas(&doc->canvas);
    const ImageDocPtr other = make_doc(numbered_image(600, 600));
    // Two rows of tiles and one more are kept: 2 x 20 + 1 = 41 for the wide canvas and 2 x 5 + 1 =
    // 11 for the square one. The narrow canvas would need only 3, but 8 are kept. The square case
    // must come last, because the pixels compared at the end are those it wrote.
    const struct { int width, height, kept; } cases[] = {{2400, 120, 41}, {120, 2400, 8}, {600, 600, 11}};
    for (const auto& c : cases) {  // with 45 or 50 tiles in use, 30 or fewer are free
        ASSERT_TRUE(replace_canvas(*doc, *new_tiled_buffer(c.width, c.height)));
        write_pixel_rect(doc->canvas, {}, numbered_image(c.width, c.height).pixmap());
        EXPECT_EQ(tile_memory_available(), (75 - c.kept) * tile_bytes) << c.width << " x " << c.height;
    }

    set_tile_reserve_minimal(true);
    EXPECT_EQ(tile_memory_available(), 74 * tile_bytes);
    EXPECT_EQ(release_tile_memory(80 * tile_bytes), 74 * tile_bytes);
    EXPECT_EQ(tile_pool_count(), 1);
    set_tile_reserve_minimal(false);
    refill_tile_pool();
    EXPECT_EQ(pixels_of(*doc), numbered_image(600, 600));
    EXPECT_EQ(pixels_of(*other), numbered_image(600, 600));
    EXPECT_FALSE(take_tile_error());
}

// Scaling a paper needs width x (height + 2 x the old height) bytes, and the budget has 25 tiles left beside the pool.
TEST_F(GiveBack, APaperIsScaledWithAllTilesButOneGivenBackForAMoment) {
    set_current_canvas(&doc->canvas);
    const ImageDocPtr other = make_doc(numbered_image(600, 600));
    const GrainTile paper{475, 475, Bytes(475 * 475, 9)};
    // The call needs 2400 x (2400 + 2 x 600) bytes, which is 150 tiles. A failure must also put
    // the normal reserve back, as the next line checks.
    EXPECT_FALSE(resample_grain({600, 600, Bytes(600 * 600)}, to_fixed(4))) << "125 tiles more than the budget";
    EXPECT_EQ(tile_memory_available(), (75 - 11) * tile_bytes);
    // About 69 tiles are wanted. The normal reserve would release only 64 and a single kept tile
    // allows 74, so this works only while the reserve is lowered.
    const std::optional<GrainTile> scaled = resample_grain(paper, to_fixed(4));  // 69 tiles more
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->values, Bytes(1900 * 1900, 9));
    refill_tile_pool();
    EXPECT_EQ(pixels_of(*doc), numbered_image(600, 600));
    EXPECT_EQ(pixels_of(*other), numbered_image(600, 600));
    EXPECT_EQ(tile_memory_available(), (75 - 11) * tile_bytes) << "one tile is kept only while the paper is scaled";
}

TEST_F(GiveBack, ANegativeRequestComesBackAsItIs) {
    EXPECT_EQ(release_tile_memory(-7), -7);
    EXPECT_EQ(release_tile_memory(0), 0);
    EXPECT_EQ(tile_pool_count(), 75);
}

TEST_F(GiveBack, WithoutRoomOnTheDiskOnlyFreeTilesGoAndTheUserIsTold) {
    set_current_canvas(&doc->canvas);
    const ImageDocPtr other = make_doc(numbered_image(600, 600));
    const auto limit = limit_file_size(tile_bytes);
    // Pool tiles in use cannot go without a swap file, so only the 25 free ones count, and no rows
    // are held back from them.
    EXPECT_EQ(tile_memory_available(), 25 * tile_bytes);
    EXPECT_EQ(take_tile_error(), Message::no_swap_space);
    EXPECT_FALSE(swap_file_is_open());
    // One tile more than the free ones makes the whole request fail; it is not met in part.
    EXPECT_EQ(release_tile_memory(26 * tile_bytes), 0);
    EXPECT_EQ(take_tile_error(), Message::no_swap_space);
    EXPECT_EQ(tile_pool_count(), 75);
}

TEST_F(GiveBack, BeforeAScanHalfThePoolGoesOrWhatIsFree) {
    release_half_tile_memory();  // 37.5 tiles, as 2 MB or more are free
    EXPECT_EQ(tile_pool_count(), 75 - 38);
    refill_tile_pool();
    const ImageDocPtr other = make_doc(numbered_image(600, 360));  // 40 tiles in use, 65 with an undo store
    {
        const auto limit = limit_file_size(tile_bytes);
        // The 35 free tiles hold 2,016,000 bytes, just under 2 MB. The 10 tiles beyond the 65 that
        // the canvases and an undo store need can go without the disk.
        release_half_tile_memory();  // less than 2 MB is free, and the disk takes nothing: what can go without it
        EXPECT_EQ(take_tile_error(), Message::no_swap_space);
        EXPECT_EQ(tile_pool_count(), 65);
    }
    release_half_tile_memory();  // 32.5 tiles
    EXPECT_EQ(tile_pool_count(), 65 - 33);
    EXPECT_EQ(pixels_of(*doc), numbered_image(600, 600));
    EXPECT_EQ(pixels_of(*other), numbered_image(600, 360));
    EXPECT_FALSE(take_tile_error());
}

TEST(TilePool, DoesNotShrinkBelowWhatItCannotSwap) {
    const ImageDocPtr doc = make_doc(numbered_image(600, 600));
    std::optional<ScopedTilePool> pool;
    {
        const auto limit = limit_file_size(tile_bytes);
        // The new pool would be smaller than the picture and its undo, so it settles at 25 + 25
        // tiles when the disk refuses the rest. The optional lets it outlive the limit.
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
        // The limits lie between two needs. The first picture takes 25 tiles, or 50 with undo,
        // against 40. The second brings the canvases to 75, or 125 with its undo, against 110. The
        // limit ends with the lambda, so a later begin_undo on the first picture succeeds.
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
}

TEST(ImageDoc, ANewCanvasRebuildsTheWetLayer) {
    const ImageDocPtr doc = make_doc(100, 100);
    ASSERT_TRUE(add_wet_store(*doc));
    write_pixel_row_undoable(*doc, 5, 5, std::vector<Pixel>{0x41000001});
    EXPECT_EQ(get_wet_pixel(*doc, 5, 5), 0x41000001u);

    begin_undo(*doc);
    // The wet layer must match the canvas in size, so it is made anew and its old paint is gone.
    // An undo armed for the old canvas would no longer fit and is disarmed.
    ASSERT_TRUE(replace_canvas(*doc, *new_tiled_buffer(400, 300)));
    EXPECT_EQ(doc->wet_store.bounds(), Rect::of_size(400, 300));
    EXPECT_EQ(get_wet_pixel(*doc, 5, 5), 0xFFFFFFFF);
    EXPECT_FALSE(undo_state().armed);
    // The far edges count too: a rectangle ending at 240 includes the tiles that begin there,
    // giving 3 x 3.
    EXPECT_EQ(count_tiles_in_rect(*doc, Rect::of_size(240, 240)), 9);
}

}  // namespace
}  // namespace velloro
