#include "base/file_types.h"

#include "base/text.h"

namespace velloro {
namespace {

constexpr FileTypeEntry entries[] = {
    {FileType::native, "RIF", "RIFF Files (*.RIF)"},
    {FileType::tiff, "TIF", "TIFF Files (*.TIF)", "TIFF"},
    {FileType::pict, "PCT", "Mac PICT Files (*.PCT)", "PICT"},
    {FileType::pcx, "PCX", "PC Paintbrush (*.PCX)"},
    {FileType::bmp, "BMP", "Bitmap Files (*.BMP)"},
    {FileType::targa, "TGA", "Targa Files (*.TGA)"},
    {FileType::gif, "GIF", "GIF Files (*.GIF)"},
    {FileType::brushes, "BRS", "Brush Lib's (*.BRS)"},
    {FileType::friskets, "FRS", "Frisket Lib's (*.FRS)"},
    {FileType::papers, "PAP", "Paper Textures (*.PAP)"},
    {FileType::eps, "EPS", "Postscript (*.EPS)"},
    {FileType::sessions, "SSK", "Saved Sketch (*.SSK)"},
    {FileType::type1_font, "PFB", "Postscript Font (*.PFB)"},
    {FileType::settings, "SET", "Velloro Setting (*.SET)"},
    {FileType::looks, "BLK", "Brush Looks (*.BLK)"},
    {FileType::text, "TXT", "Text Files (*.TXT)"},
    {FileType::eps_interchange, "EPI", "Postscript (*.EPI)"},
    {FileType::acquire_module, "8BA", "Acquire Plugins (*.8BA)"},
    {FileType::export_module, "8BE", "Export Plugins (*.8BE)"},
    {FileType::filter_module, "8BF", "Filter Plugins (*.8BF)"},
    {FileType::any_module, "8BP", "Plugins (*.8BP)"},
    {FileType::effect_module, "EFF", "Filter Plugins (*.EFF)"},
    {FileType::psd, "PSD", "Photoshop Files (*.PSD)"},
};

}  // namespace

const FileTypeEntry* find_file_type(OSType type) {
    for (const FileTypeEntry& entry : entries) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

OSType file_type_of(const Path& path) {
    const std::string dotted = path.extension();
    if (dotted.size() < 2) return 0;
    const std::string_view extension = std::string_view(dotted).substr(1);
    for (const FileTypeEntry& entry : entries) {
        if (equal_ignoring_case(extension, entry.extension) || equal_ignoring_case(extension, entry.long_extension)) {
            return entry.type;
        }
    }
    return 0;
}

}  // namespace velloro
