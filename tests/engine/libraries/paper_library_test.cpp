/*
 * Opens paper libraries written to a scratch folder, chooses papers from them and reads the grain
 * back, then does the same with the shipped library. The open library, its inverted setting and
 * the current grain are shared state behind free functions, so a library has to be opened before a
 * paper is chosen, and each test opens its own if it needs one. Scaling is tested apart, on tiles
 * passed in directly.
 */
#include "engine/libraries/paper_library.h"

#include <gmock/gmock.h>

#include "base/cubic_weights.h"
#include "base/interface_resources.h"
#include "resources/materials/libraries.h"
#include "support/folders.h"

namespace velloro {
namespace {

using testing::ElementsAre;

// The second row differs from the first by one, so a value that is read tells its row as well as
// its column.
const GrainTile steps{4, 2, {20, 60, 100, 200, 21, 61, 101, 199}};

Path write_library(const ScratchFolder& folder, const std::vector<Resource>& papers) {
    ResourceMap map;
    for (const Resource& paper : papers) map.put(paper);
    return folder.write("TEST.PAP", map.encode().value());
}

Bytes grain_row(int row, int column, size_t count) {
    Bytes values(count);
    read_grain_row(row, column, values);
    return values;
}

TEST(PaperLibrary, LoadsWrapsInvertsAndKeepsTheGrainOnFailure) {
    const ScratchFolder folder;
    Bytes short_record = make_paper_record(steps);
    short_record.pop_back();
    ASSERT_TRUE(open_paper_library(write_library(folder, {{paper_type, 1, "Steps", make_paper_record(steps)},
                                                          {paper_type, 2, "Short", short_record},
                                                          {paper_type, 3, "Empty", make_paper_record({})}})));
    ASSERT_TRUE(choose_paper("Steps"));
    // Row -1 wraps to row 1 and column -2 to column 2, and the reading runs on past the right
    // edge.
    EXPECT_THAT(grain_row(-1, -2, 5), ElementsAre(101, 199, 21, 61, 101));
    // Value 998 from column 1 is column 999, and 999 mod 4 is 3.
    EXPECT_EQ(grain_row(0, 1, 999)[998], 200);

    paper_library().paper_inverted = true;
    ASSERT_TRUE(load_paper("Steps"));
    EXPECT_EQ(load_paper("Short").failure().message, Message::paper_damaged);
    EXPECT_EQ(load_paper("Empty").failure().message, Message::paper_damaged);
    EXPECT_EQ(load_paper("None").failure().message, Message::paper_not_found);
    // Still Steps, inverted within its own range and not within 0 to 255: each value is taken from
    // 20 + 200, so 60 becomes 160.
    EXPECT_THAT(grain_row(0, 0, 4), ElementsAre(200, 160, 120, 20));
}

TEST(PaperLibrary, ScalesSeamlesslyToSizesThatExist) {
    // Entry k weighs the four values around a place k / 256 of the way between the middle two, in
    // parts of 8192. At 192, three quarters along, the value ahead counts 6720 and the one behind
    // 2240.
    EXPECT_THAT(cubic_weight_table[1], ElementsAre(-10, 8175, 32, -5));
    EXPECT_THAT(cubic_weight_table[192], ElementsAre(-320, 2240, 6720, -447));
    // Half way between two values: nine sixteenths of each, less a sixteenth of each neighbour.
    EXPECT_THAT(resample_grain(steps, to_fixed(2))->row(0), ElementsAre(20, 26, 60, 76, 100, 164, 200, 114));
    // 50.5 rounds up.
    EXPECT_EQ(resample_grain({101, 101, Bytes(101 * 101)}, fixed_half)->width, 51);
    // A side does not shrink to nothing, however small the scale.
    EXPECT_EQ(resample_grain({1, 1, {9}}, least_paper_scale), (GrainTile{1, 1, {9}}));
    EXPECT_EQ(resample_grain({9000, 1, Bytes(9000)}, largest_paper_scale)->width, 32767);
}

TEST(PaperLibrary, ConvertsOldPapersWithoutSharingAnId) {
    const ScratchFolder folder;
    // Old papers have four bytes a pixel. The mean of 10, 20 and 32 is 20.67, which becomes 21;
    // the fourth byte does not count.
    const Bytes old_record = make_paper_record({2, 1, {10, 20, 32, 0, 255, 255, 255, 0}});
    ASSERT_TRUE(open_paper_library(
        write_library(folder, {{old_paper_type, 5, "Old", old_record}, {old_paper_type, 6, "Bad"}})));
    EXPECT_TRUE(paper_library().old_paper_library);
    // Steps takes id 5, which the old paper also has under its own type, so the converted one must
    // get another.
    ASSERT_EQ(paper_library().paper_library_ref->update([](ResourceMap& map) {
        map.put({paper_type, 5, "Steps", make_paper_record(steps)});
    }),
              ResError::none);

    // Bad has no data and is passed over without stopping the rest.
    EXPECT_EQ(*convert_old_papers(), 1);
    EXPECT_THAT(paper_names(), ElementsAre("Steps", "Old"));
    ASSERT_TRUE(choose_paper("Old"));
    EXPECT_THAT(grain_row(0, 0, 2), ElementsAre(21, 255));
}

TEST(ShippedPapers, AreEvenlySpreadAndSeamless) {
    ASSERT_TRUE(open_paper_library(installed_data_folder() / "seed/VELLORO.PAP"));
    ASSERT_GE(paper_names().size(), 8);
    for (const std::string& name : paper_names()) {
        ASSERT_TRUE(choose_paper(name));
        const Grain& grain = grain_buffer();
        const int side = grain.width();
        std::vector<int> counts(256), across(side), down(side);  // the steps into each column and row
        for (int i = 0; i < side * side; ++i) {
            const int x = i % side, y = i / side;
            ++counts[grain.at(y, x)];
            // At x = 0 this reads column -1, which wraps to the last one, so across[0] measures
            // the step over the seam.
            across[x] += std::abs(grain.at(y, x) - grain.at(y, x - 1));
            down[y] += std::abs(grain.at(y, x) - grain.at(y - 1, x));
        }
        EXPECT_THAT(counts, testing::Each(side * side / 256)) << name;
        // The seam may be at most a tenth rougher than the roughest step inside the tile.
        EXPECT_LT(across[0], 1.1 * *std::max_element(across.begin() + 1, across.end())) << name;
        EXPECT_LT(down[0], 1.1 * *std::max_element(down.begin() + 1, down.end())) << name;
    }
}

}  // namespace
}  // namespace velloro
