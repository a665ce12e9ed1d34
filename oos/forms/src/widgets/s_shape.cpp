// Script properties of lines and shapes. Every change of geometry, colour
// or type erases the element with its old values and draws it again.
#include "core/forms_script.h"
#include "forms/forms_shapes.h"
#include "widgets/s_shapes.h"

#include "runtime/fau.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <cstdio>
#include <string>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Leaves the lookup to for_object_of_type and only supplies the wording for the report. Callers do
// nothing further on null.
template <class T>
T* self_of(Kex_symbol_rec* cell, const Kex_object_type& type)
{
    return for_object_of_type<T>(cell, type, "the widget of this value");
}

// Makes the wrong-type report itself, so callers that get false simply return and must not report
// again.
bool read_int(Kex_symbol_rec* value, int& out)
{
    if (kex_read_integer(value->deref(), &out))
        return true;
    for_report_wrong_type();
    return false;
}

// A group of exactly three integers as 0xRRGGBB.
bool read_rgb_group(const Kex_symbol_rec* value, int& word)
{
    // Fails without a report, since set_colour calls it as a second attempt and reports once for
    // both.
    element_pointer at = nullptr;
    int rgb[3] = {0, 0, 0};
    int count = 0;
    // A group without a first element fails here, before the loop that needs one.
    if (!kex_init_group_read(value) || !kex_group_get_first(value, &at))
        return false;
    do {
        // The count is tested before the read: with a fourth element it is already 3, and rgb[3]
        // would lie past the array. A non-integer element refuses the whole group.
        if (count == 3 || !kex_read_integer(at, &rgb[count]))
            return false;
        ++count;
    } while (kex_group_next(&at));
    // The loop also ends normally after one or two elements; those groups are refused here and the
    // caller's word stays unwritten.
    if (count != 3)
        return false;
    // Red lands in bits 16 to 23, green in 8 to 15, blue in 0 to 7. For 255, 128, 0 this gives
    // 16711680 + 32768 + 0 = 16744448, which is 0xFF8000.
    word = rgb[0] * 65536 + rgb[1] * 256 + rgb[2];
    return true;
}

// Erase, change, draw.
template <class T, class Change>
void redraw_around(T* self, Change change)
{
    // Must come before the change: erasing works from the object's current fields, so with new
    // values in place the old picture would be left on the screen.
    self->draw(false);
    change();
    self->draw(true);
}

// One getter for every int field. T is deduced from the member pointer, while the type object is
// checked at run time; the two must name the same class, and the compiler does not notice if they
// differ.
template <class T>
void get_int(Kex_symbol_rec* object, Kex_symbol_rec* result, const Kex_object_type& type, int T::*member)
{
    if (T* self = self_of<T>(object, type))
        kex_return_integer(result, self->*member);
}

template <class T>
zor_boolean set_int(Kex_symbol_rec* object, Kex_symbol_rec* value, const Kex_object_type& type, int T::*member)
{
    T* self = self_of<T>(object, type);
    int v = 0;
    // The short circuit keeps the value unread when the object is wrong, so just one error is
    // reported. Either failure leaves the field and the drawing as they were.
    if (self == nullptr || !read_int(value, v))
        return true;
    // Capturing by reference is fine here because redraw_around runs the lambda before it returns.
    redraw_around(self, [&] { self->*member = v; });
    return true;
}

// Answers from the element's own flag, not from what is on the screen.
template <class T>
void get_visible(Kex_symbol_rec* object, Kex_symbol_rec* result, const Kex_object_type& type)
{
    if (T* self = self_of<T>(object, type))
        kex_return_boolean(result, self->visible);
}

template <class T>
zor_boolean set_visible(Kex_symbol_rec* object, Kex_symbol_rec* value, const Kex_object_type& type)
{
    T* self = self_of<T>(object, type);
    bool v = false;
    if (self == nullptr)
        return true;
    if (!kex_read_boolean(value->deref(), &v)) {
        for_report_wrong_type();
        return true;
    }
    // The two branches run in opposite order on purpose: the flag is set before drawing and
    // cleared only after erasing, so draw finds visible true in both cases. It is also why
    // redraw_around is not used here.
    if (v) {
        self->visible = true;
        self->draw(true);
    } else {
        self->draw(false);
        self->visible = false;
    }
    return true;
}

