// Acquire and filter modules, played by functions of the test.
#include "engine/files/plugins/modules.h"

#include <gmock/gmock.h>

#include "engine/image/undo.h"
#include "plugin_support.h"

namespace velloro {
namespace {

using testing::ElementsAre;

// Records the selectors, and hands each call to `behave`, which gives the result.
template <class Record>
struct Module {
    // Gets the selector and the record of each call; what it returns becomes the result of the
    // module.
    std::function<int(int selector, Record& record)> behave;
    std::vector<int> selectors;
    // Holds the address of this very object, through which `entry` finds it again. A copy would
    // still lead to the first object, so a Module has to stay where it was made.
    ModuleState state{reinterpret_cast<intptr_t>(this)};

    // Static, so that it can be handed over as a plain function. The selector is noted before
    // `behave` runs, so calls that end in an error are listed as well.
    static void entry(int16_t selector, void* record, intptr_t* data, int16_t* result) {
        Module& module = *reinterpret_cast<Module*>(*data);
        module.selectors.push_back(selector);
        *result = module.behave(selector, *static_cast<Record*>(record));
    }
};

// What one continue call delivers: the sample of plane p (counted from `low_plane`) for column x
// lies at x * `column_bytes` + p * `plane_bytes`.
struct Block {
    VelloroRect rect;
    int16_t low_plane, high_plane, column_bytes;
    int32_t plane_bytes;
    Bytes bytes;
};

// A module of one row of two pixels.
ReadResult acquire(
    std::vector<Block> blocks, const std::function<void(AcquireRecord&)>& at_start = [](auto&) {}) {
    size_t next = 0;
    Module<AcquireRecord> module{[&](int selector, AcquireRecord& record) {
        if (selector == velloro_acquire_start) {
            record.imageMode = velloro_mode_rgb;
            record.depth = 8;
            record.imageSize = {1, 2};
            // Comes after the defaults, so a test can overrule mode, depth or size, or add a plane
            // map.
            at_start(record);
        }
        // Null data after a continue tells the host that the picture is complete, so the run ends
        // when the blocks have been used up.
        record.data = nullptr;
        if (selector != velloro_acquire_continue || next == blocks.size()) return 0;
        // A reference to the block in the list, not a copy: the host reads the bytes after this
        // call has returned.
        const Block& block = blocks[next++];
        std::tie(record.theRect, record.loPlane, record.hiPlane, record.colBytes, record.planeBytes, record.data) =
            std::tuple(block.rect, block.low_plane, block.high_plane, block.column_bytes, block.plane_bytes,
                       block.bytes.data());
        return 0;
    }};
    ReadResult result = run_acquire_plugin(module.entry, module.state, {});
    // Holds for the refused pictures too: once the start has succeeded, the module gets its finish
    // call.
    EXPECT_EQ(module.selectors.front(), velloro_acquire_prepare);
    EXPECT_EQ(module.selectors.back(), velloro_acquire_finish);
    return result;
}

constexpr VelloroRect whole_row{0, 0, 1, 2};
// Each byte has a different value, so a result shows which sample went where.
const Bytes counted{1, 2, 3, 4, 5, 6, 7, 8};

auto plane_map(std::vector<int16_t> planes) {
    return [planes](AcquireRecord& record) { std::ranges::copy(planes, record.planeMap); };
}

TEST(AcquireModule, EveryArrangementOfPlanes) {
    const auto row = [](const ReadResult& result) { return row_of(result, 0, 2); };
    const auto grey = [](AcquireRecord& record) { record.imageMode = velloro_mode_grey; };
    // A single grey sample is spread over red, green and blue.
    EXPECT_THAT(row(acquire({{whole_row, 0, 0, 1, 0, counted}}, grey)), ElementsAre(0xFF010101, 0xFF020202));
    // Pixels start 4 bytes apart, so the samples are 1 2 3 and 5 6 7; the fourth byte of each is
    // passed over.
    EXPECT_THAT(row(acquire({{whole_row, 0, 2, 4, 1, counted}})), ElementsAre(0xFF010203, 0xFF050607));
    // Pixels are 3 bytes apart, and the map swaps the first plane with the third: 1 2 3 becomes 3
    // 2 1.
    EXPECT_THAT(row(acquire({{whole_row, 0, 2, 3, 1, counted}}, plane_map({2, 1, 0}))),
                ElementsAre(0xFF030201, 0xFF060504));
    // Here the planes lie one after another, 2 bytes apart: the first pixel takes bytes 0, 2 and
    // 4, which hold 1, 3 and 5.
    EXPECT_THAT(row(acquire({{whole_row, 0, 2, 1, 2, counted}})), ElementsAre(0xFF010305, 0xFF020406));
    // With four planes the last one fills the top byte of the pixel instead of 0xFF.
    EXPECT_THAT(row(acquire({{whole_row, 0, 3, 4, 1, counted}})), ElementsAre(0x04010203, 0x08050607));
    EXPECT_THAT(row(acquire({{whole_row, 0, 3, 4, 1, counted}}, plane_map({3, 0, 1, 2}))),
                ElementsAre(0x04030201, 0x08070605));
    EXPECT_THAT(
        row(acquire(
            {{whole_row, 0, 0, 1, 0, {1, 2}}, {whole_row, 2, 2, 1, 0, {3, 4}}, {whole_row, 5, 5, 1, 0, {9, 9}}})),
        ElementsAre(0x00010003, 0x00020004));
    // A module may deliver nothing at all; the result is then a picture of zeros and no error.
    EXPECT_THAT(row(acquire({})), ElementsAre(0, 0));
}

TEST(AcquireModule, Refusals) {
    EXPECT_EQ(error_of(acquire({}, [](auto& record) { record.depth = 16; })), 50);
    // A block carries one plane, or three or four at once; a pair of planes gets its own message.
    EXPECT_EQ(error_of(acquire({{whole_row, 1, 2, 2, 1, counted}})), 58);
    EXPECT_EQ(acquire({}, [](auto& record) { record.imageSize.h = -5; }).failure().detail, "-10000");
    // The block is three columns wide and the picture only two. It is refused before it can write
    // outside the row, with the same detail as a negative width.
    EXPECT_EQ(acquire({{{0, 0, 1, 3}, 0, 0, 1, 0, counted}}).failure().detail, "-10000");
}

TEST(AcquireModule, ResultsBecomeAlertsAndAFailedStartIsNotFinished) {
    // Pairs of module result and message number. A result of 1 gives 0, a failure that stays
    // silent.
    for (const auto& [result, error] :
         {std::pair{-108, 11}, {-30000, 54}, {-30001, 55}, {-30002, 56}, {-30201, 57}, {-5000, 51}, {1, 0}}) {
        Module<AcquireRecord> module{
            [code = result](int selector, auto&) { return selector == velloro_acquire_start ? code : 0; }};
        EXPECT_EQ(error_of(run_acquire_plugin(module.entry, module.state, {})), error);
        // The call that failed is the last: no continue and no finish after it.
        EXPECT_THAT(module.selectors, ElementsAre(velloro_acquire_prepare, velloro_acquire_start));
    }
}

TEST(AcquireModule, CallbacksAndTheCurrentFolder) {
    const ScratchFolder folder;
    const Path folder_before = std::filesystem::current_path();
    RecordedProgress progress;
    std::array<uint32_t, 3> shown{};
    // The lambda answers every selector alike and returns 1, so the run ends with its first call
    // and each callback is tried once.
    Module<AcquireRecord> module{[&](int, AcquireRecord& record) {
        EXPECT_EQ(std::filesystem::current_path(), folder.path());
        record.progressProc(50, 100);
        // The one variable carries the question in and the answer out. The comma makes sure it is
        // read after the callback has changed it.
        const auto ask = [&](int selector, intptr_t value) { return record.hostProc(selector, &value), value; };
        EXPECT_THAT((std::vector{ask(0, 9), ask(0, 10), ask(2, 0), ask(7, 0)}), ElementsAre(1, 0, 2, -4));

        // Two pixels at row 5, columns 5 and 6, with planes 2 bytes apart, so the first is 1, 3,
        // 5.
        const PSPixelMap map{0, {5, 5, 6, 7}, velloro_mode_rgb, 6, 1, 2, counted.data()};
        // The surface is 2 pixels wide, but the array behind it has a third element that shows any
        // writing past the edge.
        VelloroSurface surface{2, 1, 2, shown.data()};
        // Drawing starts at column 1. The first pixel lands there, and the second would be in
        // column 2, outside the surface, so it is cut off.
        const VelloroDisplayRequest request{&map, map.bounds, 0, 1, &surface};
        EXPECT_EQ(ask(velloro_host_display_pixels, reinterpret_cast<intptr_t>(&request)), 0);
        return 1;
    }};
    EXPECT_FALSE(
        run_acquire_plugin(module.entry, module.state, {.plugin_folder = folder.path(), .progress = &progress}));
    EXPECT_THAT(shown, ElementsAre(0, 0xFF010305, 0));
    // 50 of 100 is passed on as half of 65536.
    EXPECT_THAT(progress.values, ElementsAre(32768));
    EXPECT_FALSE(progress.showing);
    // The plug-in folder is current only during the run, also when the run fails.
    EXPECT_EQ(std::filesystem::current_path(), folder_before);
}

class FilterModule : public testing::Test {
protected:
    // `cycle` gets 0 at start, and then the number of each continue. Requests last one cycle.
    Result<void> run(const std::function<int(int cycle, FilterRecord&)>& cycle) {
        // Lives as long as this run and counts start and continue together, so a second run in the
        // same test begins at 0 again.
        int count = 0;
        module.behave = [&](int selector, FilterRecord& record) {
            if (selector != velloro_filter_start && selector != velloro_filter_continue) return 0;
            // Clears the last request, so a cycle that asks for nothing leaves all three empty,
            // and that ends the filter.
            record.inRect = record.outRect = record.maskRect = {};
            return cycle(count++, record);
        };
        return run_filter_plugin(*doc, module.entry, module.state, {.progress = &progress, .foreground = 0x102030});
    }

