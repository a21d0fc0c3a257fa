// One level of undo, for one document at a time: tiles are copied once before they change.
#pragma once

#include "engine/image/image_doc.h"

namespace velloro {

struct UndoState {
    bool armed = false;
    bool redone = false;        // the last exchange left the document undone
    bool wet_mode = false;      // the saved tiles are the wet layer's
    bool floater_mode = false;  // they are the floater's
    ImageDoc* owner_doc = nullptr;
    std::optional<OutlineList> saved_outlines;
    Rect saved_selection_rect;  // empty unless a transform sets it

    // Where the brush's next straight line starts. It lives here because it is saved and exchanged with the pixels.
    FixedPoint line_start;
    FixedPoint saved_line_start;

    bool without_room = false;  // changes go on without undo, for want of tiles or swap room, since this was set
    bool loss_to_tell = false;  // and the user has yet to hear of it
};

UndoState& undo_state();

// Each of these clears the last undo and arms a new one, saving nothing yet. On false the work goes on without undo.
bool begin_undo(ImageDoc& doc);
bool begin_wet_undo(ImageDoc& doc);
bool undo_begin_child(ImageDoc& doc);  // for the floater

// These arm undo, and save at once.
void save_undo_rect(ImageDoc& doc, const Rect& rect, Progress& progress = no_progress());
void save_undo_floater(ImageDoc& doc, Progress& progress = no_progress());

// Adds the outlines (the floater's, in floater mode) to what is saved.
void save_undo_outlines(ImageDoc& doc);

// The tile, ready to be changed. It is saved first if undo is armed for that document and that layer.
TilePixels touch_tile_for_undo(ImageDoc& doc, int column, int row);
TilePixels touch_wet_tile_for_undo(ImageDoc& doc, int column, int row);

// The same for every canvas tile under a rectangle, which is clipped to the picture.
void touch_rect_for_undo(ImageDoc& doc, const Rect& rect);

// Writes into the wet layer.
void write_pixel_row_undoable(ImageDoc& doc, int y, int x, std::span<const Pixel> pixels);

void clear_undo();

// True once when changes have begun to go on without undo for want of room, for the main loop to say so. Once undo is
// armed again, the next such loss is told again.
bool take_undo_loss();

// Undo and Redo are the same exchange. Gives the document that changed, or null.
ImageDoc* exchange_undo();

// The store that the document's saved tiles were taken from: its canvas, its wet layer or its floater's canvas.
TiledStore& undo_source_store(ImageDoc& doc);

// That store as it was before the current operation: the saved copy where there is one, else the present pixels.
void read_pixel_row_preferring_undo(const ImageDoc& doc, int y, int x, std::span<Pixel> pixels);

}  // namespace velloro
