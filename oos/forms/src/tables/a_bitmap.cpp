// The properties, events and methods of bitmap widgets ("FormsBitmap").
#include "forms/forms_shapes.h"
#include "widgets/s_bitmap.h"
#include "widgets/x_bitmap.h"
#include "runtime/zor_version.h"

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Each row pairs a script name with a getter and a setter. A null setter makes the property
// read-only, as with Valid or Palette. The events Click, DoubleClick and Move are the reverse: a
// handler can be assigned but not read back.
constexpr Forms_property properties[] = {
    {"Data", get_bitmap_Data, set_bitmap_Data},
    {"Parent", get_bitmap_Parent, set_bitmap_Parent},
    {"Left", get_bitmap_Left, set_bitmap_Left},
    {"Top", get_bitmap_Top, set_bitmap_Top},
    {"Width", get_bitmap_Width, set_bitmap_Width},
    {"Height", get_bitmap_Height, set_bitmap_Height},
    {"Visible", get_bitmap_Visible, set_bitmap_Visible},
    {"Transparent", get_bitmap_Transparent, set_bitmap_Transparent},
    {"Valid", get_bitmap_Valid, nullptr},
    {"BackColor", get_bitmap_BackColor, set_bitmap_BackColor},
    {"NumberOfColors", get_bitmap_NumberOfColors, nullptr},
    {"Palette", get_bitmap_Palette, nullptr},
    {"Monochrome", get_bitmap_Monochrome, set_bitmap_Monochrome},
    {"Greyscale", get_bitmap_Greyscale, set_bitmap_Greyscale},
    {"NumberUndo", get_bitmap_NumberUndo, nullptr},
    {"Click", nullptr, set_bitmap_Click},
    {"DoubleClick", nullptr, set_bitmap_DoubleClick},
    {"Move", nullptr, set_bitmap_Move},
};

// The zero in the first field sets this entry apart from the real parameters, which all have 1
// there. Rows in the method table give no parameter count, so every list must end with it.
constexpr method_par_info END = {0, 0, nullptr};
// One-letter names keep the lists below readable as signatures: each stands for one parameter of
// the given symbol type.
constexpr method_par_info I = {1, symbol_integer, nullptr};
constexpr method_par_info R = {1, symbol_real, nullptr};
constexpr method_par_info B = {1, symbol_boolean, nullptr};
constexpr method_par_info S = {1, symbol_string, nullptr};
constexpr method_par_info G = {1, symbol_group, nullptr};
constexpr method_par_info O = {1, symbol_object, nullptr};
// Unlike O, which leaves the last field null, this entry and SHAPE point to an attribute and so
// name the kind of object that is expected.
constexpr method_par_info BITMAP = {1, symbol_object, &att_forms_Bitmap};
constexpr method_par_info SHAPE = {1, symbol_object, &att_forms_Shape};

// A method without parameters still needs a list, holding nothing but the end mark.
constexpr method_par_info none[] = {END};
constexpr method_par_info one_int[] = {I, END};
constexpr method_par_info one_string[] = {S, END};
constexpr method_par_info two_ints[] = {I, I, END};
// The order of entries is the order of arguments in the script call, so it has to match what the
// method function reads: here a string, then a boolean.
constexpr method_par_info read_file[] = {S, B, END};
constexpr method_par_info write_file[] = {S, S, B, END};
// Six arguments: an object, four integers and a boolean. clip_area is the same list without the
// final boolean.
constexpr method_par_info snapshot[] = {O, I, I, I, I, B, END};
constexpr method_par_info sub_image[] = {I, I, I, I, R, END};
constexpr method_par_info clip_area[] = {O, I, I, I, I, END};
constexpr method_par_info paste[] = {O, I, I, B, END};
// The longest list, with seven arguments: text, two integers, a group, a string, a real and a
// boolean.
constexpr method_par_info draw_text[] = {S, I, I, G, S, R, B, END};
constexpr method_par_info point[] = {I, I, G, END};
constexpr method_par_info shape[] = {SHAPE, END};
// This list and the next differ by one integer; DrawCircle takes the shorter one, while lines,
// ellipses and rectangles take the longer. The colour is passed as a group in both.
constexpr method_par_info three_ints_colour[] = {I, I, I, G, END};
constexpr method_par_info four_ints_colour[] = {I, I, I, I, G, END};
constexpr method_par_info draw_bitmap[] = {BITMAP, I, I, I, I, B, END};
constexpr method_par_info two_groups[] = {G, G, END};
constexpr method_par_info four_ints[] = {I, I, I, I, END};
constexpr method_par_info rotate[] = {R, I, I, END};

