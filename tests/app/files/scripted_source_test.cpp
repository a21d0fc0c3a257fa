// The program's side of an acquisition, against a source that does what the test says.
#include <gmock/gmock.h>

#include "app/files/scanner.h"
#include "app/files/scanner_transfer.h"
#include "drive/offscreen_desktop.h"
#include "kit/session.h"
#include "support/documents.h"

namespace velloro {
namespace {

using testing::ElementsAre;

// One scripted answer to a request for image memory: the layout the source claims, the bytes it
// really delivers and the code it returns. The claim need not fit the bytes, which is how the
// tests make a source lie.
struct Block {
    TW_IMAGEMEMXFER place;
    Bytes bytes;
    TWRC result = TWRC::success;
};

// Runs one transfer against a source that hands out `blocks` in order. `at` throws when more
// blocks are asked for than were scripted, so an empty list also proves that the transfer gave up
// before its first block.
Result<ImageDocPtr> transfer(const TW_IMAGEINFO& info, const std::vector<Block>& blocks, uint32_t buffer_size = 16) {
    size_t next = 0;
    int ends = 0;
    const SourceCall source = [&](DG, DAT type, MSG, void* data) {
        if (type == DAT::image_info) *static_cast<TW_IMAGEINFO*>(data) = info;
        if (type == DAT::setup_mem_xfer) *static_cast<TW_SETUPMEMXFER*>(data) = {buffer_size, buffer_size};
        if (type == DAT::pending_xfers) ++ends;
        if (type != DAT::image_mem_xfer) return TWRC::success;

        const Block& block = blocks.at(next++);
        auto& request = *static_cast<TW_IMAGEMEMXFER*>(data);
        // Keeps hold of the caller's buffer, because assigning `place` overwrites the whole
        // request. The copy has no limit of its own, so a block's bytes must fit `buffer_size`.
        const std::span<uint8_t> memory = request.Memory;
        std::ranges::copy(block.bytes, memory.begin());
        request = block.place;
        request.Memory = memory;
        return block.result;
    };
    Result<ImageDocPtr> result = twain_transfer(source, no_progress());
    // Success, refusal and failure alike must end the pending transfer exactly once.
    EXPECT_EQ(ends, 1);
    return result;
}

// A failed transfer gives an empty list, so an ASSERT on the pixels stops the test before it
// dereferences the document.
std::vector<Pixel> all_pixels(const Result<ImageDocPtr>& doc) {
    const PixelImage image = doc ? pixels_of(**doc) : PixelImage();
    return {image.pixels().begin(), image.pixels().end()};
}

constexpr TW_IMAGEINFO grey{.ImageWidth = 2, .ImageLength = 2, .SamplesPerPixel = 1, .BitsPerPixel = 8};

TEST(ScriptedSource, PlanarBlocksRunOnIntoTheNextPlane) {
    const TW_IMAGEINFO planar{to_fixed(300), 2, 2, 3, 24, true};
    // Bytes 1 to 4 are the red plane, 5 to 8 the green and 9 to 12 the blue. The second block
    // starts at red's row 1 and its four rows run through green to blue's row 0, so the first
    // pixel is made of 1, 5 and 9.
    const Result<ImageDocPtr> doc = transfer(planar, {{{2, 2, 1, 0, 0}, {1, 2}},
                                                      {{2, 2, 4, 0, 1}, {3, 4, 5, 6, 7, 8, 9, 10}},
                                                      {{2, 2, 1, 0, 1}, {11, 12}, TWRC::xfer_done}});
    ASSERT_THAT(all_pixels(doc), ElementsAre(0x010509, 0x02060A, 0x03070B, 0x04080C));
    EXPECT_EQ((*doc)->resolution, 300);
}

TEST(ScriptedSource, BlocksAreClippedToThePictureAndTheBuffer) {
    // The first block starts at (1, 1), so of its bytes only the 7 falls inside the 2 x 2 picture,
    // however many rows it claims. The second has rows shorter than its columns and the third
    // starts far to the right; neither leaves a mark.
    const Result<ImageDocPtr> doc = transfer(grey, {{{4, 3, 4'000'000'000, 1, 1}, {7, 8, 9}},
                                                    {{1, 2, 1, 0, 0}, {5, 5}},
                                                    {{2, 2, 1, 4'000'000'000, 0}, {6, 6}, TWRC::xfer_done}});
    ASSERT_THAT(all_pixels(doc), ElementsAre(0, 0, 0, 0xFF070707));
    // `grey` gives no resolution, and 72 takes its place.
    EXPECT_EQ((*doc)->resolution, 72);
}

TEST(ScriptedSource, FailuresGiveNoDocument) {
    // Success is -1, because 0 is a real outcome: a failure that carries no message number.
    const auto error = [](const Result<ImageDocPtr>& result) { return result ? -1 : result.failure().message.item; };
    for (const TW_IMAGEINFO& info : {TW_IMAGEINFO{0, 2, -1, 1, 8},
                                     {0, 40000, 2, 1, 8},
                                     {0, 2, 2, 1, 16},
                                     {0, 2, 2, 1, 1},
                                     {0, 2, 2, 3, 24, false, 1}}) {
        EXPECT_EQ(error(transfer(info, {})), 50);
    }
    for (const TWRC result : {TWRC::failure, TWRC::cancel, TWRC::check_status}) {
        EXPECT_EQ(error(transfer(grey, {{{}, {}, result}})), 0);
    }
    EXPECT_EQ(error(transfer(grey, {}, 0)), 11);
}

// Refuses one message, asks to be closed at the first event, and notes all that is not a capability.
struct ScriptedManager {
    // Set before `init_twain`, since a manager that refuses `open_dsm` makes TWAIN unavailable
    // from the start.
    static inline MSG refused;
    static inline std::vector<MSG> heard;

    static TWRC entry(const TW_IDENTITY*, const TW_IDENTITY*, DG, DAT type, MSG message, void* data) {
        if (type != DAT::capability) heard.push_back(message);
        // Asks to be closed at once, so the acquisition ends without a user.
        if (type == DAT::event) static_cast<TW_EVENT*>(data)->TWMessage = MSG::close_ds_request;
        return message == refused ? TWRC::failure : TWRC::success;
    }
};

TEST(ScriptedSource, WhateverWasOpenedIsClosedAgain) {
    const drive::OffscreenDesktop desktop;
    const Session session("Test");
    using enum MSG;
    // What was opened is closed in reverse order, and what was refused is not closed: no
    // `close_ds` after a refused `open_ds`, no `disable_ds` after a refused `enable_ds`. With
    // `null` nothing is refused.
    const std::pair<MSG, std::vector<MSG>> cases[] = {
        {open_ds, {open_dsm, open_ds, close_dsm}},
        {enable_ds, {open_dsm, open_ds, enable_ds, close_ds, close_dsm}},
        {null, {open_dsm, open_ds, enable_ds, process_event, disable_ds, close_ds, close_dsm}},
    };
    for (const auto& [refused, expected] : cases) {
        ScriptedManager::refused = refused;
        init_twain(ScriptedManager::entry);
        // Forgets what setting up sent, so that only the acquisition's own messages are compared.
        ScriptedManager::heard.clear();
        acquire_from_twain();
        EXPECT_EQ(ScriptedManager::heard, expected);
        EXPECT_TRUE(twain_available());
    }
    ScriptedManager::refused = open_dsm;
    init_twain(ScriptedManager::entry);
    EXPECT_FALSE(twain_available());
}

}  // namespace
}  // namespace velloro
