// What the menus offer in each state of the program.
#include <gmock/gmock.h>
#include <sstream>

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
    EXPECT_THAT(Drive().run(new_picture + "menu 14 1\nmenu 18 1").output, HasSubstr("a dialog is open"));
}

// The titles of these dialogs, in the order in which `windows` lines showed them.
std::vector<std::string> dialogs_shown(const std::string& output) {
    std::vector<std::string> shown;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        for (const std::string title : {"Levels", "About Velloro"}) {
            if (line.starts_with("window \"" + title + "\"")) shown.push_back(title);
        }
    }
    return shown;
}

TEST(Menus, AboutWaitsForTheDialogInFront) {
    // Chosen twice under Levels: each About comes when what was in front of it has gone.
    const std::string output = Drive().play(new_picture +
                                            "menu 11 2\nmenu 2 11\nmenu 2 11\nwindows\nclick 2\n"
                                            "windows\nclick 1\nwindows\nclick 1\nwindows\n");
    EXPECT_EQ(dialogs_shown(output), (std::vector<std::string>{"Levels", "About Velloro", "About Velloro"}));
}

TEST(Menus, WithoutAPictureTheViewCommandsSayWhatTheyNeed) {
    for (const auto& [script, command] : {std::pair{"menu 3 10\n", "Grid"},
                                          {"menu 7 9\n", "Zoom"},
                                          {"menu 4 16\n", "Full Window"},
                                          {"key ctrl+m\n", "Full Window"}}) {
        EXPECT_THAT(Drive().play(script), HasSubstr(std::string("Open or make one, and choose ") + command)) << script;
    }
}

}  // namespace
}  // namespace velloro
