// End-to-end tests: running a script through build/drive. tests/drive/lines.cpp lists what a script can say.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "base/pixel_image.h"
#include "support/folders.h"

namespace velloro {

struct DriveRun {
    int status = -1;
    std::string output;  // the standard output and the standard error together
};
std::ostream& operator<<(std::ostream& stream, const DriveRun& run);

// The runs of one Drive share a working folder, and the program's folder within it: a second run is a restart.
class Drive {
public:
    const ScratchFolder& folder() const { return folder_; }  // relative paths of a script lead here
    Path home() const { return folder_ / "home"; }

    void set_variable(const std::string& name, const std::string& value) { variables_.push_back(name + "=" + value); }

    // Status 124 when it takes longer than that.
    DriveRun run(std::string_view script, int seconds = 300) const;

    // The output of a run that has to end with status 0.
    std::string play(std::string_view script) const;

    // What `dump` wrote, with mask bytes of 0; or what `dump-mask` wrote, as greys. A bad file fails the test.
    PixelImage image(const Path& name) const;

private:
    ScratchFolder folder_;
    std::vector<std::string> variables_;
};

// Where the build put a program.
Path built_program(std::string_view name);

// Runs a command in the folder with the variables ("NAME=value") added. A signal gives 128 and its number.
DriveRun run_command(std::vector<std::string> command, const Path& folder,
                     const std::vector<std::string>& variables = {}, int seconds = 300);

}  // namespace velloro
