/*
 * Runs the standard file dialogs and keeps a starting folder for each kind of file. Each ask
 * function builds a request that starts in the remembered folder, shows the dialog and passes the
 * reply through accept, which remembers the folder of the chosen file. The folders live in one
 * array, which is filled from a preferences record by load_remembered_folders and written back by
 * store_remembered_folders.
 */
#include "app/toolkit/file_dialogs.h"

#include <array>

#include "app/toolkit/alerts.h"
#include "base/file_types.h"
#include "base/interface_resources.h"
#include "engine/libraries/update_file.h"
#include "kit/program_folder.h"
#include "kit/standard_file.h"
#include "resources/common.h"
#include "resources/toolkit/dialogs.h"

namespace velloro {
namespace {

constexpr OSType folders_type = os_type("SVSF");
constexpr OSType folders_magic = os_type("WWWW");
constexpr size_t record_size = 1796;
constexpr size_t path_field = 128;

// Indexed by Folder, so it needs an entry for each enumerator. The record holds the paths in this
// order too.
std::array<Path, 6> remembered_folders;

Path folder_from_saved_path(const std::string& path) {
    // With an error code, is_directory returns false instead of throwing, so a folder that has
    // gone, or an empty path, loads as none.
    std::error_code error;
    return std::filesystem::is_directory(path, error) ? Path(path) : Path();
}

// A path that does not fit is not remembered: cut short, it would name another folder.
std::string saved_path_from_folder(const Path& folder) { return folder.native().size() < path_field ? folder : ""; }

FileRequest request_for(TextId prompt, std::vector<OSType> types, Folder folder) {
    return {.prompt = GetIndString(prompt), .types = std::move(types), .folder = remembered_folder(folder)};
}

std::optional<Path> accept(const SFReply& reply, Folder folder) {
    if (!reply.good) return std::nullopt;
    remembered_folder(folder) = reply.file.parent_path();
    return reply.file;
}

}  // namespace

Path& remembered_folder(Folder folder) { return remembered_folders[static_cast<size_t>(folder)]; }

void load_remembered_folders(const ResourceMap& preferences) {
    if (const Resource* record = preferences.find(folders_type, 0)) {
        ByteReader reader(record->data);
        if (reader.u32() == folders_magic) {
            for (Path& folder : remembered_folders) folder = folder_from_saved_path(reader.cstring(path_field));
        }
    }
    // These two start in the program's folder when the record is missing, has another magic number
    // or names no existing folder. The other kinds may stay empty.
    for (const Folder folder : {Folder::libraries, Folder::eps}) {
        if (remembered_folder(folder).empty()) remembered_folder(folder) = program_folder();
    }
}

void store_remembered_folders(ResourceMap& preferences) {
    ByteWriter writer;
    writer.u32(folders_magic);
    // A path of 127 bytes still fits with its closing zero; one of 128 is written as an empty
    // string, which loads as no folder.
    for (const Path& folder : remembered_folders) writer.cstring(saved_path_from_folder(folder), path_field);
    writer.pad_to(record_size);
    preferences.put({.type = folders_type, .id = 0, .data = writer.take()});
}

std::optional<Path> ask_open_file(TextId prompt, std::vector<OSType> types, Folder folder) {
    return accept(SFGetFile(request_for(prompt, std::move(types), folder)), folder);
}

std::optional<Path> ask_new_file(TextId prompt, OSType type, Folder folder) {
    FileRequest request = request_for(prompt, {type}, folder);
    request.name = GetIndString(Message::untitled) + "." + std::string(find_file_type(type)->extension);
    const SFReply named = SFPutFile(request);
    // The file is made before the reply is accepted, so after a failure the user has seen an alert
    // and the remembered folder is unchanged.
    if (named.good && !succeeded(write_result(CreateResFile(named.file), named.file))) return std::nullopt;
    return accept(named, folder);
}

std::optional<Path> ask_open_or_new_file(TextId prompt, std::vector<OSType> types, Folder folder) {
    FileRequest request = request_for(prompt, std::move(types), folder);
    request.extra_button = GetIndString(ToolkitText::new_button);
    const SFReply opened = SFGetFile(request);
    if (!opened.extra_pressed) return accept(opened, folder);

    // ask_new_file takes its starting folder from here, so the second dialog opens where the user
    // had browsed to in the first. The folder stays remembered even if that dialog is cancelled.
    remembered_folder(folder) = opened.folder;
    // The list was moved into the request, so the first type is read from there; callers must give
    // at least one.
    return ask_new_file(Message::name_new_library, request.types.front(), folder);
}

}  // namespace velloro
