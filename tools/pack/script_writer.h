// Writing a script from text: for the shipped sessions and looks, and for tests.
//
// A line is one record: the name of its kind, perhaps /PARAM, and a value for each field of its layout (all in
// script_format.h). Colours are #RRGGBB, texts are in double quotes, and // begins a comment:
//
//     brush "VELLORO.BRS" "Chalk" "Square Chalk"
//     colour/1 #C04020
//     slider/strength_b 0.4
//
// These lines stand for several records, or for ones that are tedious to spell out:
//
//     size RADIUS                       the largest dab, and the building of the dabs
//     stroke X,Y[,PRESSURE] ...         a smooth curve through the points; without pressures it swells and fades
//     frisket FEATHER X,Y ... [| ...]   polygons, separated by bars
//     curved FEATHER X,Y ... [| ...]    the same with smooth curves through the points
//     repeat N DX,DY JX,JY LINE         the line N times, each moved on by (DX, DY), and at random by up to (JX, JY)
#pragma once

#include "base/bytes.h"

namespace velloro {

// Throws a SourceError that begins with `origin` and the line's number.
Bytes write_script(std::string_view text, const std::string& origin = "script");

// The pieces in which a chain holds it.
std::vector<Bytes> split_script(ByteSpan script, size_t piece_size = 32000);

}  // namespace velloro
