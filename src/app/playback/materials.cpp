/*
 * Tells which library file and item are in use for a paper, a look or a brush, from the state the
 * libraries share, and opens another paper library by its file name.
 */
#include "app/playback/materials.h"

#include "app/libraries/paper_commands.h"
#include "app/playback/looks_palette.h"
#include "base/text.h"
#include "engine/libraries/brush_library.h"
#include "engine/libraries/paper_library.h"
#include "engine/libraries/script_libraries.h"
#include "kit/program_folder.h"

namespace velloro {

Material current_material(MaterialKind kind) {
    if (kind == MaterialKind::paper)
        return {kind, paper_library().paper_library_name(), paper_library().current_paper_name};
    if (kind == MaterialKind::look)
        return {kind, script_libraries().looks_library_ref->path().filename(), current_look_name()};
    const BrushLibrary& brushes = brush_library();
    return {kind, brushes.brush_library_name(), brushes.current_brush_name, brushes.current_variant_name()};
}

bool switch_paper_library(const std::string& file_name) {
    // A name that differs only in case matches the open library, which is then not opened again.
    return equal_ignoring_case(file_name, paper_library().paper_library_name()) ||
           use_paper_library(ROZ_MakeAppPathName(file_name));
}

}  // namespace velloro
