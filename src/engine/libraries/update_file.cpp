/*
 * Runs a change through ResourceFile::update and turns its error into a Result, where a failure
 * carries a WriteError and the file's name.
 */
#include "engine/libraries/update_file.h"

#include "resources/common.h"

namespace velloro {

Result<void> write_result(ResError error, const Path& file) {
    switch (error) {
    case ResError::none: return {};
    case ResError::read_only: return Failure{WriteError::read_only, file.filename()};
    case ResError::too_large: return Failure{WriteError::too_large, file.filename()};
    // Errors without a case of their own are told as a plain failure.
    default: return Failure{WriteError::failed, file.filename()};
    }
}

Result<void> update_file(ResourceFile& file, const std::function<void(ResourceMap&)>& change) {
    return write_result(file.update(change), file.path());
}

}  // namespace velloro
