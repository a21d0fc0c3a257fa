// Copying, deleting and renaming the items of libraries, each together with the resources that belong to it.
#pragma once

#include "base/resource_file.h"
#include "base/result.h"

namespace velloro {

enum class LibraryKind { brushes, papers, friskets, looks, sessions };

// The resource that gives an item its name.
OSType main_type(LibraryKind kind);

// Brushes by id, the others in the order of the file.
std::vector<std::string> library_item_names(LibraryKind kind, const ResourceMap& file);

bool is_built_in_brush(LibraryKind kind, const ResourceMap& file, std::string_view name);

// After a failure of any of these the file is as it was.

// Takes the place of an item of that name in the target.
Result<> copy_library_item(LibraryKind kind, const ResourceMap& source, ResourceFile& target, const std::string& name);
Result<> delete_library_item(LibraryKind kind, ResourceFile& file, const std::string& name);

// Refuses a name that is empty, too long or in use.
Result<> rename_library_item(LibraryKind kind, ResourceFile& file, const std::string& name,
                             const std::string& new_name);

}  // namespace velloro