// A short name for the result type that nearly all methods share, so the rows fit on one line.
constexpr int boolean = symbol_boolean;

// Each row holds the script name, the result type, the parameter list and the function that does
// the work. Methods with the same signature share a list, so changing a list changes every row
// that uses it; give a method its own list when only its arguments change. Duplicate and SubImage
// return an object and GetColor a group, the rest a boolean.
constexpr Forms_method methods[] = {
    {"Read", boolean, read_file, method_bitmap_Read},
    {"Write", boolean, write_file, method_bitmap_Write},
    {"Resize", boolean, two_ints, method_bitmap_Resize},
    {"Extend", boolean, two_ints, method_bitmap_Extend},
    {"Snapshot", boolean, snapshot, method_bitmap_Snapshot},
    {"Duplicate", symbol_object, none, method_bitmap_Duplicate},
    {"SubImage", symbol_object, sub_image, method_bitmap_SubImage},
    {"Copy", boolean, clip_area, method_bitmap_Copy},
    {"Cut", boolean, clip_area, method_bitmap_Cut},
    {"Paste", boolean, paste, method_bitmap_Paste},
    {"Undo", boolean, one_int, method_bitmap_Undo},
    {"Redo", boolean, none, method_bitmap_Redo},
    {"StoreUndo", boolean, none, method_bitmap_StoreUndo},
    {"ClearUndo", boolean, one_int, method_bitmap_ClearUndo},
    {"Redraw", boolean, none, method_bitmap_Redraw},
    {"Erase", boolean, none, method_bitmap_Erase},
    {"DrawText", boolean, draw_text, method_bitmap_DrawText},
    {"DrawPoint", boolean, point, method_bitmap_DrawPoint},
    {"DrawLine", boolean, four_ints_colour, method_bitmap_DrawLine},
    {"DrawCircle", boolean, three_ints_colour, method_bitmap_DrawCircle},
    {"DrawEllips", boolean, four_ints_colour, method_bitmap_DrawEllips},
    {"DrawRectangle", boolean, four_ints_colour, method_bitmap_DrawRectangle},
    {"DrawFilledRectangle", boolean, four_ints_colour, method_bitmap_DrawFilledRectangle},
    {"DrawBitmap", boolean, draw_bitmap, method_bitmap_DrawBitmap},
    {"DrawShape", boolean, shape, method_bitmap_DrawShape},
    {"GetColor", symbol_group, two_ints, method_bitmap_GetColor},
    {"ChangeColor", boolean, two_groups, method_bitmap_ChangeColor},
    {"Invert", boolean, none, method_bitmap_Invert},
    {"ZoomIn", boolean, four_ints, method_bitmap_ZoomIn},
    {"Rotate", boolean, rotate, method_bitmap_Rotate},
    {"Pan", boolean, two_ints, method_bitmap_Pan},
    {"MirrorX", boolean, none, method_bitmap_MirrorX},
    {"MirrorY", boolean, none, method_bitmap_MirrorY},
    {"View", boolean, one_string, method_bitmap_View},
    {"DetachParent", boolean, none, method_bitmap_DetachParent},
    {"RemoveCallbacks", boolean, none, method_bitmap_RemoveCallbacks},
};

} // namespace

// The span takes its length from the array, 18 rows at present, so a new row needs no count
// elsewhere. The array has static storage and outlives every user of the span.
const std::span<const Forms_property> forms_bitmap_properties = properties;
// A const at namespace scope is private to its source file unless declared extern first, so the
// header with that declaration must stay included for others to link to these two names. This one
// covers 36 rows.
const std::span<const Forms_method> forms_bitmap_methods = methods;
