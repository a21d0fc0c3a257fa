// What the program shares between tests: each test starts with it as a fresh process has it, whatever the tests before
// it changed.
#pragma once

namespace velloro {

// Installs the guard. Called once, by the tests' main, before the first test.
void guard_shared_state();

}  // namespace velloro
