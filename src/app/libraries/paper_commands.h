// Opening and adding to the paper library, with the alerts that go with it.
#pragma once

#include "app/toolkit/notices.h"
#include "base/files.h"
#include "engine/brush/grain.h"

namespace velloro {

namespace notice {
// The library has other papers now, and the current one has been loaded afresh.
inline Notice<> papers_changed;
}  // namespace notice

// Opens the library and loads its first paper. False, after an alert, when the previous library stays.
bool use_paper_library(const Path& file);

// Asks before it replaces a paper. The stored one becomes the current paper.
void save_paper(const GrainTile& tile, const std::string& name);

}  // namespace velloro
