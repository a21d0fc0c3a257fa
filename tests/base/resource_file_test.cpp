/*
 * Checks the resource file from its bytes up to its behaviour on disk. A fork written out by hand
 * is the reference for decoding, encoding and truncation, and it is also the file on which failing
 * writes are tried. Updates work on a map and must reach memory and disk together or not at all.
 * The byte swap tests cover the step between the stored big-endian fields and the order used in
 * memory; text and file types follow at the end.
 */
#include "base/resource_file.h"

#include <csignal>
#include <gtest/gtest.h>
#include <numeric>
#include <set>
#include <sys/resource.h>

#include "base/byte_swap.h"
#include "base/file_types.h"
#include "base/text.h"
#include "support/folders.h"

namespace velloro {
namespace {

constexpr OSType text_type = os_type("TEXT");

// One 'PTRP' with id 5 and the name "ab", written out by hand.
Bytes small_file() {
    // The data starts at 256 and the map at 264, with lengths 8 and 53. The map is 16 + 12 + 10 +
    // 12 + 3 bytes: header copy, fixed part, type list, reference and name.
    const Bytes header{0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 8, 0, 0, 0, 53};
    ByteWriter file;
    file.bytes(header);
    file.pad_to(256);
    // The length 4 comes before the data. The last two bytes are a field that is swapped on
    // reading.
    file.bytes(Bytes{0, 0, 0, 4, 3, 1, 0x12, 0x34});
    file.bytes(header);
    // The type list starts 28 bytes into the map, after 16 + 12, and the names at 50, after 10
    // more for the type list and 12 for the reference.
    file.bytes(Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 28, 0, 50});
    // Counts are stored less one, so the zeros mean one type and one resource. The reference list
    // starts 10 bytes after the start of the type list.
    file.bytes(Bytes{0, 0, 'P', 'T', 'R', 'P', 0, 0, 0, 10});
    file.bytes(Bytes{0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    file.pstring("ab");
    return file.take();
}

TEST(ResourceMap, ReadsAndWritesTheForkLayout) {
    const auto map = ResourceMap::decode(small_file());
    ASSERT_TRUE(map);
    const Resource* resource = map->find_named(os_type("PTRP"), "ab");
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->id, 5);
    // 0x12 0x34 comes out reversed because decode swaps the fields of this type; encode has to
    // swap them back to reproduce the file byte for byte.
    EXPECT_EQ(resource->data, (Bytes{3, 1, 0x34, 0x12}));
    EXPECT_EQ(map->encode(), small_file());
}

TEST(ResourceMap, RefusesTruncatedFilesAndSurvivesDamage) {
    const Bytes whole = small_file();
    for (size_t i = 0; i < whole.size(); ++i) {
        EXPECT_FALSE(ResourceMap::decode(ByteSpan(whole).first(i))) << i;
        Bytes damaged = whole;
        damaged[i] = 0xFE;
        // The result is ignored on purpose: one changed byte may still leave a readable file, so
        // all that is asked is that decoding returns.
        ResourceMap::decode(damaged);
    }
}

TEST(ResourceMap, KeepsOrderAndDuplicateNames) {
    ResourceMap map;
    for (const int id : {9, -3, 7}) map.put({.type = text_type, .id = id, .name = "same"});
    // Putting an id that exists replaces the resource in its old place, so 9 stays first. It is
    // now called new, which makes -3 the first one named same.
    map.put({.type = text_type, .id = 9, .name = "new"});
    const auto copy = ResourceMap::decode(*map.encode());
    std::vector<int> ids;
    for (const Resource* resource : copy->of_type(text_type)) ids.push_back(resource->id);
    EXPECT_EQ(ids, (std::vector{9, -3, 7}));
    EXPECT_EQ(copy->find_named(text_type, "same")->id, -3);
}

TEST(ResourceMap, UniqueIdsVaryAndLeaveRoomForARun) {
    ResourceMap map;
    std::set<int> ids;
    // Nothing is put into the map between the calls, so different answers come from UniqueID
    // itself and not from ids being taken.
    for (int i = 0; i < 10; ++i) ids.insert(*map.UniqueID(text_type, 1024));
    EXPECT_GT(ids.size(), 1u);
    EXPECT_GE(*ids.begin(), 1024);

    map.put({.type = text_type, .id = 32764});
    // With 32764 taken, the only run of three from 32762 up to the highest id is 32765 to 32767. A
    // run of four does not fit, so there is no answer.
    EXPECT_EQ(map.UniqueID(text_type, 32762, 3), 32765);
    EXPECT_FALSE(map.UniqueID(text_type, 32762, 4));
}

TEST(ResourceFile, OpensOnceAndKeepsEverythingWhenAWriteFails) {
    const ScratchFolder folder;
    const Path path = folder.write("a.SET", small_file());
    const ResourceFileRef file = open_resource_file(path);
    // Another spelling of the same path must give the same object, otherwise two maps could
    // overwrite each other's changes.
    EXPECT_EQ(open_resource_file(folder / "./a.SET"), file);

    const auto replace_with = [&](size_t size) {
        // Removes the original resource before adding the new one, so a failed update that kept
        // half its work would be seen in the checks below.
        return file->update([&](ResourceMap& map) {
            map.remove(os_type("PTRP"), 5);
            map.put({.type = text_type, .data = Bytes(size)});
        });
    };
    EXPECT_EQ(replace_with(16 << 20), ResError::too_large);

    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(replace_with(1), ResError::read_only);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);

