/*
 * Runs the menu plug-in host against functions that play the plug-in. A test body runs inside the
 * plug-in call and talks back to the host by messages to the frame window, and the test then
 * compares the document, the progress and the scratch folder with what the body did. The catalogue
 * tests feed made-up exports through a symbol finder, and the folder tests store a path in a
 * preference record and read it back.
 */
#include "engine/files/plugins/menu_plugin.h"

#include <cstring>
#include <gmock/gmock.h>
#include <map>

#include "engine/files/plugins/catalogue.h"
#include "engine/files/plugins/plugin_folder.h"
#include "plugin_support.h"

namespace velloro {
namespace {

using testing::ElementsAre;
using namespace std::string_literals;

intptr_t send(int message, intptr_t low = 0, intptr_t high = 0) {
    return plugin_frame_window().send_message(message, low, high);
}
intptr_t address(const void* pointer) { return reinterpret_cast<intptr_t>(pointer); }
// The reply is the address of the row itself, so a reply of 0 becomes a null pointer, which the
// tests take as no row.
uint8_t* next_row(int slot) { return reinterpret_cast<uint8_t*>(send(velloro_next_row, slot)); }

class MenuPlugin : public testing::Test {
protected:
    // The lambda captures nothing, so it can serve as a plain function, and it finds the body
    // through a static variable. A run started inside another would replace the body of the outer
    // one.
    Result<void> run(const std::function<bool()>& body) {
        static std::function<bool()> current_body;
        current_body = body;
        const auto function = [](const VelloroWindow*, uint16_t, uint32_t slots, uint32_t foreground,
                                 uint32_t) -> uint16_t {
            // Slot 1, the picture to read, is in the low half, and slot 2, the result to write, in
            // the high half.
            EXPECT_EQ(slots, 0x00020001u);
            // The host was given 0x102030. The plug-in gets it with red in the lowest byte.
            EXPECT_EQ(foreground, 0x00302010u);
            return current_body();
        };
        return run_query_menu_plugin(*doc, function, host);
    }

