// The test driver's own promises.
#include "support/drive.h"

#include <gmock/gmock.h>

namespace velloro {
namespace {

using testing::HasSubstr;

TEST(DriveScript, ALineThatCannotBeCarriedOutEndsTheRunWithItsReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"# nothing\n\njuggle", "line 3: juggle: there is no such line"},
        {"click 1", "no dialog is open"},
        {"menu 18 1", "the item is disabled"},
        {"menu 999 1", "there is no such menu"},
        {"menu 20 1\nclick 99", "has no such item"},
        {"menu 20 1\nmenu 20 1", "a dialog is open"},
        {"choose x.tif", "no file dialog is open"},
    };
    for (const auto& [script, reason] : cases) {
        // Status 2 marks a script that could not be carried out, so the test calls run, which
        // hands back the status along with the output.
        const DriveRun run = Drive().run(script);
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_THAT(run.output, HasSubstr(reason));
    }
}

// The script has no line that answers error 44, yet the menu line after it works, so the driver
// must close the alert itself. The script then ends with the dialog still open.
TEST(DriveScript, PrintsAndDismissesAnErrorAndEndsWellInsideADialog) {
    const Drive drive;
    drive.folder().write("notes.xyz", "text");
    const std::string output = drive.play("open notes.xyz\nmenu 20 1\ntype 3 12 & more\nitem 3");
    EXPECT_THAT(output, testing::StartsWith("error 44: "));
    EXPECT_THAT(output, testing::EndsWith("item 3: 12 & more\n"));
}

}  // namespace
}  // namespace velloro
