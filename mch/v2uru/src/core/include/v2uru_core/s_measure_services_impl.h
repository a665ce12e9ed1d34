#pragma once

// The module's dimension builders, witness-line operations and layout
// behind the measure record's services, installed at the module's start.

#include "v2uru_core/s_measure_layout.h"

#include <string>

class V2uru_measure_rec;
class world_2d_rec;

void v2uru_install_measure_builders();

// The record's world, or the plain world (no rotation, scale 1) without one.
const world_2d_rec& v2uru_measure_world(const V2uru_measure_rec& m);
// The text of the dimension in one line: pre text, value, fit or
// deviation, comment.
std::string v2uru_measure_full_text(const V2uru_measure_rec& m);
// The text's height and width (paper lengths) from its objects and font.
V2uru_text_metrics v2uru_measure_text_metrics(const V2uru_measure_rec& m);