template <class T>
void get_colour(Kex_symbol_rec* object, Kex_symbol_rec* result, const Kex_object_type& type)
{
    if (T* self = self_of<T>(object, type))
        kex_return_integer(result, static_cast<int32_t>(self->border_color.get_rgb()));
}

// Takes a packed integer, or with group_too also a group of three integers. Lines pass true and
// shapes pass false.
template <class T>
zor_boolean set_colour(Kex_symbol_rec* object, Kex_symbol_rec* value, const Kex_object_type& type, bool group_too)
{
    T* self = self_of<T>(object, type);
    if (self == nullptr)
        return true;
    int word = 0;
    const Kex_symbol_rec* cell = value->deref();
    // The integer is tried first; the group is looked at only if that fails and the element allows
    // it. The report comes once, after both attempts.
    if (!kex_read_integer(cell, &word) && !(group_too && read_rgb_group(cell, word))) {
        for_report_wrong_type();
        return true;
    }
    // The cast to unsigned comes before the mask, which keeps the low 24 bits. An integer of -1
    // becomes 0xFFFFFFFF and then 0xFFFFFF, that is white.
    redraw_around(self, [&] { self->border_color.set_rgb(static_cast<std::uint32_t>(word) & 0xFFFFFFu); });
    return true;
}

// Builds the list from forms_shape_types, so a type added to that table shows up in the message
// without a change here.
void shape_type_not_available()
{
    std::string text = "ERROR: Forms_Shape.Shape - specified shape type not available.\n";
    text += "       Available types:\n";
    for (const Forms_shape_type& t : forms_shape_types) {
        // A line holds at most 63 characters. With a longer name snprintf cuts the end, including
        // the closing bracket and the newline, but does not write past the buffer.
        char line[64];
        std::snprintf(line, sizeof line, "       %3d (%s)\n", t.number, t.name);
        text += line;
    }
    // The same text goes to the error log and to the message output.
    fau_error_log(text.c_str());
    mes_print(text.c_str());
}

} // namespace

// The member pointer selects both the field and the class, so the wrappers differ only in that
// argument. Together with the setters below they cover the two end points.
void get_line_X1(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_int(o, r, att_forms_Line, &Forms_Line::x1); }
void get_line_Y1(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_int(o, r, att_forms_Line, &Forms_Line::y1); }
void get_line_X2(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_int(o, r, att_forms_Line, &Forms_Line::x2); }
void get_line_Y2(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_int(o, r, att_forms_Line, &Forms_Line::y2); }
// Each coordinate is a redraw of its own: a script that moves both ends assigns four times, and
// the line is erased and drawn four times, with the half-moved positions in between.
zor_boolean set_line_X1(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v) { return set_int(o, v, att_forms_Line, &Forms_Line::x1); }
zor_boolean set_line_Y1(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v) { return set_int(o, v, att_forms_Line, &Forms_Line::y1); }
zor_boolean set_line_X2(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v) { return set_int(o, v, att_forms_Line, &Forms_Line::x2); }
zor_boolean set_line_Y2(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v) { return set_int(o, v, att_forms_Line, &Forms_Line::y2); }

void get_line_DrawMode(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r)
{
    get_int(o, r, att_forms_Line, &Forms_Line::draw_mode);
}

// Only the two pens; the line is not redrawn (the next drawing uses the mode).
zor_boolean set_line_DrawMode(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v)
{
    auto* self = self_of<Forms_Line>(o, att_forms_Line);
    int mode = 0;
    // A wrong object or a non-integer has been reported by the helpers and still counts as
    // handled, hence true.
    if (self == nullptr || !read_int(v, mode))
        return true;
    // An integer that names neither pen is a runtime error. It is the one case among these setters
    // that returns false, and the old mode stays in place.
    if (mode != for_xor_pen && mode != for_copy_pen) {
        for_runtime_error("only XorPen and CopyPen are implemented for DrawMode");
        return false;
    }
    self->draw_mode = mode;
    return true;
}

