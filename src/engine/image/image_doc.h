// The record of one picture. Floaters, the clipboard and previews are bare ones: a canvas, and no window or undo.
#pragma once

#include <array>
#include <memory>

#include "base/files.h"
#include "base/progress.h"
#include "base/result.h"
#include "engine/image/pixel_access.h"
#include "engine/outlines/outline.h"

namespace velloro {

inline constexpr int min_zoom = -8;
inline constexpr int max_zoom = 8;

enum class FormatCode { native = 1, tiff, pict, photoshop, photoshop_25, bmp, pcx, targa };

// The view last used at a zoom level.
struct ZoomMemory {
    Point scroll;
    Point window_size;  // without the scroll bars
};

struct ImageDoc {
    ImageDoc() = default;
    ImageDoc(const ImageDoc&) = delete;
    ~ImageDoc();  // clears an undo state that belongs to it

    Rect bounds() const { return Rect::of_size(width, height); }

    int height = 0;
    int width = 0;
    TiledStore canvas;
    TiledStore undo_store;
    Pixel paper_colour = 0;  // 0x00RRGGBB; fills holes and cleared areas
    bool changed = false;
    bool no_undo = false;

    // How its size is shown. Units are items of the UnitName list, 1 being pixels; resolution units are 1 per inch and
    // 2 per centimetre.
    float resolution = 72;  // pixels per inch
    int width_unit = 2;
    int height_unit = 2;
    int resolution_unit = 1;
    int source_resolution_unit = 0;

    // Where it came from.
    std::string name;
    Path file;  // empty unless it was read from one
    bool opened_from_file = false;
    bool file_row_flag = false;
    FormatCode format_code = FormatCode::native;
    int levels = 256;
    int colour_type = 7;

    // The wet-paint layer.
    TiledStore wet_store;  // has the canvas's size while wet_present is set
    bool wet_present = false;
    bool wet_holds_paint = false;
    Rect wet_rect;

    // The marquee or the floater.
    bool rect_selection_on = false;
    bool floater_active = false;
    bool floater_has_outlines = false;
    Rect selection_rect;
    std::unique_ptr<ImageDoc> floater;

    // The outlines, and the mask that the selected ones are rendered into.
    OutlineList outlines;
    Rect mask_rect;
    bool mask_state = false;         // the mask is clear outside mask_rect
    bool mask_full_rebuild = false;  // the mask may hold data anywhere
    bool mask_paint_on = false;
    bool mask_paint_side = false;  // set: painting is limited to the inside of the selection; clear: to the outside
    bool mask_display_on = false;
    bool mask_display_kind = false;  // set: as a tint; clear: as outlines
    bool mask_display_half = false;
    bool feather_on = false;
    Fixed feather_radius = 0;

    // The view; see engine/view/view_mapping.h.
    int zoom = 0;
    int scroll_h = 0;
    int scroll_v = 0;
    Rect image_area;  // in the window's coordinates
    std::array<std::optional<ZoomMemory>, max_zoom - min_zoom + 1> zoom_memory;
};

using ImageDocPtr = std::unique_ptr<ImageDoc>;

// These give null when the size is impossible or there is no room. All pixels are zero, mask bytes included.
ImageDocPtr new_image_doc(int height, int width, std::string name = {});
ImageDocPtr new_bare_image_doc(int height, int width);

// A document around pixels that exist already.
ImageDocPtr create_image_doc(TiledStore canvas, std::string name = {});

// Gives the document a new canvas, of any size, and drops its wet paint, its undo and its remembered views. After a
// failure it is as it was.
Result<void> replace_canvas(ImageDoc& doc, TiledStore canvas);

// Copies the resolution and the units.
void copy_resolution(const ImageDoc& from, ImageDoc& to);

// Makes an empty wet layer; takes it away, with any paint in it and an undo that refers to it.
Result<void> add_wet_store(ImageDoc& doc);
void remove_wet_store(ImageDoc& doc);
void clamp_wet_rect(ImageDoc& doc);

enum class FillMode { colour_only, whole_pixels };
void fill_image_rect(ImageDoc& doc, const Rect& rect, Pixel colour, FillMode mode, Progress& progress = no_progress());

// The coordinates are clamped to the picture. Where there is no wet paint, get_wet_pixel gives 0xFFFFFFFF.
inline Pixel get_image_pixel(const ImageDoc& doc, int x, int y) { return get_pixel(doc.canvas, x, y); }
Pixel get_wet_pixel(const ImageDoc& doc, int x, int y);
inline Pixel sample_image_bilinear(const ImageDoc& doc, Fixed x, Fixed y) { return sample_bilinear(doc.canvas, x, y); }

// A generous count: one row and one column more than the rectangle touches.
int count_tiles_in_rect(const ImageDoc& doc, const Rect& rect);

}  // namespace velloro
