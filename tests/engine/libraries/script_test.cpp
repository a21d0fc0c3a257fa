/*
 * Takes the session script format apart from several sides: records decoded from bytes written by
 * hand, the writer's output against such bytes, damaged and truncated streams, chains of chunks in
 * a resource file, and the mapping of recorded points to another area. A record begins with a
 * kind, a second byte and a big-endian length that counts the header too. A stream is read in
 * strict turn, a header and then its payload.
 */
#include <gmock/gmock.h>

#include "engine/libraries/playback_mapping.h"
#include "engine/libraries/script_chain.h"
#include "engine/libraries/script_stream.h"
#include "pack/script_writer.h"

namespace velloro {
namespace {

using testing::ElementsAre;

std::optional<ScriptRecord> first_record(ScriptStream& stream) {
    const auto header = stream.read_header();
    return header ? stream.read_record(*header) : std::nullopt;
}

ScriptRecord decode(const Bytes& script) {
    ScriptStream stream(script);
    return first_record(stream).value();
}

TEST(Script, ReadsRecordsWrittenByHand) {
    // Colour overlay: -1.5 as a 96-bit real, and two words. The length is wrong, which a known kind does not mind.
    EXPECT_THAT(decode({18, 0, 0, 4, 0xBF, 0xFF, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0xFF, 0xFF}).numbers,
                ElementsAre(-1.5, 2, -1));
    // Each text has a length byte and is padded to an even size, hence the 0 after "ab".
    EXPECT_THAT(decode({8, 0, 0, 10, 2, 'a', 'b', 0, 1, 'c'}).texts, ElementsAre("ab", "c"));
    // Here the length does matter: 12 leaves room for four numbers after the header, 14 for five.
    EXPECT_THAT(decode({50, 0, 0, 12, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5}).numbers, ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(decode({50, 0, 0, 14, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5}).numbers, ElementsAre(1, 2, 3, 4, 5));

    ByteWriter run;
    run.bytes(Bytes{53, PointRun::long_y | PointRun::bearing, 0, 0, 0, 2});
    for (const int field : {to_fixed(10), to_fixed(20), 100, fixed_half, 7, 0}) run.u32(field);
    // The second point is stored as changes. 0xFF00 is -1 in 256ths, so x goes from 10 to 9;
    // long_y gives y four bytes, here 2.0; 3 is added to 100; 255 reads as fixed_one. The fifth
    // field has no bytes and stays 7, and the bearing is 0x4000.
    run.bytes(Bytes{0xFF, 0x00, 0, 2, 0, 0, 3, 255, 0x40, 0});
    EXPECT_THAT(decode(run.take()).numbers, ElementsAre(to_fixed(10), to_fixed(20), 100, fixed_half, 7, 0,  //
                                                        to_fixed(9), to_fixed(22), 103, fixed_one, 7, 0x4000));
}

TEST(Script, TheWriterWritesTheSameBytes) {
    EXPECT_EQ(write_script("colour_overlay -1.5 2 -1"),
              (Bytes{18, 0, 0, 20, 0xBF, 0xFF, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0xFF, 0xFF}));
    // The name after the slash sets the second byte, 0.5 is 0x8000 in 16.16, and the trailing
    // remark is dropped.
    EXPECT_EQ(write_script("slider/strength_b 0.5  // half"), (Bytes{5, 2, 0, 8, 0, 0, 0x80, 0}));
    EXPECT_EQ(decode(write_script("frisket 2 0,0 9,0 9,9 | 20,0 29,0 29,9")).outlines.size(), 2u);
}

TEST(Script, TellsDamageFromAnEarlyEnd) {
    const struct {
        const char* what;
        Bytes script;
        // True where a record contradicts itself, such as a text of 9 bytes in a record of 6;
        // false where the script merely runs out.
        bool damaged;
    } cases[] = {
        {"half a header", {7, 0}, false},
        {"half a colour", {7, 0, 0, 8, 1, 2}, false},
        {"a text cut short by the end", {47, 0, 0, 9, 4, 'a'}, false},
        {"length 0", {47, 0, 0, 0, 1, 'a'}, true},
        {"a text longer than its record", {47, 0, 0, 6, 9, 'a', 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"a text record of 300 bytes", {55, 0, 1, 44, 1, 'a'}, true},
        {"outlines shorter than their fixed part", {26, 0, 0, 8, 0, 0, 0, 0}, true},
        {"a run of no points", {53, 0, 0, 6, 0, 0}, true},
    };
    for (const auto& c : cases) {
        ScriptStream stream(c.script);
        EXPECT_FALSE(first_record(stream)) << c.what;
        EXPECT_EQ(stream.damaged(), c.damaged) << c.what;
        // After either kind of failure the stream yields no further header.
        EXPECT_FALSE(stream.read_header()) << c.what;
    }
}

TEST(Script, SkipsByEitherFormOfLength) {
    // A length of 0xFFFF means that the real one follows in four bytes. The first record is 10
    // long, an 8-byte header and 2 bytes to skip; the second has the short form, 5 with 1 to skip;
    // the third claims 7, less than its own header.
    const Bytes script{200, 0, 0xFF, 0xFF, 0, 0, 0, 10, 1, 2, 0, 0, 0, 5, 9, 99, 0, 0xFF, 0xFF, 0, 0, 0, 7};
    ScriptStream stream(script);
    EXPECT_TRUE(stream.skip_record_payload(*stream.read_header()));
    EXPECT_TRUE(stream.skip_record_payload(*stream.read_header()));
    EXPECT_FALSE(stream.skip_record_payload(*stream.read_header()));
    EXPECT_TRUE(stream.damaged());
}

TEST(Script, ChainsJoinTheirChunksUpToTheFirstGap) {
    const Bytes script = write_script("description \"Hills\"\ndate 1993 4 5 6 7 8 2\nnegative");
    ResourceMap file;
    EXPECT_EQ(add_chain(file, session_chain, "A", split_script(script, 3)), 0);
    EXPECT_EQ(read_chain(file, session_chain, 0), script);

    // With chunk 4 gone the chain ends at 3, so removing it must not reach over the gap to 5.
    file.remove(session_chain.chunk, 4);
    remove_chain(file, session_chain, 0);
    EXPECT_FALSE(file.find(session_chain.chunk, 3));
    EXPECT_TRUE(file.find(session_chain.chunk, 5));

    EXPECT_EQ(read_session_info(script).description, "Hills");
    EXPECT_EQ(read_session_info(script).date->minute, 7);
    // Twenty bytes end before the date record does.
    EXPECT_FALSE(read_session_info(ByteSpan(script).first(20)).date);
}

TEST(Script, MappingRoundsAndStaysOnThePicture) {
    const PlaybackMapping half({0, 10, 100, 110}, {0, 0, 50, 50});
    // Three is 1.5 after halving and rounds to 2, while 0 lies left of the source's edge at 10 and
    // is held at 0.
    EXPECT_EQ(half.rescale_short_point({.v = 3, .h = 0}), (Point{.v = 2, .h = 0}));
    EXPECT_EQ(half.rescale_stroke_point({to_fixed(13), 0}).x, to_fixed(3) / 2);
    // The right edge, 5, lies before the left one, 10, so there is no area to map from.
    EXPECT_FALSE(PlaybackMapping({0, 10, 100, 5}, {0, 0, 50, 50}).active());
}

}  // namespace
}  // namespace velloro
