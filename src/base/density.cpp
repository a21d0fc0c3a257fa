#include "base/density.h"

#include "base/interface_resources.h"

namespace velloro {
namespace {

DensityTables loaded_tables;

}  // namespace

bool load_blend_tables() {
    const Resource* offsets = app_resources().find(density_table_type, density_offsets_id);
    const Resource* values = app_resources().find(density_table_type, density_values_id);
    if (!offsets || !values) return false;

    ByteReader offset_reader(offsets->data, memory_order), value_reader(values->data);
    for (int16_t& offset : loaded_tables.dtab_offsets) offset = offset_reader.i16();
    for (uint8_t& value : loaded_tables.dtab_values) value = value_reader.u8();
    return offset_reader.ok() && value_reader.ok();
}

const DensityTables& density_tables() { return loaded_tables; }

}  // namespace velloro
