// The user's own folder of preferences, libraries and plug-ins, and the other places where the program may write.
#pragma once

#include <vector>

#include "base/files.h"

namespace velloro {

// $VELLORO_HOME, or velloro in $XDG_DATA_HOME. Absolute.
Path program_folder();
inline Path ROZ_MakeAppPathName(std::string_view name) { return find_ignoring_case(program_folder(), name); }

// Makes the folder and copies into it whatever it lacks of the installed seed/. False when something was not copied.
bool seed_program_folder();

// Marks the program folder as in use for as long as it, or at most the process, lives.
class ProgramFolderLock {
public:
    ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ~ProgramFolderLock();

    bool held_by_another() const { return held_by_another_; }

private:
    int descriptor_ = -1;
    bool held_by_another_ = false;
};

struct Volume {
    std::string name;  // where it is mounted
    Path folder;       // a folder on it that the user may write to
    int64_t free_bytes = 0;
};

// The mounted file systems that can take a swap file. The one with the user's cache folder comes first.
std::vector<Volume> writable_volumes();

}  // namespace velloro