    ScratchFolder folder;
    ImageDocPtr doc = make_doc(300, 300, 0xFF112233);
    RecordedProgress progress;
    // Reads the path of `folder`, which must therefore stay declared above it.
    PluginHost host{.program_folder = folder.path(), .progress = &progress, .foreground = 0x102030};
};

TEST_F(MenuPlugin, RowsKeepTheirMaskAndOnesLeftOpenAreWritten) {
    // Rectangles are top, left, bottom, right: the bounds cover rows 4 and 5 of columns 4 and 5,
    // but only column 4 has mask bytes of 0.
    select_by_mask(*doc, {4, 4, 6, 6}, {4, 4, 6, 5});
    PixelImage expected = pixels_of(*doc);
    ASSERT_TRUE(run([] {
        EXPECT_EQ(next_row(2), nullptr);
        // A second value of 2 is answered with 0, and a second value of 0 with the number of the
        // slot.
        EXPECT_EQ(send(velloro_open_rows, 2, 2), 0);
        EXPECT_EQ(send(velloro_open_rows, 2, 0), 2);
        // Six bytes are the two pixels of a row of the selection. The slot is left open on
        // purpose: the rows must reach the picture without a closing message.
        for (const int value : {1, 2}) std::memset(next_row(2), value, 6);
        EXPECT_EQ(send(velloro_open_rows, 1, 0), 1);
        // Slot 1 still gives the earlier colours, red first, although both rows of slot 2 have
        // been filled.
        EXPECT_THAT(std::span(next_row(1), 3), ElementsAre(0x11, 0x22, 0x33));
        // The selection has two rows. The line above took the first, so one more is left and then
        // null follows.
        EXPECT_TRUE(next_row(1) && !next_row(1));
        return true;
    }));
    // Only column 4 changes, and the top byte, which holds the mask, stays 0. Column 5 keeps its
    // colour.
    expected.at(4, 4) = 0x00010101;
    expected.at(4, 5) = 0x00020202;
    EXPECT_TRUE(pixels_of(*doc) == expected);
}

TEST_F(MenuPlugin, GivingUpPutsThePictureBack) {
    EXPECT_FALSE(run([&] {
        send(velloro_begin_plain_progress, address("Title"), 0);
        progress.stop = true;
        // A wish to stop is not reported until the plug-in has allowed cancelling; the same
        // message then answers 1.
        EXPECT_EQ(send(velloro_step_progress, 0, 1), 0);
        send(velloro_allow_cancel);
        EXPECT_EQ(send(velloro_step_progress, 0, 2), 1);
        send(velloro_open_rows, 2, 0);
        // Without a selection a row is the full width, 300 pixels of 3 bytes.
        std::memset(next_row(2), 0, 900);
        send(velloro_free_slot, 2);
        return false;
    }));
    EXPECT_TRUE(pixels_of(*doc) == PixelImage(300, 300, 0xFF112233));
    // The body sends no message that ends the progress, so the host has to close it.
    EXPECT_FALSE(progress.showing || doc->changed);
}

TEST_F(MenuPlugin, DescribesAndCreatesSlots) {
    ASSERT_TRUE(run([&] {
        SlotDescriptor d{};
        EXPECT_EQ(send(velloro_describe_slot, 2, address(&d)), address(&d));
        // 72 rows of 900 bytes make a strip of 64800 bytes; a 73rd would pass 65536. The 300 rows
        // are four such strips and one of 12.
        EXPECT_THAT(
            (std::vector<int>{d.rowBytes, d.rowsPerStrip, d.stripBytes, d.strips, d.rowsInLastStrip, d.writeBack}),
            ElementsAre(900, 72, 64800, 5, 12, 1));
        EXPECT_EQ(send(velloro_describe_slot, 3, address(&d)), 0);

        const auto create = [](SlotCreateRequest request) { return send(velloro_create_slot, address(&request)); };
        // A braced list is evaluated from left to right, so the slots are made in this order. A
        // depth of 8 and a width of 0 give -10, two slots get the numbers 3 and 4, and then there
        // is no room for another.
        EXPECT_THAT((std::vector{create({0, 0, 8, 5, 5}), create({0, 0, 24, 0, 5}), create({0, 0, 24, 30000, 2}),
                                 create({0, 0, 24, 5, 5}), create({0, 0, 24, 5, 5})}),
                    ElementsAre(-10, -10, 3, 4, -1));
        send(velloro_describe_slot, 3, address(&d));
        // A row of 30000 pixels takes 90000 bytes, so each strip holds a single row. Slot 2 had a
        // `writeBack` of 1, a created slot has 0.
        EXPECT_THAT((std::vector<int>{d.rowsPerStrip, d.strips, d.writeBack}), ElementsAre(1, 2, 0));
        EXPECT_TRUE(std::filesystem::exists(d.path));
        return true;
    }));
    // The files of the slots must be gone once the run is over.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(MenuPlugin, PathsThatDoNotFitAreRefused) {
    std::array<char, VELLORO_PATH_SIZE> path{};
    const auto ask_path = [&] { return send(velloro_get_settings_path, address(path.data())) == 1; };
    EXPECT_TRUE(run(ask_path));
    EXPECT_EQ(path.data(), folder / "KORDANE.INI");
    // This one name is already as long as the whole buffer, so no path below it can fit.
    host.program_folder /= std::string(VELLORO_PATH_SIZE, 'x');
    EXPECT_FALSE(run(ask_path));
}

// The exports of a plug-in.
class Exports {
public:
    // Adds the three symbols of one plug-in. The `s` suffix keeps the zero bytes at which a plain
    // literal would be cut off. Two kinds with the same index share their PiMI and ENTRYPOINT
    // symbols, and the later call decides what these hold.
    Exports& entry(const std::string& kind, int index, const std::string& text, const std::string& category = "",
                   const std::string& rest = "\4\0\0\0\0\0\0\0\1\0m\0\0QVPS"s) {
        const std::string number = std::to_string(index);
        bytes_[kind + "_" + number] = "\3\0"s + text + '\0';
        bytes_["PiMI_" + number] = "\3\0"s + category + '\0' + rest;
        // The lookup alone creates an empty string, which is enough for the symbol to be found.
        bytes_["ENTRYPOINT" + number];
        return *this;
    }

