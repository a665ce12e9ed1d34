#pragma once

// The icon editor's form on the window layer: the grid and preview drawn by
// the hook of object 23, placed from object 8 of form 0 of "icon_rsc".

#include "v3_forms/v3_icon_tools.h"
#include "v3_rsc/v3_rsc_file.h"

// The icon being edited.
V3_icon_canvas& icon_editor_canvas();
// Binds the grid's draw hook, selects the draw value and hides the tool
// options; false (and "ACTION-object not found") when an object is missing.
bool icon_editor_bind(Rsc_form* form);
// Draws the grid's lines and cells and the preview.
void icon_editor_draw_grid(Rsc_form* form, Rsc_object* object);
