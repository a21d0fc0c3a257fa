/*
 * Makes the new document by handing the source's canvas to read_rows as if it were a file, one row
 * at a time from the top, and then copies the settings that go with the picture.
 */
#include "engine/files/clone.h"

#include "base/interface_resources.h"
#include "base/text.h"
#include "engine/files/reader.h"
#include "resources/files/open.h"

namespace velloro {
namespace {

constexpr size_t longest_name = 29;  // in characters

std::string clone_name(const std::string& source_name) {
    const std::string name = GetIndString(Message::clone_prefix) + to_unicode(source_name);
    std::vector<size_t> character_starts;
    for (size_t i = 0; i < name.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so a cut at a start never splits
        // one.
        if ((name[i] & 0xC0) != 0x80) character_starts.push_back(i);
    }
    if (character_starts.size() <= longest_name) return name;
    // A name of 35 characters keeps its first 28, and the ellipsis makes 29.
    return name.substr(0, character_starts[longest_name - 1]).append(ellipsis);
}

}  // namespace

Result<ImageDocPtr> make_clone(const ImageDoc& source, Progress& progress) {
    const auto copy_row = [&, y = 0](std::span<Pixel> row) mutable -> Result<void> {
        read_pixel_row(source.canvas, y++, 0, row);
        for (Pixel& pixel : row) pixel = unselected(pixel);
        return {};
    };
    ReadResult result =
        read_rows({source.height, source.width}, RowOrder::top_first, Message::cloning, progress, copy_row);
    if (!result) return result;

    ImageDoc& clone = **result;
    clone.name = clone_name(source.name);
    clone.file_row_flag = source.file_row_flag;
    clone.levels = source.levels;
    clone.resolution = source.resolution;
    clone.zoom = source.zoom;
    clone.format_code = source.format_code;
    clone.paper_colour = source.paper_colour;
    return result;
}

}  // namespace velloro
