/*
 * Checks how a folder of pictures is presented: which files are listed and with what size, and how
 * stored previews are fitted into a thumbnail. The files are made in a scratch folder for each
 * test. The last test covers cloning a document, with its pixels, its properties and its shortened
 * name.
 */
#include "engine/files/previews.h"

#include <gmock/gmock.h>

#include "engine/files/clone.h"
#include "reading.h"

namespace velloro {
namespace {

TEST(Previews, FolderListsItsPicturesByName) {
    const ScratchFolder folder;
    // Three empty files with picture names are listed although they hold no picture; the text file
    // is not.
    for (const char* name : {"b.bmp", "ab.TIF", "a.pcx", "notes.txt"}) folder.write(name, "");
    folder.write("c.bmp", contents_of(test_data("pictures/colour.bmp")));
    // A folder is left out even with a picture's name, while a link that leads nowhere stays in
    // the list with a size of zero.
    std::filesystem::create_directory(folder / "folder.tif");
    std::filesystem::create_symlink("nowhere", folder / "lost.tga");

    const std::vector<ImageFileEntry> entries = list_image_files(folder.path());
    std::vector<std::string> names;
    for (const ImageFileEntry& entry : entries) names.push_back(entry.file.filename());
    ASSERT_THAT(names, testing::ElementsAre("a.pcx", "ab.TIF", "b.bmp", "c.bmp", "lost.tga"));
    EXPECT_EQ(entries[3].size.width, read_pnm(test_data("pictures/colour.ppm")).width());
    EXPECT_EQ(entries[4].size, ImageSize{});
    // A single pixel is rounded up to 1.
    EXPECT_EQ((ImageFileEntry{.size = {1, 1}}).kilobytes(), 1);
    // 30000 * 30000 * 4 is 3.6 billion bytes, more than a signed 32-bit number can hold.
    EXPECT_EQ((ImageFileEntry{.size = {30000, 30000}}).kilobytes(), 3515625);
}

TEST(Previews, ThumbnailsAreFittedToTheSquare) {
    ResourceMap previews;
    previews.put({FileType::pict, 1, "wide.tif", encode_picture(PixelImage(200, 100, 0x123456).pixmap())});
    previews.put({FileType::pict, 2, "tall.tif", encode_picture(PixelImage(10, 40).pixmap())});
    // Twenty zero bytes are no picture, so this name must give an empty thumbnail.
    previews.put({FileType::pict, 3, "no frame.tif", Bytes(20)});
    const ScratchFolder folder;
    folder.write("previews.rsr", *previews.encode());

    const FolderThumbnails thumbnails(folder.path());
    // A file can be asked for by its full path or, as below, by its name alone.
    EXPECT_TRUE(same_colours(thumbnails.thumbnail(folder / "wide.tif", 120), PixelImage(120, 60, 0x123456)));
    // Small pictures are enlarged: 10 by 40 grows threefold until the height fills the square.
    EXPECT_EQ(thumbnails.thumbnail("tall.tif", 120).bounds(), Rect::of_size(30, 120));
    EXPECT_TRUE(thumbnails.thumbnail("no frame.tif", 120).empty());
    EXPECT_TRUE(thumbnails.thumbnail("other.tif", 120).empty());
}

TEST(Clone, HasNothingSelectedAndAShortName) {
    const ImageDocPtr source = make_doc(130, 3, 0x40123456);
    source->name = "Mer agitée près de N";
    source->resolution = 300;
    source->colour_type = 0;
    const ImageDocPtr clone = std::move(*make_clone(*source));
    // The mask byte 0x40 of the source becomes 0xFF, so nothing is selected in the clone.
    EXPECT_TRUE(pixels_of(*clone) == PixelImage(130, 3, 0xFF123456));
    // These 29 characters still fit. Accented letters count as one each, though they take two
    // bytes.
    EXPECT_EQ(clone->name, "Clone of Mer agitée près de N");
    EXPECT_EQ(clone->resolution, 300);
    EXPECT_EQ(clone->colour_type, 7);

    source->name += "ice";
    // Now there would be 32 characters; 28 are kept and the ellipsis makes 29 again.
    EXPECT_EQ((*make_clone(*source))->name, "Clone of Mer agitée près de …");
}

}  // namespace
}  // namespace velloro
