// The open library of papers, and loading one of them as the grain.
#pragma once

#include "base/progress.h"
#include "base/result.h"
#include "engine/libraries/paper_record.h"

namespace velloro {

inline constexpr Fixed least_paper_scale = fixed_one / 4;
inline constexpr Fixed largest_paper_scale = to_fixed(4);

struct PaperLibrary {
    ResourceFileRef paper_library_ref;
    bool old_paper_library = false;
    std::string current_paper_name;
    Fixed paper_scale = fixed_one;
    bool paper_inverted = false;

    std::string paper_library_name() const { return paper_library_ref->path().filename().string(); }
    OSType resource_type() const { return old_paper_library ? old_paper_type : paper_type; }
};

PaperLibrary& paper_library();

// After a failure the previous library stays open. The grain stays as it is in either case.
Result<> open_paper_library(const Path& file);

// The rest needs an open library.

// In the order of the file.
std::vector<std::string> paper_names();

// At the library's scale and inversion. A paper that cannot be loaded leaves the grain as it was; one that cannot be
// scaled is loaded at its own size, and reported.
Result<> load_paper(const std::string& name);

// Makes it the current paper, at its own size and not inverted.
Result<> choose_paper(const std::string& name);

// Takes the place of a paper of that name.
Result<> store_paper(const GrainTile& tile, const std::string& name);

// Gives every old paper a copy of the present type. The result is how many were damaged, and so left out.
Result<int> convert_old_papers(Progress& progress = no_progress());

// A PICT of the top left of the loaded grain.
Bytes make_paper_icon();

}  // namespace velloro
