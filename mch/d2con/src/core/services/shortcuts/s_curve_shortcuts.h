#pragma once

// Declares the shortcut of the ellipse record's script type to its bounding
// box (once; after the records' script types are declared).
void d2con_register_curve_shortcuts();
