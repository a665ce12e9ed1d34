#pragma once

// The element type of contours and planes reads through to the element's
// curve (line, circle or ellipse value, in the contour's direction) and
// gives its "segmenten". Called once the value records' script types are
// registered.
void d2con_register_element_shortcuts();