// The class is written out here and in the colour wrappers because these helpers have no member
// pointer from which T could be deduced.
void get_line_Visible(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_visible<Forms_Line>(o, r, att_forms_Line); }
zor_boolean set_line_Visible(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v) { return set_visible<Forms_Line>(o, v, att_forms_Line); }
void get_line_BorderColor(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_colour<Forms_Line>(o, r, att_forms_Line); }
zor_boolean set_line_BorderColor(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v)
{
    // Groups are welcome for lines: the group 255, 0, 0 gives the same colour as the integer
    // 16711680.
    return set_colour<Forms_Line>(o, v, att_forms_Line, true);
}

// Shapes are kept as a corner and a size, not as two points like lines, so changing Left moves the
// shape and leaves its width alone.
void get_shape_Left(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_int(o, r, att_forms_Shape, &Forms_Shape::left); }
void get_shape_Top(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_int(o, r, att_forms_Shape, &Forms_Shape::top); }
void get_shape_Width(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_int(o, r, att_forms_Shape, &Forms_Shape::width); }
void get_shape_Height(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_int(o, r, att_forms_Shape, &Forms_Shape::height); }
void get_shape_DrawMode(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_int(o, r, att_forms_Shape, &Forms_Shape::draw_mode); }
void get_shape_Shape(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_int(o, r, att_forms_Shape, &Forms_Shape::shape_type); }
zor_boolean set_shape_Left(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v) { return set_int(o, v, att_forms_Shape, &Forms_Shape::left); }
zor_boolean set_shape_Top(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v) { return set_int(o, v, att_forms_Shape, &Forms_Shape::top); }
// The size is stored as given; neither zero nor a negative number is turned away at this point.
zor_boolean set_shape_Width(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v) { return set_int(o, v, att_forms_Shape, &Forms_Shape::width); }
zor_boolean set_shape_Height(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v) { return set_int(o, v, att_forms_Shape, &Forms_Shape::height); }
// Any mode: those other than XOR draw as copy.
zor_boolean set_shape_DrawMode(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v) { return set_int(o, v, att_forms_Shape, &Forms_Shape::draw_mode); }
void get_shape_Visible(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_visible<Forms_Shape>(o, r, att_forms_Shape); }
zor_boolean set_shape_Visible(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v) { return set_visible<Forms_Shape>(o, v, att_forms_Shape); }
void get_shape_BorderColor(Kex_symbol_rec* o, const char*, Kex_symbol_rec* r) { get_colour<Forms_Shape>(o, r, att_forms_Shape); }
zor_boolean set_shape_BorderColor(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v)
{
    // Shapes take the packed integer only. A group that would work for a line ends in the
    // wrong-type report.
    return set_colour<Forms_Shape>(o, v, att_forms_Shape, false);
}

// By number or by name; an unknown one lists the available types and
// keeps the shape as it is.
zor_boolean set_shape_Shape(Kex_symbol_rec* o, const char*, Kex_symbol_rec* v)
{
    auto* self = self_of<Forms_Shape>(o, att_forms_Shape);
    if (self == nullptr)
        return true;
    const Kex_symbol_rec* cell = v->deref();
    // The start value is replaced on both paths that go on to the availability test; a value that
    // is neither string nor integer leaves before it.
    int type = -1;
    const char* name = nullptr;
    if (kex_read_string(cell, &name))
        type = for_shape_type_of_name(name);
    else if (!kex_read_integer(cell, &type)) {
        for_report_wrong_type();
        return true;
    }
    // One test serves names and numbers alike, so whatever the name lookup returns for an unknown
    // name has to be a number that this test refuses.
    if (!for_shape_type_available(type)) {
        shape_type_not_available();
        return true;
    }
    // Assigned only after all checks, so the element is never erased for a type that cannot be
    // drawn.
    redraw_around(self, [&] { self->shape_type = type; });
    return true;
}
