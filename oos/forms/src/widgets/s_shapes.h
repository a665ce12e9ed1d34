/*
 * Declares what scripts can reach on lines, shapes and picture boxes: property tables, accessor
 * functions and the functions that make the objects. Accessors share one signature pattern of
 * object cell, a string and a value or result cell. Getters return nothing and fill the result
 * cell; setters return a zor_boolean.
 */
#pragma once

// The script getters and setters of lines, shapes and picture boxes, and
// their property tables.
#include "core/forms_script.h"

// The extern is needed: a const at namespace scope is otherwise private to each source file.
extern const std::span<const Forms_property> forms_line_properties;
extern const std::span<const Forms_property> forms_shape_properties;
extern const std::span<const Forms_property> forms_picturebox_properties;

// Declares a getter and setter pair, so a property that can only be read or only be written does
// not fit.
#define FORMS_SHAPE_ACCESSORS(KIND, NAME)                                   \
    void get_##KIND##_##NAME(Kex_symbol_rec*, const char*, Kex_symbol_rec*); \
    zor_boolean set_##KIND##_##NAME(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
FORMS_SHAPE_ACCESSORS(line, X1)
FORMS_SHAPE_ACCESSORS(line, Y1)
FORMS_SHAPE_ACCESSORS(line, X2)
FORMS_SHAPE_ACCESSORS(line, Y2)
FORMS_SHAPE_ACCESSORS(line, DrawMode)
FORMS_SHAPE_ACCESSORS(line, Visible)
FORMS_SHAPE_ACCESSORS(line, BorderColor)
FORMS_SHAPE_ACCESSORS(shape, Left)
FORMS_SHAPE_ACCESSORS(shape, Top)
FORMS_SHAPE_ACCESSORS(shape, Width)
FORMS_SHAPE_ACCESSORS(shape, Height)
FORMS_SHAPE_ACCESSORS(shape, DrawMode)
FORMS_SHAPE_ACCESSORS(shape, Visible)
FORMS_SHAPE_ACCESSORS(shape, BorderColor)
FORMS_SHAPE_ACCESSORS(shape, Shape)
FORMS_SHAPE_ACCESSORS(picture, Picture)
FORMS_SHAPE_ACCESSORS(picture, AutoSize)
#undef FORMS_SHAPE_ACCESSORS

zor_boolean set_picture_Click(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
// Events are write-only: a setter and no getter.
zor_boolean set_picture_DoubleClick(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_picture_MouseDown(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_picture_MouseUp(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_picture_MouseMove(Kex_symbol_rec*, const char*, Kex_symbol_rec*);

// The forms functions that make them.
void FormPictureBox(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result);
void FormLine(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result);
void FormShape(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result);
