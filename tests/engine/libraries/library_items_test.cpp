/*
 * Copies, renames and deletes library items that are made of several resources, from a source map
 * in memory to a target file. The tests fill both first, act on the target, then look at the ids,
 * names and bytes left in it. Ids decide much of the outcome, because the target already holds
 * resources that the newcomers must avoid, replace or leave alone.
 */
#include "engine/libraries/library_items.h"

#include <gtest/gtest.h>

#include "engine/libraries/brush_library.h"
#include "engine/libraries/sample_stroke.h"
#include "engine/libraries/script_libraries.h"
#include "support/folders.h"

namespace velloro {
namespace {

class LibraryItems : public testing::Test {
protected:
    ScratchFolder folder;
    ResourceMap source;
    ResourceFile target{folder / "target", {}};

    void put(Resource resource) {
        ASSERT_EQ(target.update([&](ResourceMap& map) { map.put(resource); }), ResError::none);
    }
};

TEST_F(LibraryItems, ALookTravelsWithItsCompanionsUnderNewIds) {
    add_chain(source, look_chain, "A", {{1}, {2}, {3}});
    source.put({look_picture_type, 1, "A", {4}});
    source.put({sample_stroke_type, 1, "A", {5}});
    // This chunk has no head, yet it occupies id 7, so the copied look has to start at 8.
    put({look_chain.chunk, 7});

    ASSERT_TRUE(copy_library_item(LibraryKind::looks, source, target, "A"));
    ASSERT_TRUE(rename_library_item(LibraryKind::looks, target, "A", "B"));
    EXPECT_EQ(read_chain(target.map(), look_chain, 8), (Bytes{1, 2, 3}));
    EXPECT_EQ(target.map().find(sample_stroke_type, 8)->name, "B");
    EXPECT_TRUE(target.map().find_named(look_picture_type, "B"));

    ASSERT_TRUE(delete_library_item(LibraryKind::looks, target, "B"));
    ResourceMap only_the_stray;
    only_the_stray.put({look_chain.chunk, 7});
    EXPECT_EQ(target.map().encode(), only_the_stray.encode());
}

TEST_F(LibraryItems, ABrushReplacesItsNamesakeAndItsStoredDabs) {
    source.put({brush_icon_type, 3, "Oils"});
    for (int id = 1; id <= 40; ++id) source.put({variant_type, id, "Oils"});
    put({brush_icon_type, 500, "Oils"});
    put({variant_type, 2000, "Oils"});
    put({dab_set_type, 2000});

    ASSERT_TRUE(copy_library_item(LibraryKind::brushes, source, target, "Oils"));
    EXPECT_EQ(target.map().find_named(brush_icon_type, "Oils")->id, 500);
    // Forty variants are offered and 32 are kept, while the icon takes over id 500 from its
    // namesake.
    EXPECT_EQ(target.map().of_type(variant_type).size(), 32u);
    EXPECT_GE(target.map().sorted_by_id(variant_type).front()->id, first_user_variant_id);
    // The dab set shared id 2000 with the replaced variant and has to go with it.
    EXPECT_TRUE(target.map().of_type(dab_set_type).empty());
}

TEST_F(LibraryItems, WhatIsRefusedChangesNothing) {
    add_chain(source, session_chain, "A", {{1}, {2}});
    put({session_chain.head, 5, "A", {9}});
    put({session_chain.head, 32766, "B"});
    const auto before = target.map().encode();

    EXPECT_FALSE(copy_library_item(LibraryKind::sessions, source, target, "A"));  // its ids would pass 32767
    EXPECT_FALSE(rename_library_item(LibraryKind::sessions, target, "A", "B"));
    EXPECT_FALSE(rename_library_item(LibraryKind::sessions, target, "A", ""));
    // The old A must still be there with its own data, although a successful copy would have
    // replaced it.
    EXPECT_EQ(target.map().encode(), before);
}

}  // namespace
}  // namespace velloro
