#pragma once

// The script side of bitmap widgets: getters, setters and methods that the
// tables of tables/a_bitmap.cpp name.
#include "core/forms_script.h"

class Forms_Bitmap;

extern const std::span<const Forms_property> forms_bitmap_properties;
extern const std::span<const Forms_method> forms_bitmap_methods;

// The bitmap of an attribute's object cell, reporting any other value.
Forms_Bitmap* bitmap_of(Kex_symbol_rec* cell);
// A colour group of the image's colour map entry; an empty group outside it.
void return_colour_of_index(Kex_symbol_rec* result, const Forms_Bitmap& image, int index);

#define FORMS_BITMAP_PROPERTY(NAME)                                               \
    void get_bitmap_##NAME(Kex_symbol_rec*, const char*, Kex_symbol_rec*);        \
    zor_boolean set_bitmap_##NAME(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
FORMS_BITMAP_PROPERTY(Data)
FORMS_BITMAP_PROPERTY(Parent)
FORMS_BITMAP_PROPERTY(Left)
FORMS_BITMAP_PROPERTY(Top)
FORMS_BITMAP_PROPERTY(Width)
FORMS_BITMAP_PROPERTY(Height)
FORMS_BITMAP_PROPERTY(Visible)
FORMS_BITMAP_PROPERTY(Transparent)
FORMS_BITMAP_PROPERTY(BackColor)
FORMS_BITMAP_PROPERTY(Monochrome)
FORMS_BITMAP_PROPERTY(Greyscale)
#undef FORMS_BITMAP_PROPERTY
void get_bitmap_Valid(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_bitmap_NumberOfColors(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_bitmap_Palette(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
void get_bitmap_NumberUndo(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_bitmap_Click(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_bitmap_DoubleClick(Kex_symbol_rec*, const char*, Kex_symbol_rec*);
zor_boolean set_bitmap_Move(Kex_symbol_rec*, const char*, Kex_symbol_rec*);

// Methods.
#define FORMS_BITMAP_METHOD(NAME) void method_bitmap_##NAME(Kex_object*, Kex_symbol_rec*, Kex_symbol_rec*);
FORMS_BITMAP_METHOD(Read)
FORMS_BITMAP_METHOD(Write)
FORMS_BITMAP_METHOD(Resize)
FORMS_BITMAP_METHOD(Extend)
FORMS_BITMAP_METHOD(Snapshot)
FORMS_BITMAP_METHOD(Duplicate)
FORMS_BITMAP_METHOD(SubImage)
FORMS_BITMAP_METHOD(Copy)
FORMS_BITMAP_METHOD(Cut)
FORMS_BITMAP_METHOD(Paste)
FORMS_BITMAP_METHOD(Undo)
FORMS_BITMAP_METHOD(Redo)
FORMS_BITMAP_METHOD(StoreUndo)
FORMS_BITMAP_METHOD(ClearUndo)
FORMS_BITMAP_METHOD(Redraw)
FORMS_BITMAP_METHOD(Erase)
FORMS_BITMAP_METHOD(DrawText)
FORMS_BITMAP_METHOD(DrawPoint)
FORMS_BITMAP_METHOD(DrawLine)
FORMS_BITMAP_METHOD(DrawCircle)
FORMS_BITMAP_METHOD(DrawEllips)
FORMS_BITMAP_METHOD(DrawRectangle)
FORMS_BITMAP_METHOD(DrawFilledRectangle)
FORMS_BITMAP_METHOD(DrawBitmap)
FORMS_BITMAP_METHOD(DrawShape)
FORMS_BITMAP_METHOD(GetColor)
FORMS_BITMAP_METHOD(ChangeColor)
FORMS_BITMAP_METHOD(Invert)
FORMS_BITMAP_METHOD(ZoomIn)
FORMS_BITMAP_METHOD(Rotate)
FORMS_BITMAP_METHOD(Pan)
FORMS_BITMAP_METHOD(MirrorX)
FORMS_BITMAP_METHOD(MirrorY)
FORMS_BITMAP_METHOD(View)
FORMS_BITMAP_METHOD(DetachParent)
FORMS_BITMAP_METHOD(RemoveCallbacks)
#undef FORMS_BITMAP_METHOD

// The forms function that makes bitmap widgets.
void FormBitmap(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*);
// Hands the image hooks of the script view and "bitmap_draw" to the images.
void forms_install_image_functions();