    void add_to(PluginCatalogue& catalogue, const Path& file) {
        const SymbolFinder find = [&](const std::string& name) -> void* {
            // The block is made when its name is asked for. Elements of a map stay in place, so
            // addresses given out earlier remain valid while more names are looked up.
            return bytes_.contains(name) ? &(blocks_[name] = {bytes_[name].size(), bytes_[name].data()}) : nullptr;
        };
        catalogue.add_file(file, find, {});
    }

private:
    std::map<std::string, std::string> bytes_;
    std::map<std::string, VelloroBlock> blocks_;
};

std::vector<std::string> texts_of(const PluginMenu& menu) {
    std::vector<std::string> texts;
    for (const PluginEntry& entry : menu.entries) texts.push_back(entry.text);
    return texts;
}

// The texts come out sorted without regard to case, with the slash in "b/w" turned into a colon,
// while the title "A/B" keeps its slash.
TEST(PluginCatalogue, SortsFiltersIntoNineteenCategoriesAndPassesOverTheMalformed) {
    Exports exports;
    exports.entry("_8BFM", 1, "b/w", "A/B").entry("_8BFM", 2, "C; or D", "A/B").entry("_8BFM", 3, "a", "A/B");
    // These two differ from an accepted entry in the leading 3 and in the closing letters.
    exports.entry("_8BFM", 4, "old", "", "\3\0\0\0\0\0\0\0\0\0\0\0QVPS"s)
        .entry("_8BFM", 5, "foreign", "", "\4\0\0\0\0\0\0\0\0\0\0\0XXXX"s);
    exports.entry("_8BFM", 6, "cut short", "", "\4\0\0\0\0\0\0\0\xFF\xFF"s);
    // With "A/B" these make 20 categories, one more than the 19 that have a place, so one entry
    // falls to `filters[0]`. The ampersand is dropped from the titles, which keep the order in
    // which they were met.
    for (int index = 7; index < 7 + 19; ++index) exports.entry("_8BFM", index, "last", "&" + std::to_string(index));
    PluginCatalogue catalogue;
    exports.add_to(catalogue, "filters.8bf");

    ASSERT_EQ(catalogue.filters.size(), 20u);
    EXPECT_THAT(texts_of(catalogue.filters[0]), ElementsAre("last"));
    EXPECT_EQ(catalogue.filters[1].title, "A/B");
    EXPECT_THAT(texts_of(catalogue.filters[1]), ElementsAre("a", "b:w", "C; or D"));
    EXPECT_EQ(catalogue.filters[2].title, "7");
}

TEST(PluginCatalogue, FileOfAllKindsStopsAtTheFirstThatIsMissing) {
    PluginCatalogue catalogue;
    // The filter is exported too, but the search ends at a missing kind before it gets there.
    Exports().entry("_8BAM", 1, "scan").entry("_8BFM", 1, "filter").add_to(catalogue, "both.8BP");
    EXPECT_THAT(texts_of(catalogue.acquire), ElementsAre("scan"));
    EXPECT_TRUE(catalogue.filters[0].entries.empty());
}

TEST(PluginCatalogue, MenuBlockIsReadNoFurtherThanItsSize) {
    static const struct {
        // The head promises 500 items, but the size of the block has room for three. Of these, one
        // starts with 0 and one has the ordinal 0, so a single entry remains.
        VelloroMenuHead head{.count = 500};
        VelloroMenuItem items[3]{{1, "One", 7}, {0, "Absent", 8}, {1, "No ordinal", 0}};
    } menu;
    static const VelloroBlock block{sizeof menu, &menu};
    const std::vector<QueryMenuEntry> entries = query_menu_plugins([](const VelloroWindow*) { return &block; }, {});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "One");
    EXPECT_EQ(entries[0].ordinal, 7);
}

TEST(PluginFolder, IsRememberedWhateverItsLength) {
    ResourceMap preferences;
    const Path deep = "/home/someone/" + std::string(186, 'p');
    // A record has at least 128 bytes, closing zero included: 127 characters just fit, 128 need
    // 129 bytes and the deep path of 200 needs 201. The short path comes last to show that the
    // record shrinks again and keeps nothing of the long one.
    for (const Path& folder : {Path("/opt/plug-ins"), Path(), Path(std::string(127, 'x')), Path(std::string(128, 'x')),
                               deep, Path("/opt")}) {
        SCOPED_TRACE(folder.native().size());
        store_plugin_folder(preferences, folder);
        EXPECT_EQ(stored_plugin_folder(preferences), folder);
        EXPECT_EQ(preferences.find(os_type("PGIN"), 0)->data.size(), std::max<size_t>(128, folder.native().size() + 1));
    }
}

TEST(PluginFolder, RecordOfTheOldSizeStillReads) {
    // The bytes after the path stay zero, and the first of them ends the text.
    Bytes record(128);
    std::ranges::copy(std::string_view("/opt/plug-ins"), record.begin());
    ResourceMap preferences;
    preferences.put({.type = os_type("PGIN"), .id = 0, .data = record});
    EXPECT_EQ(stored_plugin_folder(preferences), Path("/opt/plug-ins"));
}

}  // namespace
}  // namespace velloro
