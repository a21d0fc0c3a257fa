// Darkens the colours that would drive a composite television signal out of range.
#pragma once

#include "engine/effects/effect.h"

namespace velloro {

enum class VideoStandard : int { ntsc = 1, pal };

struct VideoLegalSettings {
    VideoStandard video_legal_standard = VideoStandard::ntsc;

    bool valid() const;
};

Result<> vl_apply_rows(EffectRun& run, const VideoLegalSettings& settings);

}  // namespace velloro
