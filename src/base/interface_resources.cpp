/*
 * Turns interface records into resource bytes and back, and looks them up by type and number in
 * one shared map. open_app_resources fills the map and has to come before the getters, which
 * otherwise find nothing. A getter goes through data_of and decode, a make_resource through
 * encode. Both directions walk the same fields functions, so the order of the fields there is the
 * layout of the data.
 */
#include "base/interface_resources.h"

#include <type_traits>

#include "base/debug.h"

namespace velloro {
namespace {

// GetPicture hands out a span of the data found here, so don't keep one across another
// open_app_resources.
ResourceMap interface_map;

// Each record lists its fields once, for a Decoder or an Encoder to go through.
void fields(auto& codec, ItemTemplate& item) {
    // Adding, removing or moving a field changes the stored layout, and resources packed before
    // the change no longer decode correctly.
    codec(item.kind, item.rect, item.text, item.tip, item.enabled, item.alignment, item.style, item.picture);
}
void fields(auto& codec, DialogTemplate& dialog) {
    codec(dialog.bounds, dialog.kind, dialog.title, dialog.close_box, dialog.zoom_box, dialog.grow_box, dialog.items);
}
void fields(auto& codec, AlertTemplate& alert) { codec(alert.text, alert.buttons); }
void fields(auto& codec, MenuItemTemplate& item) { codec(item.kind, item.text, item.key, item.submenu); }
void fields(auto& codec, MenuTemplate& menu) { codec(menu.title, menu.items); }
void fields(auto& codec, CursorImage& cursor) { codec(cursor.data, cursor.mask, cursor.hot_spot.v, cursor.hot_spot.h); }
void fields(auto& codec, Rect& rect) { codec(rect.top, rect.left, rect.bottom, rect.right); }

template <class T, size_t size>
void fields(auto& codec, std::array<T, size>& values) {
    // The size is part of the type, so no count is stored: a Pattern is 8 bytes, and a list of two
    // patterns is 2 + 2 * 8 = 18.
    for (T& value : values) codec(value);
}

// A number is a byte or a word; a text or a list is a word that counts, and what it counts.
class Decoder {
public:
    explicit Decoder(ByteSpan data) : reader_(data, memory_order) {}
    void operator()(auto&... values) { (read(values), ...); }
    bool ok() const { return reader_.ok(); }

private:
    template <class T>
    void read(T& value) {
        if constexpr (std::is_scalar_v<T>) {
            // A bool or a byte-sized enum takes one byte, and wider scalars take 16 bits. An int
            // must therefore lie in -32768 to 32767 to survive the trip. An unsigned word does
            // too: 0x8000 is read as -32768, and the cast restores it.
            value = static_cast<T>(sizeof(T) == 1 ? reader_.u8() : reader_.i16());
        } else {
            fields(*this, value);
        }
    }
    template <class T>
    void read(std::vector<T>& values) {
        // The count is one word, so a list has at most 65535 elements.
        values.resize(reader_.u16());
        for (T& value : values) read(value);
    }
    void read(std::string& text) { text = as_text(reader_.bytes(reader_.u16())); }

    ByteReader reader_;
};

class Encoder {
public:
    void operator()(auto&... values) { (write(values), ...); }
    Bytes take() { return writer_.take(); }

private:
    template <class T>
    void write(T& value) {
        // Mirrors Decoder::read case by case; a change to a width here needs the same change
        // there.
        if constexpr (!std::is_scalar_v<T>) {
            fields(*this, value);
        } else if constexpr (sizeof(T) == 1) {
            writer_.u8(static_cast<int>(value));
        } else {
            writer_.u16(static_cast<int>(value));
        }
    }
    template <class T>
    void write(std::vector<T>& values) {
        writer_.u16(std::ssize(values));
        for (T& value : values) write(value);
    }
    void write(std::string& text) {
        writer_.u16(std::ssize(text));
        writer_.bytes(as_bytes(text));
    }

