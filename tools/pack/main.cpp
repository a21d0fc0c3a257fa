// Packs resources/ into VELLORO.RSR and into the files that seed a new program folder.
#include "base/density.h"
#include "base/interface_resources.h"
#include "base/random.h"
#include "pack/brushes.h"
#include "pack/code_table.h"
#include "pack/colour_sets.h"
#include "pack/density_tables.h"
#include "pack/encodings.h"
#include "pack/friskets.h"
#include "pack/lighting_presets.h"
#include "pack/papers.h"
#include "pack/plugin_folder.h"
#include "pack/sample_stroke.h"
#include "pack/scripts.h"
#include "pack/stroke_template.h"
#include "resources/common.h"
#include "sources/interface.h"
#include "sources/source.h"

namespace velloro {
namespace {

// Adds resources to a file. `sources` is the folder resources/.
using Packer = void (*)(const Path& sources, ResourceMap& file);

// The computed tables of VELLORO.RSR.
constexpr Packer table_packers[] = {
    pack_code_table,
    pack_density_tables,
    pack_encodings,
    pack_stroke_template,
};

struct SeedFile {
    TextId name;
    std::vector<Packer> packers;
};

// Packed in this order, each written before the next begins, with the interface resources open.
const SeedFile seed_files[] = {
    {FileName::paper_library, {pack_papers}},

    {FileName::brush_library, {pack_brushes}},

    {FileName::frisket_library, {pack_friskets}},

    {FileName::preferences,
     {pack_plugin_folder, pack_lighting_presets, pack_sample_stroke, pack_colour_sets, pack_looks, pack_sessions}},
};

void write_resource_file(const Path& path, const ResourceMap& map) {
    std::filesystem::create_directories(path.parent_path());
    const std::optional<Bytes> bytes = map.encode();
    if (!bytes || !replace_file(path, *bytes)) throw SourceError("cannot write " + path.string());
}

void pack(const Path& sources, const Path& output) {
    seed_random(1);  // every build gives the same files

    ResourceMap interface = compile_interface(sources).resources;
    for (const Packer packer : table_packers) packer(sources, interface);
    write_resource_file(output / "VELLORO.RSR", interface);
    if (!open_app_resources(output / "VELLORO.RSR") || !load_blend_tables()) throw SourceError("cannot read it back");

    for (const SeedFile& seed : seed_files) {
        ResourceMap map;
        for (const Packer packer : seed.packers) packer(sources, map);
        write_resource_file(output / "seed" / GetIndString(seed.name), map);
    }

    std::filesystem::remove_all(output / "help");
    std::filesystem::copy(sources / "help", output / "help", std::filesystem::copy_options::recursive);
}

}  // namespace
}  // namespace velloro

int main(int argc, char** argv) { return velloro::run_tool(velloro::pack, argc, argv); }
