// A short visit of the random user. A crash, a hang or a consistency message ends the run with a status other than 0.
#include <gmock/gmock.h>

#include "support/drive.h"

namespace velloro {
namespace {

void expect_clean_run(const Drive& drive, int seed) {
    constexpr size_t shown_characters = 6000;
    const DriveRun run = drive.run("random " + std::to_string(seed) + " 1000");
    const std::string ending = run.output.substr(run.output.size() - std::min(run.output.size(), shown_characters));
    EXPECT_EQ(run.status, 0) << ending;
    EXPECT_THAT(ending, testing::HasSubstr("random: 1000 actions"));
}

TEST(RandomUser, BreaksNothing) { expect_clean_run(Drive(), 1); }

TEST(RandomUser, BreaksNothingWhenMemoryIsShort) {
    Drive drive;
    drive.set_variable("VELLORO_MEMORY_MB", "8");
    expect_clean_run(drive, 2);
}

}  // namespace
}  // namespace velloro
