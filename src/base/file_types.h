// A file's type comes from its extension.
#pragma once

#include <span>

#include "base/files.h"
#include "base/resource_ids.h"

namespace velloro {

namespace FileType {
inline constexpr OSType native = os_type("RIFF");
inline constexpr OSType tiff = os_type("TIFF");
inline constexpr OSType pict = os_type("PICT");
inline constexpr OSType pcx = os_type("PCX ");
inline constexpr OSType bmp = os_type("BMP ");
inline constexpr OSType targa = os_type("TPIC");
inline constexpr OSType gif = os_type("GIF ");
inline constexpr OSType psd = os_type("8BPS");
inline constexpr OSType brushes = os_type("QVPB");
inline constexpr OSType friskets = os_type("QVPF");
inline constexpr OSType papers = os_type("QVPP");
inline constexpr OSType sessions = os_type("QVSE");
inline constexpr OSType settings = os_type("QVST");
inline constexpr OSType looks = os_type("QVBL");
inline constexpr OSType eps = os_type("EPSF");
inline constexpr OSType eps_interchange = os_type("EPSI");
inline constexpr OSType type1_font = os_type("LWFN");
inline constexpr OSType text = os_type("TEXT");
inline constexpr OSType acquire_module = os_type("8BAM");
inline constexpr OSType export_module = os_type("8BEM");
inline constexpr OSType filter_module = os_type("8BFM");
inline constexpr OSType any_module = os_type("8BPI");
inline constexpr OSType effect_module = os_type("8EFF");
}  // namespace FileType

struct FileTypeEntry {
    OSType type;
    std::string_view extension;       // in capitals, without the point
    std::string_view filter;          // the file dialogs' name for the type
    std::string_view long_extension;  // a second spelling, or empty
};

// Null for a type that is not in the table.
const FileTypeEntry* find_file_type(OSType type);

// 0 for an unknown extension.
OSType file_type_of(const Path& path);

}  // namespace velloro
