#pragma once

namespace velloro {

// The whole run of the program. Of the files named in the arguments, the first is opened. Gives the exit status.
int win_main(int argc, char** argv);

}  // namespace velloro
