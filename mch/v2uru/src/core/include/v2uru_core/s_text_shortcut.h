#pragma once

// The script attributes a text value lacks are looked up on its bounding
// box ("xmin", "ymin", "xmax", "ymax" of the construction module's box
// type).

void v2uru_register_text_shortcut();