    // By default this signal ends the process when the size limit is passed. Ignored, it lets the
    // write fail with an error, as on a full disk: 2 MB against a limit of 1 MB.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit full_disk{1 << 20, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full_disk);
    EXPECT_EQ(replace_with(2 << 20), ResError::write_failed);

    EXPECT_TRUE(file->map().find(os_type("PTRP"), 5));
    EXPECT_EQ(read_file(path), small_file());
    // Only a.SET may be in the folder: a failed write must not leave a temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    EXPECT_EQ(replace_with(1), ResError::none);
    EXPECT_TRUE(ResourceMap::decode(*read_file(path))->find(text_type, 0));
}

TEST(ByteSwap, TurnsOnlyTheListedFields) {
    // Each byte starts out as its own offset, so the value found tells where it came from: 72 from
    // 73 is a two-byte field, 72 from 75 a four-byte one. Size matters too, as byte 144 of PLOC is
    // swapped in 180 bytes but not in 178.
    const struct {
        const char* type;
        size_t size, offset, comes_from;
    } cases[] = {
        {"PLOC", 180, 72, 73},   {"PLOC", 180, 80, 80},   {"PLOC", 180, 144, 145}, {"PLOC", 180, 164, 164},
        {"PLOC", 178, 144, 144}, {"PTRP", 200, 68, 68},   {"BSDP", 75, 52, 52},    {"BSDP", 76, 72, 75},
        {"QVVG", 240, 186, 186}, {"QVVG", 240, 226, 229}, {"QVVG", 240, 238, 238}, {"PICT", 4, 0, 0},
    };
    for (const auto& c : cases) {
        Bytes data(c.size);
        std::iota(data.begin(), data.end(), 0);
        MYAPPBYTESWAP(SwapDirection::after_read, os_type(c.type), data);
        EXPECT_EQ(data[c.offset], c.comes_from) << c.type << " at " << c.offset;
    }
}

TEST(ByteSwap, UndoesItselfWhateverTheSizeAndCounts) {
    for (const char* type : {"ENCV", "QVMX", "QVEP", "LITE", "PST2", "BIWR"}) {
        // The contents are arbitrary and the sizes include an empty record, so counts and fields
        // may reach beyond the end; the two directions must still cancel out.
        for (const size_t size : {0, 3, 59, 1500}) {
            Bytes data(size);
            std::iota(data.begin(), data.end(), 0x70);
            const Bytes stored = data;
            MYAPPBYTESWAP(SwapDirection::after_read, os_type(type), data);
            MYAPPBYTESWAP(SwapDirection::before_write, os_type(type), data);
            EXPECT_EQ(data, stored) << type << " of " << size;
        }
    }
}

TEST(Text, StoredBytesBecomeUnicodeAndAreCutWhole) {
    // In Mac Roman 8E is é and C9 is the ellipsis. Text that is already UTF-8 must pass through
    // unchanged, as the next line checks.
    EXPECT_EQ(to_unicode("Caf\x8E\xC9"), "Café…");
    EXPECT_EQ(to_unicode("Café…"), "Café…");
    // é takes bytes 4 and 5, so a cut at 4 bytes would split it; the whole letter goes.
    EXPECT_EQ(cut_text("Café", 4), "Caf");
}

TEST(FileTypes, ComeFromTheExtensionInAnyCase) {
    EXPECT_EQ(file_type_of("a b.Tiff"), FileType::tiff);
    EXPECT_EQ(file_type_of("a.pct"), FileType::pict);
    EXPECT_EQ(file_type_of("a."), 0u);
}

}  // namespace
}  // namespace velloro
