// What the program remembers from one run to the next, and how it starts when that is damaged.
#include <gmock/gmock.h>

#include "base/resource_file.h"
#include "support/drive.h"

namespace velloro {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

const std::string open_dialog = "menu 18 15\n";
const std::string quit = "menu 20 22\n";
constexpr OSType prefs_type = os_type("PTRP");

Path prefs_path(const Drive& drive) { return drive.home() / "VELLORO.SET"; }

// Dereferences the result of find without a check, so a run of the program must already have
// stored record 1 in this drive's file.
Bytes stored_prefs(const Drive& drive) {
    return open_resource_file(prefs_path(drive))->map().find(prefs_type, 1)->data;
}

// The ASSERT returns from this helper alone; after a failed update the calling test goes on.
void store(const Drive& drive, Resource record) {
    ASSERT_EQ(open_resource_file(prefs_path(drive))->update([&](ResourceMap& map) { map.put(record); }),
              ResError::none);
}

TEST(Preferences, ConfirmedChoicesAreStoredAndComeBackButCancelledOnesDoNot) {
    const Drive drive;
    const std::string half_the_memory = "click 3\nclick 4\nclick 1\n";
    // The first visit to the dialog ends with click 1 and is kept. The second changes settings
    // again but ends with click 2, so none of it may show in the record read below.
    drive.play(open_dialog + "click 4\nclick 29\nclick 15\nclick 24\nclick 12\nclick 11\n" + half_the_memory +
               "click 1\n" + open_dialog + "click 5\nclick 12\nclick 3\nclick 3\nclick 1\nclick 2\n");

    const Bytes record = stored_prefs(drive);
    // An ASSERT, because the lines below index as far as byte 68 and must not run on a shorter
    // record.
    ASSERT_EQ(record.size(), 292u);
    EXPECT_EQ(record[1], 0x10);  // flags: only the warning
    EXPECT_EQ(record[2], 11);    // the third size of the second shape
    EXPECT_EQ(record[68], 1);    // half the tile pool
    // A second run has to show item 15 as the record left it; click 12 then hides it without
    // turning it off.
    EXPECT_EQ(drive.play(open_dialog + "item 15\nclick 12\nitem 15\n"), "item 15: 3 [on]\nitem 15: 3 [on] [hidden]\n");
}

TEST(Preferences, ALongLibraryNameIsRefusedAndAMissingLibraryGivesWayToTheShippedOne) {
    const Drive drive;
    // The dialog is opened once: after the 64 characters are refused it is still there, so the
    // second type and click act on it and store GONE.BRS.
    EXPECT_THAT(drive.play(open_dialog + "type 6 " + std::string(64, 'x') + "\nclick 1\ntype 6 GONE.BRS\nclick 1\n"),
                HasSubstr("too long"));
    // This is a new run, so the library name it complains about can only have come from the stored
    // preferences.
    EXPECT_THAT(drive.play("brush Pens\n"), HasSubstr("GONE.BRS"));
}

TEST(Preferences, BadRecordsAndFieldsTakeTheirDefaults) {
    const Drive drive;
    const std::string show = open_dialog + "item 6\nitem 13\nclick 2\nmenu 20 1\nitem 3\nitem 4\nclick 2\nwindows\n";
    // Taken from a fresh drive. Each case below is compared with this text, so no default is
    // spelled out here.
    const std::string defaults = drive.play(show);

    // Has the length the program itself writes, 292 bytes, so this case differs from a good record
    // in its contents and not in its size.
    Bytes bad_fields(292, 'x');  // no terminators, and no such cursor
    bad_fields[0] = 3;
    bad_fields[1] = 1;
    // Relies on the run above having left a record in the file; only two bytes of that record are
    // then changed.
    Bytes to_rebuild = stored_prefs(drive);
    to_rebuild[1] = 4;
    to_rebuild[2] = 33;
    const Resource cases[] = {
        {.type = prefs_type, .id = 1, .data = {3, 1, 33}},
        {.type = prefs_type, .id = 1, .data = bad_fields},
        {.type = prefs_type, .id = 1, .data = to_rebuild},
        {.type = os_type("NEWP"), .data = Bytes(5, 1)},
        {.type = os_type("NEWP"), .data = Bytes(22, 9)},  // no such units
        {.type = os_type("PLOC"), .id = 1280, .data = Bytes(100, 1)},
        {.type = os_type("SVSF"), .data = Bytes(300, 'W')},
    };
    // One drive serves all the cases, so a stored record stays for the later ones unless the
    // program or a record of the same type and id replaces it.
    for (const Resource& record : cases) {
        store(drive, record);
        EXPECT_EQ(drive.play(show), defaults) << "case " << &record - cases;
    }
}

TEST(Preferences, PalettesComeBackWhereTheyWereLeft) {
    const Drive drive;
    const std::string left =
        drive.play("menu 4 2\nmenu 4 6\nwindow Colours\nmouse drag 100,-8 50,40 -300,92\nwindows\n" + quit);
    // Keeps the output from the Colours line on; cutting at the first line break later leaves just
    // that line, place included, to look for.
    const std::string colours = left.substr(left.find("window \"Colours\""));
    const std::string restored = drive.play("windows\n");
    EXPECT_THAT(restored, HasSubstr(colours.substr(0, colours.find('\n'))));
    EXPECT_THAT(restored, HasSubstr("\"Papers\""));
    EXPECT_THAT(restored, Not(HasSubstr("\"Brushes\"")));
    // A fresh drive must not print the same line, otherwise the match above could be the default
    // place and not a remembered one.
    EXPECT_THAT(Drive().play("windows\n"), Not(HasSubstr(colours.substr(0, colours.find('\n')))));
}

TEST(Preferences, APlacesRecordOfTheWrongSizeGivesWayToThatOfAnyScreen) {
    const Drive drive;
    const std::string left = drive.play("menu 4 6\nwindow Papers\nmouse drag 100,-8 50,40\nwindows\n" + quit);
    const std::string papers = left.substr(left.find("window \"Papers\""));
    const Bytes places = open_resource_file(prefs_path(drive))->map().find(os_type("PLOC"), 1280)->data;
    // The good places move to id 0 and the record with id 1280 is overwritten with 100 bytes, so
    // the Papers palette can return to its place only through id 0.
    store(drive, {.type = os_type("PLOC"), .id = 0, .data = places});
    store(drive, {.type = os_type("PLOC"), .id = 1280, .data = Bytes(100, 1)});

    EXPECT_THAT(drive.play("windows\n"), HasSubstr(papers.substr(0, papers.find('\n'))));
}

TEST(StartUp, ATruncatedPreferencesFileIsReportedAndLeftAsItIs) {
    const Drive drive;
    // This run makes the file; resize_file would throw if it did not exist.
    drive.play(quit);
    std::filesystem::resize_file(prefs_path(drive), 300);
    const std::optional<Bytes> damaged = read_file(prefs_path(drive));

    const std::string output = drive.play("windows\n");
    EXPECT_THAT(output, StartsWith("error 10: "));
    EXPECT_THAT(output, Not(HasSubstr("window \"")));
    EXPECT_EQ(read_file(prefs_path(drive)), damaged);
}

TEST(StartUp, AProgramFolderThatCannotBeMadeIsReported) {
    const Drive drive;
    // A plain file that already has the folder's name keeps the program from creating the folder.
    drive.folder().write(drive.home().filename(), "a file in the folder's place");
    EXPECT_THAT(drive.play("windows\n"), HasSubstr("cannot write to its folder"));
}

}  // namespace
}  // namespace velloro
