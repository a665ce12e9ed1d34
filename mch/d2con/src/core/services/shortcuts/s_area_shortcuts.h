#pragma once

// Box attributes ("xmin", "ymin", "xmax", "ymax") on the script values of
// contours and their parts, planes and their areas, and variables. Called
// once the value records' script types are registered.
void d2con_register_area_shortcuts();
