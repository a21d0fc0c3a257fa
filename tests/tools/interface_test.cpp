/*
 * Compiles small interface sources from a scratch folder and checks both results, the header text
 * and the resources. The resources are written to a file and opened as the program's own, so the
 * first test covers encoding and reading as well.
 */
#include "sources/interface.h"

#include <gmock/gmock.h>

#include "base/interface_resources.h"
#include "support/folders.h"

namespace velloro {
namespace {

TEST(InterfaceSources, ADialogArrivesWithItsNames) {
    const ScratchFolder folder;
    folder.write("room/ask.toml", R"(
        [dialog.ask_size]
        id = 9
        size = [100, 50]
        items = [{ text = "Width:", at = [1, 2, 3, 4] }, { n = 3, name = "width", edit = "7", at = [10, 20, 30, 40] }])");
    CompiledInterface compiled = compile_interface(folder.path());
    EXPECT_THAT(compiled.headers["resources/room/ask.h"],
                testing::HasSubstr("AskSize { inline constexpr int width{3}"));

    ASSERT_TRUE(open_app_resources(folder.write("test.RSR", *compiled.resources.encode())));
    const std::vector<ItemTemplate> items = get_dialog_template(DialogId{9}).items;
    // The item with n = 3 lands at index 2, and the one without a number follows it at index 3.
    // Unclaimed numbers still take a place, as index 0 shows.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, ItemKind::unused);
    // `at` gives left, top, width and height, while Rect takes top, left, bottom and right: 20,
    // 10, 20 + 40, 10 + 30.
    EXPECT_EQ(items[2].rect, (Rect{20, 10, 60, 40}));
    EXPECT_EQ(items[3].text, "Width:");
    EXPECT_FALSE(items[3].enabled);
}

TEST(InterfaceSources, ANumberUsedTwiceIsRefused) {
    const ScratchFolder folder;
    folder.write("a.toml", "[strings.Message]\nid = 1\none = [5, 'One']");
    folder.write("b.toml", "[strings.Message]\nother = [5, 'Other']");
    // Two files may add to one table, but not with the same number. The error names the later file
    // and the line of the second entry.
    EXPECT_THAT([&] { compile_interface(folder.path()); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("b.toml:2: Message 5 is also defined")));
}

}  // namespace
}  // namespace velloro
