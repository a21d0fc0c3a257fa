/*
 * Walks a TIFF's chain of directories to the first one that is not marked as a reduced copy or a
 * mask, and answers questions about its tags. Reading a directory records where each tag's values
 * lie; the values themselves are fetched from the file when asked for. The file must therefore
 * outlive the directory, which holds a pointer to it.
 */
#include "engine/files/tiff/directory.h"

#include <set>

#include "resources/files/readers.h"

namespace velloro {
namespace {

constexpr int tiff_version = 42;
constexpr int big_tiff_version = 43;
constexpr int entry_size = 12;
constexpr int value_field_size = 4;
constexpr size_t most_directories = 1000;
constexpr uint32_t reduced_or_mask_bits = 1 | 4;  // of the new subfile type

constexpr int byte_type = 1;
constexpr int short_type = 3;
constexpr int rational_type = 5;

}  // namespace

Result<TiffDirectory> TiffDirectory::find_main_image(DataFork& file) {
    FileStream stream(file);
    const std::string order_mark(as_text(stream.read(2)));
    const ByteOrder order = order_mark == "II" ? ByteOrder::little : ByteOrder::big;
    const int version = stream.read_record(2, order).u16();
    uint32_t offset = stream.read_record(4, order).u32();
    if (!stream.ok() || (order_mark != "II" && order_mark != "MM") || version != tiff_version) {
        return refusal(Message::bad_tiff, version == big_tiff_version ? Reason::big_tiff : Reason::no_header);
    }

    TiffDirectory earlier(file, order);
    std::set<uint32_t> seen;
    // Stops at offset 0, at an offset met before, which would loop for good, or after 1000
    // directories.
    while (offset != 0 && seen.insert(offset).second && seen.size() <= most_directories) {
        stream.seek(offset);
        TiffDirectory directory(file, order);
        directory.read_entries(stream);
        if (!stream.ok()) return refusal(Message::damaged_tiff, Reason::cut_short);
        directory.inherit_from(earlier);
        if (directory.is_main_image()) return directory;
        // The next directory's offset follows the last entry, which is where read_entries leaves
        // the stream.
        offset = stream.read_record(4, order).u32();
        earlier = std::move(directory);
    }
    return Message::tiff_without_image;
}

void TiffDirectory::read_entries(FileStream& stream) {
    for (int left = stream.read_record(2, order_).u16(); left > 0 && stream.ok(); --left) {
        ByteReader in = stream.read_record(entry_size, order_);
        const auto tag = static_cast<TiffTag>(in.u16());
        const int type = in.u16();
        // Types other than byte and short are taken as four bytes wide, and a fraction as two such
        // values.
        const int value_size = type == byte_type ? 1 : type == short_type ? 2 : 4;
        const uint32_t count = in.u32() * (type == rational_type ? 2 : 1);
        const bool in_entry = int64_t{count} * value_size <= value_field_size;
        // Values of up to four bytes sit in the entry's last field, just behind the stream's
        // position. Two shorts fill it exactly; three need six bytes, so the field holds their
        // offset instead.
        if (count > 0) entries_[tag] = {value_size, count, in_entry ? stream.tell() - value_field_size : in.u32()};
    }
}

// A directory may leave out what the one before it has said of the picture's size and place.
void TiffDirectory::inherit_from(const TiffDirectory& earlier) {
    const auto inherit = [&](TiffTag tag) {
        // emplace leaves an entry that the directory has itself.
        if (earlier.has(tag)) entries_.emplace(tag, earlier.entries_.at(tag));
    };
    for (const TiffTag tag : {TiffTag::image_width, TiffTag::image_length, TiffTag::strip_offsets}) inherit(tag);
    if (photometric() == Photometric::rgb) inherit(TiffTag::samples_per_pixel);
}

bool TiffDirectory::is_main_image() const {
    return value(TiffTag::subfile_type, 1) == 1 && (value(TiffTag::new_subfile_type, 0) & reduced_or_mask_bits) == 0;
}

uint32_t TiffDirectory::value(TiffTag tag, uint32_t fallback) const {
    if (!has(tag)) return fallback;
    const std::vector<uint32_t> first = values(tag, 0, 1);
    // The fallback is for an absent tag; one that is present but unreadable gives 0.
    return first.empty() ? 0 : first[0];
}

std::vector<uint32_t> TiffDirectory::values(TiffTag tag, uint32_t first, uint32_t count) const {
    // The sum is made in 64 bits so that it cannot wrap round and pass.
    if (!has(tag) || int64_t{first} + count > this->count(tag)) return {};
    const Entry& entry = entries_.at(tag);
    Bytes stored(size_t{count} * entry.value_size);
    if (file_->read_at(entry.offset + int64_t{first} * entry.value_size, stored) < stored.size()) return {};

    std::vector<uint32_t> values(count);
    ByteReader in(stored, order_);
    for (uint32_t& value : values)
        value = entry.value_size == 1 ? in.u8() : entry.value_size == 2 ? in.u16() : in.u32();
    return values;
}

}  // namespace velloro
