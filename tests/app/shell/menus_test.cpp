// What the menus offer in each state of the program.
#include <gmock/gmock.h>

#include "support/drive.h"

namespace velloro {
namespace {

using testing::HasSubstr;

const std::string new_picture = "menu 20 1\nclick 1\n";

TEST(Menus, OfferACommandOnlyWhereItCanWork) {
    const struct {
        std::string script;
        bool offered;
    } cases[] = {
        {new_picture + "menu 3 13\nclick 2", false},                                    // paper from no selection
        {new_picture + "menu 18 10\nmenu 3 13\nclick 2", true},                         // from a rectangle
        {new_picture + "menu 18 10\nmenu 18 5\nmenu 18 6\nmenu 3 13", false},           // from a floater
        {new_picture + "menu 16 1\ntype 3 Bare\nclick 1\nmenu 16 4\nmenu 16 5", true},  // a brush without variants
        {new_picture + "menu 16 1\ntype 3 Bare\nclick 1\nmenu 16 3", false},
        {"menu 9 12\npick 6 Jug and Fruit\nafter 50 menu 2 1\nclick 1", true},  // the help while a script plays
        {"menu 9 12\npick 6 Jug and Fruit\nafter 50 menu 20 1\nclick 1", false},
        {"menu 11 5", false},  // items that hold no command
        {"menu 9 9", false},
        {"menu 9 11", false},
    };
    for (const auto& [script, offered] : cases) {
        const DriveRun run = Drive().run(script);
        EXPECT_EQ(run.status, offered ? 0 : 2) << script << run;
        if (!offered) {
            EXPECT_THAT(run.output, HasSubstr("the item is disabled")) << script;
        }
    }
}

TEST(Menus, OnlyTheHelpIsAtHandUnderAnEffectsDialog) {
    EXPECT_EQ(Drive().run(new_picture + "menu 14 1\nmenu 2 1\nclick 1").status, 0);
    // About over Levels: its OK, then Levels' Cancel.
    EXPECT_EQ(Drive().run(new_picture + "menu 11 2\nmenu 2 11\nclick 1\nclick 2").status, 0);
    EXPECT_THAT(Drive().run(new_picture + "menu 14 1\nmenu 18 1").output, HasSubstr("a dialog is open"));
}

TEST(Menus, TheGridWithoutAPictureSaysWhatItNeeds) {
    EXPECT_THAT(Drive().play("menu 3 10\n"), HasSubstr("Open or make one"));
}

}  // namespace
}  // namespace velloro