    ByteWriter writer_{memory_order};
};

ByteSpan data_of(std::string_view type, auto id) {
    // The span refers to the stored resource and copies nothing.
    if (const Resource* resource = interface_map.find(os_type(type), static_cast<int>(id))) return resource->data;
    DebugStr(type == "CURS" ? "no cursor" : std::string(type) + " not found");
    return {};
}

template <class T>
T decode(std::string_view type, auto id) {
    Decoder decoder(data_of(type, id));
    T value{};
    decoder(value);
    // A record that ran out of data is dropped whole, so callers don't see one that is half
    // filled.
    return decoder.ok() ? value : T{};
}

// The value is taken as a copy because the fields functions, shared with decoding, need references
// they could write to.
Resource encode(std::string_view type, auto id, auto value) {
    Encoder encoder;
    encoder(value);
    return {.type = os_type(type), .id = static_cast<int>(id), .data = encoder.take()};
}

}  // namespace

Path installed_data_folder() {
    std::error_code error;
    // The link names the running executable, so the result does not depend on the current folder.
    // For /opt/a/bin/program the folder is /opt/a/bin/share/velloro if that exists, else
    // /opt/a/share/velloro. The error_code overloads report a failure without throwing.
    const Path programs = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    const Path in_build = programs / "share/velloro";
    return std::filesystem::exists(in_build, error) ? in_build : programs.parent_path() / "share/velloro";
}

bool open_app_resources(const Path& file) {
    const ResourceFileRef opened = open_resource_file(file);
    // When the file cannot be opened, the map from an earlier call stays in use.
    if (opened) interface_map = opened->map();
    return opened != nullptr;
}

const ResourceMap& app_resources() { return interface_map; }

std::string GetIndString(TextId text) {
    auto texts = decode<std::vector<std::string>>("STR#", text.list);
    // Items count from 1, so item 3 is texts[2]; an item outside the list gives an empty text. The
    // whole list is decoded on each call.
    return text.item >= 1 && text.item <= std::ssize(texts) ? std::move(texts[text.item - 1]) : "";
}

DialogTemplate get_dialog_template(DialogId id) { return decode<DialogTemplate>("DLOG", id); }
AlertTemplate get_alert_template(AlertId id) { return decode<AlertTemplate>("ALRT", id); }
MenuTemplate get_menu_template(MenuId id) { return decode<MenuTemplate>("MENU", id); }
CursorImage get_cursor_image(CursorId id) { return decode<CursorImage>("CURS", id); }
std::vector<Pattern> get_pattern_list(PatternListId id) { return decode<std::vector<Pattern>>("PAT#", id); }
std::vector<Rect> get_size_list(SizeListId id) { return decode<std::vector<Rect>>("nrct", id); }
ByteSpan GetPicture(PictureId id) { return data_of("PICT", id); }

Resource make_resource(int list, const std::vector<std::string>& texts) { return encode("STR#", list, texts); }
Resource make_resource(DialogId id, const DialogTemplate& dialog) { return encode("DLOG", id, dialog); }
Resource make_resource(AlertId id, const AlertTemplate& alert) { return encode("ALRT", id, alert); }
Resource make_resource(MenuId id, const MenuTemplate& menu) { return encode("MENU", id, menu); }
Resource make_resource(CursorId id, const CursorImage& cursor) { return encode("CURS", id, cursor); }
Resource make_resource(PatternListId id, const std::vector<Pattern>& patterns) { return encode("PAT#", id, patterns); }
Resource make_resource(SizeListId id, const std::vector<Rect>& sizes) { return encode("nrct", id, sizes); }

Resource make_resource(PictureId id, ByteSpan svg) {
    // The document is stored as it is, with no count in front, because GetPicture returns the
    // resource's bytes without decoding them.
    return {.type = os_type("PICT"), .id = static_cast<int>(id), .data = {svg.begin(), svg.end()}};
}

}  // namespace velloro
