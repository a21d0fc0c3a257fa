/*
 * Stores, replaces and removes named frisket sets in a resource file, then opens that file afresh,
 * so that what is checked has been through the disk and not just memory.
 */
#include "engine/libraries/frisket_library.h"

#include <gtest/gtest.h>

#include "support/folders.h"
#include "support/outlines.h"

namespace velloro {
namespace {

TEST(FrisketLibrary, KeepsSetsInItsFileAndTheOldSetAfterAFailure) {
    const ScratchFolder folder;
    const Path path = folder / "TEST.FRS";
    ASSERT_EQ(CreateResFile(path), ResError::none);
    {
        const ResourceFileRef library = open_resource_file(path);
        for (const char* name : {"B", "Abc", "Gone", "Été", "Ab"}) {
            ASSERT_TRUE(store_frisket(*library, name, {box(0, 0, 1, 1)}));
        }
        ASSERT_TRUE(store_frisket(*library, "B", {box(0, 0, 4, 4, {box(1, 1, 2, 2)})}));
        EXPECT_FALSE(store_frisket(*library, "B", {polygon(std::vector<FixedPoint>(2'200'000))}));
        ASSERT_TRUE(remove_frisket(*library, "Gone"));
    }
    const ResourceFileRef library = open_resource_file(path);
    EXPECT_EQ(frisket_names(library->map()), (std::vector<std::string>{"Été", "Ab", "Abc", "B"}));
    // The 4 by 4 box less its 1 by 1 hole is 15, so the refused store left the second B in place.
    EXPECT_EQ(area_of(*load_frisket(library->map(), "B")), 15);
}

}  // namespace
}  // namespace velloro
