/*
 * Points VELLORO_HOME at a scratch folder, then checks that seeding fills in missing files without
 * overwriting any, and that a lock on the folder ends with its holder.
 */
#include "kit/program_folder.h"

#include <gtest/gtest.h>

#include "base/interface_resources.h"
#include "support/folders.h"

namespace velloro {
namespace {

TEST(ProgramFolder, GetsWhatItLacksAndKeepsWhatTheUserHas) {
    const ScratchFolder folder;
    setenv("VELLORO_HOME", folder.path().c_str(), true);
    const Path seed = installed_data_folder() / "seed";
    const std::vector<Path> shipped = files_in_folder(seed);
    ASSERT_GE(shipped.size(), 2u);
    folder.write(shipped[0].filename(), "mine");

    EXPECT_TRUE(seed_program_folder());
    EXPECT_EQ(as_text(*read_file(folder / shipped[0].filename())), "mine");
    EXPECT_EQ(read_file(folder / shipped[1].filename()), read_file(shipped[1]));

    // A folder can't be made below a plain file, so seeding has to fail and say so.
    setenv("VELLORO_HOME", (folder / shipped[0].filename() / "below a file").c_str(), true);
    EXPECT_FALSE(seed_program_folder());
}

TEST(ProgramFolder, IsLockedOnlyWhileItsHolderLives) {
    const ScratchFolder folder;
    setenv("VELLORO_HOME", (folder / "new").c_str(), true);
    {
        const ProgramFolderLock first;
        EXPECT_FALSE(first.held_by_another());
        // The second lock is tried in the same process, so a holder there must count as another
        // too.
        EXPECT_TRUE(ProgramFolderLock().held_by_another());
    }
    EXPECT_FALSE(ProgramFolderLock().held_by_another());
}

}  // namespace
}  // namespace velloro