    static void request_out(FilterRecord& record, VelloroRect rect, int low_plane, int high_plane) {
        record.outRect = rect;
        record.outLoPlane = low_plane;
        record.outHiPlane = high_plane;
    }
    static uint8_t first(const void* data) { return *static_cast<const uint8_t*>(data); }

    const PixelImage before{300, 20, 0xFF112233};
    // Made from `before`, which has to be declared first.
    ImageDocPtr doc = make_doc(before);
    Module<FilterRecord> module;
    RecordedProgress progress;
};

TEST_F(FilterModule, ReadsEarlierPixelsPlaneByPlaneAlsoBeyondTheMarquee) {
    doc->rect_selection_on = true;
    doc->selection_rect = {2, 3, 10, 12};
    std::vector<int> samples;
    ASSERT_TRUE(run([&](int cycle, FilterRecord& record) {
        EXPECT_EQ(rect_of(record.filterRect), doc->selection_rect);
        EXPECT_FALSE(record.haveMask);
        EXPECT_EQ(record.foreground.green, 0x2020);
        // Data asked for in one cycle is there in the next, so the first cycle has nothing to read
        // yet.
        if (cycle > 0) samples.push_back(first(record.inData));
        // The columns 290 to 299 lie far outside the marquee, which ends at column 12. The fifth
        // cycle asks for nothing and so ends the run.
        if (cycle < 4) record.inRect = {0, 290, 1, 300};
        record.inLoPlane = record.inHiPlane = cycle;
        return 0;
    }));
    // Plane 3 is the top byte of the pixel.
    EXPECT_THAT(samples, ElementsAre(0x11, 0x22, 0x33, 0xFF));
    // One start (3) and four continues (4) for four requests, then the finish (5).
    EXPECT_THAT(module.selectors, ElementsAre(1, 2, 3, 4, 4, 4, 4, 5));
}

TEST_F(FilterModule, WritesWhatItWasGivenAndOnlyInsideTheMask) {
    select_by_mask(*doc, {4, 4, 8, 8}, {4, 4, 8, 6});
    const PixelImage selected = pixels_of(*doc);
    ASSERT_TRUE(run([&](int cycle, FilterRecord& record) {
        if (cycle == 0) {
            EXPECT_TRUE(record.haveMask && record.autoMask);
            // Asks for the whole picture, far more than is selected, and for the green plane only.
            request_out(record, {0, 0, 20, 300}, 1, 1);
            record.maskRect = record.filterRect;
        } else {
            // The mask comes as it is in the picture, 0 for the selected columns 4 and 5 and 255
            // for the two beside them.
            EXPECT_THAT(std::span(static_cast<uint8_t*>(record.maskData), 4), ElementsAre(0, 0, 255, 255));
            std::memset(record.outData, 0x99, record.outRowBytes * 20);
            // The host must write back with the planes it noted when the request was made, not
            // with those it finds in the record now.
            record.outLoPlane = 0;  // part of a next request, which must not count yet
        }
        return 0;
    }));
    PixelImage expected = selected;
    // Only green changes, from 0x22 to 0x99, and only in the two selected columns of rows 4 to 7.
    for (int y = 4; y < 8; ++y) expected.at(4, y) = expected.at(5, y) = 0x00119933;
    EXPECT_TRUE(pixels_of(*doc) == expected);
    EXPECT_TRUE(doc->changed);
    // Undoing brings back the picture with its selection, and not the state before the selection
    // was made.
    exchange_undo();
    EXPECT_TRUE(pixels_of(*doc) == selected);
}

TEST_F(FilterModule, WorksOnAFloaterInItsOwnCoordinates) {
    doc->rect_selection_on = doc->floater_active = true;
    doc->selection_rect = Rect::at(100, 5, 4, 2);
    doc->floater = make_doc(4, 2, 0x445566);
    ASSERT_TRUE(run([&](int cycle, FilterRecord& record) {
        // The picture size is that of the floater, while its place and the whole size refer to the
        // document.
        EXPECT_TRUE(record.isFloating && record.imageSize.h == 4 && record.floatCoord.h == 100 &&
                    record.wholeSize.h == 300);
        // The arguments also set `inRect`, so reading and writing cover the same rectangle.
        if (cycle == 0) request_out(record, record.inRect = record.filterRect, 0, 0);
        // Eight bytes are one plane of 4 by 2 pixels; red goes from 0x44 to 0x45.
        if (cycle == 1) std::memset(record.outData, first(record.inData) + 1, 8);
        return 0;
    }));
    // The document below the floater must not be touched.
    EXPECT_TRUE(pixels_of(*doc->floater) == PixelImage(4, 2, 0x455566));
    EXPECT_TRUE(pixels_of(*doc) == before);
}

TEST_F(FilterModule, EveryFailurePutsThePictureBack) {
    // Pairs of how the third cycle ends and the message that follows: an error code, a stop by the
    // user (silent), a rectangle that starts left of the picture, a plane above 3, and two planes
    // at once.
    const std::pair<std::function<int(FilterRecord&)>, int> endings[] = {
        {[](auto&) { return velloro_filter_bad_parameters; }, 54},
        {[&](auto& record) { return progress.stop = true, record.abortProc() ? -1 : 0; }, 0},
        {[](auto& record) {
             return request_out(record, {0, -1, 5, 5}, 0, 2), 0;
         },
         51},
        {[](auto& record) {
             return request_out(record, {0, 0, 5, 5}, 4, 4), 0;
         },
         51},
        {[](auto& record) {
             return request_out(record, {0, 0, 5, 5}, 1, 2), 0;
         },
         58},
    };
    for (const auto& ending : endings) {
        const Result<void> result = run([&](int cycle, FilterRecord& record) {
            // By the third cycle the filter has blackened rows 0 and 1, so there is something to
            // put back.
            if (cycle > 0) std::memset(record.outData, 0, record.outRowBytes);
            request_out(record, {int16_t(cycle), 0, int16_t(cycle + 1), 300}, 0, 2);
            // The ending runs after the ordinary request and can replace it with one that is
            // refused.
            return cycle == 2 ? ending.first(record) : 0;
        });
        ASSERT_FALSE(result);
        EXPECT_EQ(result.failure().message.item, ending.second);
        // The next ending uses the same document, so a change that stays behind would show there
        // as well.
        EXPECT_TRUE(pixels_of(*doc) == before && !doc->changed && !undo_state().armed);
        EXPECT_EQ(module.selectors.back(), velloro_filter_finish);
    }
}

TEST_F(FilterModule, KeepsItsParametersAndStaysWithinMaxSpace) {
    module.behave = [&](int selector, FilterRecord& record) {
        if (selector == velloro_filter_parameters) record.parameters = this;
        // Claims all but 100 bytes of the space. The request below needs 101 bytes, one plane of
        // 101 pixels, and is refused for that single byte.
        if (selector == velloro_filter_prepare) record.bufferSpace = record.maxSpace - 100;
        if (selector == velloro_filter_start) request_out(record, {0, 0, 1, 101}, 0, 0);
        return 0;
    };
    EXPECT_EQ(run_filter_plugin(*doc, module.entry, module.state, {}).failure().detail, "-10000");
    // The module gets its parameters back at a later run, so they are kept even though this one
    // failed.
    EXPECT_EQ(module.state.parameters, this);
}

}  // namespace
}  // namespace velloro
