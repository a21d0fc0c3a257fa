// The commands that paint the selection of the current document by themselves.
#pragma once

#include <cstdint>
#include <optional>

namespace velloro {

// Without a count they go on, at a pace that the eye can follow, until the user clicks. A recorded script gives the
// number of dabs or stamps, which are made at full speed. Command-period stops either kind of run, and leaves
// check_user_abort true.
void auto_paint_command(std::optional<int32_t> count = {});
void scatter_command(std::optional<int32_t> count = {});

// Repaints the clone source with dabs that follow its contours.
void stroke_template_command();

}  // namespace velloro
