// The forms functions: the built-ins with which KEX programs make widgets.
#include "core/forms_script.h"
#include "widgets/x_menu.h"
#include "widgets/s_shapes.h"
#include "widgets/s_bitmap.h"
#include "mdi/mdi_script.h"

#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// The argument texts shown when a call is refused. Several functions share one: expect_caption
// serves buttons, check boxes and option boxes; expect_box serves text boxes, frames, lists and
// scroll bars.
constexpr const char* expect_show = "widget Form, string Caption, integer Left, integer Top";
constexpr const char* expect_dialog = "integer Width, integer Height [, boolean Toplevel]";
constexpr const char* expect_caption = "widget Parent, integer Left, integer Top, integer Width, integer Height, string Caption";
constexpr const char* expect_box = "widget Parent, integer Left, integer Top, integer Width, integer Height";
constexpr const char* expect_label = "widget Parent, integer Left, integer Top, string Caption";

// The live object of exactly that type in the cell, else null.
template <class T>
T* object_arg(const Kex_symbol_rec& cell, const Kex_object_type& type)
{
    // The cast rests on the comparison of type records: from_value reports the type it found, and
    // only the very record asked for lets the object through as a T.
    Kex_object_type* found = nullptr;
    Forms_Base* object = Forms_Base::from_value(&cell, &found);
    return object != nullptr && found == &type ? static_cast<T*>(object) : nullptr;
}

// Reads count integers starting at args[from], so int_args(args, 1, 4, box) takes args[1] to
// args[4]. It knows nothing of argc: callers must check that first. On failure out may be partly
// filled, and the callers then drop it.
bool int_args(const Kex_symbol_rec* args, int from, int count, int* out)
{
    for (int i = 0; i < count; ++i)
        if (!kex_read_integer(args[from + i].deref(), &out[i]))
            return false;
    return true;
}

// A form or a frame as parent; false when the first argument is neither.
struct Parent {
    // After parent_arg succeeds exactly one of the two is set, so callers need test only one to
    // choose the constructor.
    Forms_Form* form = nullptr;
    Forms_Frame* frame = nullptr;
};

// Tries a form, then a frame if the caller allows one, then an MDI child, whose form is used in
// its place. Where frames are not allowed, a frame argument gets past neither of the first two
// steps.
bool parent_arg(const Kex_symbol_rec& cell, Parent& parent, bool frame_allowed)
{
    parent.form = object_arg<Forms_Form>(cell, att_forms_Form);
    if (parent.form == nullptr && frame_allowed)
        parent.frame = object_arg<Forms_Frame>(cell, att_forms_Frame);
    // An MDI child stands in for a form, tried last.
    if (parent.form == nullptr && parent.frame == nullptr) {
        // Needed for the call only; the returned form pointer decides the result.
        bool found = false;
        parent.form = Forms_Form_from_MDIChild(cell, found);
    }
    // A frame counts as a parent only while it has a parent form itself.
    return parent.form != nullptr || (parent.frame != nullptr && parent.frame->parent_form != nullptr);
}

// Needs a live object, as own_value is read at once. The script receives that value, not the
// pointer.
void return_object(Kex_symbol_rec* result, Forms_Base* object)
{
    *result = object->own_value;
}

void FormShow(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    // The count is tested before args[0] is touched, so a call without arguments ends in the error
    // below.
    Forms_Form* form = argc >= 1 && argc <= 4 ? object_arg<Forms_Form>(args[0], att_forms_Form) : nullptr;
    int position[2] = {0, 0};
    if (form == nullptr || (argc == 3 && !int_args(args, 2, 1, position)) ||
        (argc == 4 && !int_args(args, 2, 2, position))) {
        for_report_invalid_parameters(expect_show);
        return;
    }
    // The form moves only when both coordinates are given, and before Show, so that it comes up in
    // its new place.
    if (argc == 4) {
        form->set_Left(position[0]);
        form->set_Top(position[1]);
    }
    // The form may be unloaded while it is shown: nothing of it is read after.
    form->Show(1);
    // Uses only result, in keeping with the rule that the form is not touched after Show.
    kex_return_boolean(result, true);
}

// Makes a form from a width, a height and an optional toplevel flag. The argument count is tested
// first in the condition, so the reads after it stay within args.
void FormDialog(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    int size[2] = {0, 0};
    bool toplevel = false;
    if (argc < 2 || argc > 3 || !int_args(args, 0, 2, size) ||
        (argc == 3 && !kex_read_boolean(args[2].deref(), &toplevel))) {
        for_report_invalid_parameters(expect_dialog);
        return;
    }
    auto* form = new Forms_Form(size[0], size[1], toplevel);
    // A form without a widget is of no use to the script. It is deleted here, since no value for
    // it has been handed out yet, and the script gets an error instead.
    if (form->widget == nullptr) {
        delete form;
        for_runtime_error("FormDialog - no display for the widgets");
        return;
    }
    return_object(result, form);
}

// Bare objects have no widget to die with: they stay until the process ends.
std::vector<std::unique_ptr<Forms_Base>>& bare_objects()
{
    // Made on the first call and kept until the process ends, together with the objects in it.
    static std::vector<std::unique_ptr<Forms_Base>> objects;
    return objects;
}

void FormBase(Kex_symbol_rec*, Kex_symbol_rec*, int argc, Kex_symbol_rec* result)
{
    if (argc != 0) {
        for_report_invalid_parameters("");
        return;
    }
    // The vector owns the object through a pointer, so when the vector grows the objects
    // themselves stay where they are and values returned earlier still refer to them.
    bare_objects().emplace_back(new Forms_Base);
    return_object(result, bare_objects().back().get());
}

// The label's syntax has no size, so both constructors get 0 for width and height.
void FormLabel(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Parent parent;
    int pos[2] = {0, 0};
    const char* caption = nullptr;
    if (argc != 4 || !parent_arg(args[0], parent, true) || !int_args(args, 1, 2, pos) ||
        !kex_read_string(args[3].deref(), &caption)) {
        for_report_invalid_parameters(expect_label);
        return;
    }
    Forms_Base* label = parent.frame != nullptr ? new Forms_Label(parent.frame, pos[0], pos[1], 0, 0, caption)
                                                : new Forms_Label(parent.form, pos[0], pos[1], 0, 0, "", caption);
    return_object(result, label);
}

// A widget with a caption, in a frame or a form (buttons, check boxes).
template <class T>
void make_captioned(Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    // T must have both constructors: the frame one takes the caption straight after the box, the
    // form one takes another string before it.
    Parent parent;
    int box[4] = {0, 0, 0, 0};
    const char* caption = nullptr;
    if (argc != 6 || !parent_arg(args[0], parent, true) || !int_args(args, 1, 4, box) ||
        !kex_read_string(args[5].deref(), &caption)) {
        for_report_invalid_parameters(expect_caption);
        return;
    }
    Forms_Base* object = parent.frame != nullptr ? new T(parent.frame, box[0], box[1], box[2], box[3], caption)
                                                 : new T(parent.form, box[0], box[1], box[2], box[3], "", caption);
    return_object(result, object);
}

void FormCommandButton(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    make_captioned<Forms_CommandButton>(args, argc, result);
}

// Takes the same box arguments as the lists, but sets the size a second time once the widget
// exists.
void FormTextBox(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Parent parent;
    int box[4] = {0, 0, 0, 0};
    if (argc != 5 || !parent_arg(args[0], parent, true) || !int_args(args, 1, 4, box)) {
        for_report_invalid_parameters(expect_box);
        return;
    }
    Forms_Base* text = parent.frame != nullptr ? new Forms_TextBox(parent.frame, box[0], box[1], box[2], box[3])
                                               : new Forms_TextBox(parent.form, box[0], box[1], box[2], box[3], "");
    // Once more: the text widget may have grown to fit its font.
    for_core_set_Width(text->widget, std::max(box[2], 1));
    // A size of 0 or less becomes 1, because an X window cannot have a zero width or height.
    for_core_set_Height(text->widget, std::max(box[3], 1));
    return_object(result, text);
}

// Frames do not nest: the false passed to parent_arg leaves only a form or an MDI child as the
// parent.
void FormFrame(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Parent parent;
    int box[4] = {0, 0, 0, 0};
    if (argc != 5 || !parent_arg(args[0], parent, false) || !int_args(args, 1, 4, box)) {
        for_report_invalid_parameters(expect_box);
        return;
    }
    return_object(result, new Forms_Frame(parent.form, box[0], box[1], box[2], box[3], ""));
}

void FormCheckBox(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    make_captioned<Forms_CheckBox>(args, argc, result);
}

// An option box placed directly on a form goes into the form's option
// frame, made on first use and grown to hold every option.
Forms_OptionBox* option_on_form(Forms_Form* form, int l, int t, int w, int h, const char* caption)
{
    // Null means that this is the form's first option placed without a frame of its own.
    Forms_Frame* frame = for_option_frame(form);
    if (frame == nullptr) {
        // The new frame takes the option's own position on the form, which is why the option then
        // goes in at 0, 0.
        frame = new Forms_Frame(form, l, t, -1, -1, "");
        // Recorded on the form, so that the next option joins this frame and no second one is
        // made.
        form->option_frame = frame->own_value;
        // A width or height of 0 leaves the size to the option. The frame first gets the form's
        // size as room, then shrinks to the option once that exists. On a form 400 wide, with an
        // option that comes out 90 wide, the frame goes from 400 to 90.
        for_core_set_Width(frame->widget, w != 0 ? w : form->get_Width());
        for_core_set_Height(frame->widget, h != 0 ? h : form->get_Height());
        auto* option = new Forms_OptionBox(frame, 0, 0, w, h, caption, "");
        if (w == 0)
            for_core_set_Width(frame->widget, for_core_get_Width(option->widget));
        if (h == 0)
            for_core_set_Height(frame->widget, for_core_get_Height(option->widget));
        return option;
    }
    // The frame's geometry is read before it is changed, because the sums below need the old
    // values.
    const int fl = for_core_get_Left(frame->widget);
    const int ft = for_core_get_Top(frame->widget);
    const int fw = for_core_get_Width(frame->widget);
    const int fh = for_core_get_Height(frame->widget);
    // With sizes given, the frame becomes as wide as its widest option and grows by each new
    // height: a frame 25 high and an option of 25 make 50. A size of 0 again borrows the form's
    // size for the moment.
    for_core_set_Width(frame->widget, w == 0 ? form->get_Width() : std::max(fw, w));
    for_core_set_Height(frame->widget, h == 0 ? form->get_Height() : fh + h);
    // The script gives positions relative to the form, but the option lives in the frame, so the
    // frame's corner is taken off. With the frame at 20, 30, an option at 20, 55 lands at 0, 25.
    auto* option = new Forms_OptionBox(frame, l - fl, t - ft, w, h, caption, "");
    // Compares with fw, the width before the form's was borrowed, so the frame shrinks back. An
    // old width of 90 and an option 120 wide give 120.
    if (w == 0)
        for_core_set_Width(frame->widget, std::max(fw, for_core_get_Width(option->widget)));
    if (h == 0) {
        // The second term covers an option placed lower than the frame's old bottom edge. With fh
        // 25, oh 25 and the option at 60 within the frame, the larger of 50 and 85 wins, so the
        // frame reaches the option's lower edge.
        const int oh = for_core_get_Height(option->widget);
        for_core_set_Height(frame->widget, std::max(fh + oh, (t - ft) + oh));
    }
    return option;
}

void FormOptionBox(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Parent parent;
    int box[4] = {0, 0, 0, 0};
    const char* caption = nullptr;
    if (argc != 6 || !parent_arg(args[0], parent, true) || !int_args(args, 1, 4, box) ||
        !kex_read_string(args[5].deref(), &caption)) {
        for_report_invalid_parameters(expect_caption);
        return;
    }
    // An option given a frame goes straight into it at the given position. Only one placed on a
    // form, or on an MDI child, takes the way through the shared option frame.
    Forms_Base* option = parent.frame != nullptr
                             ? new Forms_OptionBox(parent.frame, box[0], box[1], box[2], box[3], caption, "")
                             : option_on_form(parent.form, box[0], box[1], box[2], box[3], caption);
    return_object(result, option);
}

// Returns a group of the font names that match the wildcard, taken from a named display or the
// program's own.
void FormListFonts(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    const char* wildcard = "*";
    const char* display_name = "";
    if (argc > 2 || (argc >= 1 && !kex_read_string(args[0].deref(), &wildcard)) ||
        (argc == 2 && !kex_read_string(args[1].deref(), &display_name))) {
        for_report_invalid_parameters("string Wildcard, string Display");
        return;
    }
    // A display opened by name belongs to this call and is closed at the end. The one from
    // for_get_display is shared with the rest of the program and must stay open.
    const bool own = *display_name != '\0';
    Display* display = own ? for_open_display_by_name(display_name) : for_get_display();
    // Done before the display is checked, so that a display that cannot be opened still gives the
    // script an empty group.
    kex_init_group_return(result);
    if (display == nullptr) {
        mes_printf("ERROR: FormListFonts: unable to open display '%s'\n", display_name);
        return;
    }
    int count = 0;
    // Asks for at most 1000 names. When nothing matches, Xlib returns null, the loop does not run
    // and the group stays empty.
    char** names = XListFonts(display, wildcard, 1000, &count);
    for (int i = 0; i < count; ++i) {
        Kex_symbol_rec name;
        name.set_string(names[i]);
        kex_store_group_symbol(result, &name);
    }
    // The list belongs to Xlib and is given back only after the loop has stored the names.
    if (names != nullptr)
        XFreeFontNames(names);
    // Comes after the last use of the display.
    if (own)
        for_close_display(display);
}

// A list box or combo box in a frame or a form.
template <class T>
void make_list_kind(Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Parent parent;
    int box[4] = {0, 0, 0, 0};
    if (argc != 5 || !parent_arg(args[0], parent, true) || !int_args(args, 1, 4, box)) {
        for_report_invalid_parameters(expect_box);
        return;
    }
    // On a form, the list box constructor takes one more string than the combo box one. The choice
    // is made at compile time, so T needs only the form constructor of its own branch.
    Forms_Base* object = nullptr;
    if (parent.frame != nullptr)
        object = new T(parent.frame, box[0], box[1], box[2], box[3]);
    else if constexpr (std::is_same_v<T, Forms_ListBox>)
        object = new T(parent.form, box[0], box[1], box[2], box[3], "");
    else
        object = new T(parent.form, box[0], box[1], box[2], box[3]);
    return_object(result, object);
}

void FormListBox(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    make_list_kind<Forms_ListBox>(args, argc, result);
}

void FormComboBox(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    make_list_kind<Forms_ComboBox>(args, argc, result);
}

// Both scroll bar functions come here and differ only in the last flag. As with FormFrame, a frame
// is not accepted as the parent.
void make_scrollbar(Kex_symbol_rec* args, int argc, Kex_symbol_rec* result, bool horizontal)
{
    Parent parent;
    int box[4] = {0, 0, 0, 0};
    if (argc != 5 || !parent_arg(args[0], parent, false) || !int_args(args, 1, 4, box)) {
        for_report_invalid_parameters(expect_box);
        return;
    }
    return_object(result, new Forms_ScrollBar(parent.form, box[0], box[1], box[2], box[3], "", horizontal));
}

void FormHScrollBar(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    make_scrollbar(args, argc, result, true);
}

void FormVScrollBar(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    make_scrollbar(args, argc, result, false);
}

// Only the parent and the position are required. The rest are optional but positional, so a script
// that gives a caption must give everything before it too.
constexpr const char* expect_slider =
    "FormSlider (widget Parent, integer Left, integer Top [, integer Width, integer Height, boolean Horizontal, "
    "integer Min, integer Max, string Caption, \n            integer DecimalPoints, integer Value, group BackColor ] )";

// Exactly three integers, as a colour.
bool colour_arg(const Kex_symbol_rec& value, int rgb[3])
{
    // Anything but a readable group with at least one element is refused here.
    const Kex_symbol_rec* group = value.deref();
    element_pointer at = nullptr;
    if (!kex_init_group_read(group) || !kex_group_get_first(group, &at))
        return false;
    int count = 0;
    do {
        // The count is tested before the read, so a fourth element fails instead of being written
        // past rgb[2].
        if (count == 3 || !kex_read_integer(at, &rgb[count]))
            return false;
        ++count;
    } while (kex_group_next(&at));
    // Fewer than three elements fail as well: a group of two ends the loop with count at 2.
    return count == 3;
}

// Reads up to twelve arguments in runs of one type. Each run stops at argc, so arguments left out
// keep their defaults, and ok skips the remaining runs after the first bad value.
void FormSlider(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Parent parent;
    Forms_Slider::Settings s;
    // Filled by two loops, because the boolean args[5] lies between the sizes and the limits. The
    // first maps args[3] and args[4] to places 0 and 1 with i - 3; the second maps args[6] and
    // args[7] to 2 and 3 with i - 4.
    int ints[4] = {-1, -1, 0, 100}; // width, height, min, max
    int tail[2] = {0, 0};           // decimal points, value
    int pos[2] = {0, 0};
    bool ok = argc >= 3 && argc <= 12 && parent_arg(args[0], parent, true) && int_args(args, 1, 2, pos);
    // With four arguments the bound is 4, so only the width is read and the height stays -1.
    for (int i = 3; ok && i < std::min(argc, 5); ++i)
        ok = kex_read_integer(args[i].deref(), &ints[i - 3]);
    if (ok && argc > 5)
        ok = kex_read_boolean(args[5].deref(), &s.horizontal);
    for (int i = 6; ok && i < std::min(argc, 8); ++i)
        ok = kex_read_integer(args[i].deref(), &ints[i - 4]);
    if (ok && argc > 8)
        ok = kex_read_string(args[8].deref(), &s.caption);
    // Maps args[9] to the decimal points and args[10] to the value.
    for (int i = 9; ok && i < std::min(argc, 11); ++i)
        ok = kex_read_integer(args[i].deref(), &tail[i - 9]);
    // One result serves twice: has_back is set only when the colour was read in full, and a bad
    // colour also fails the whole call.
    if (ok && argc > 11)
        ok = s.has_back = colour_arg(args[11], s.back);
    if (!ok) {
        for_report_invalid_parameters(expect_slider);
        return;
    }
    // Numbers reach the settings only after the whole call has passed its checks.
    s.left = pos[0];
    s.top = pos[1];
    s.width = ints[0];
    s.height = ints[1];
    s.minimum = ints[2];
    s.maximum = ints[3];
    s.decimal_points = tail[0];
    s.value = tail[1];
    // The slider takes its owner as a Forms_Base, whether form or frame. The cast gives both arms
    // of the choice that common type.
    Forms_Base* owner = parent.form != nullptr ? static_cast<Forms_Base*>(parent.form) : parent.frame;
    return_object(result, new Forms_Slider(owner, s));
}

} // namespace

// Pairs the name a KEX program calls with the function that answers it. The null pair marks the
// end, so new entries must go above it.
const kex_func_rec forms_functions[] = {
    {"FormShow", FormShow},
    {"FormDialog", FormDialog},
    {"FormBase", FormBase},
    {"FormLabel", FormLabel},
    {"FormCommandButton", FormCommandButton},
    {"FormTextBox", FormTextBox},
    {"FormListBox", FormListBox},
    {"FormComboBox", FormComboBox},
    {"FormFrame", FormFrame},
    {"FormOptionBox", FormOptionBox},
    {"FormCheckBox", FormCheckBox},
    {"FormMenu", FormMenu},
    {"FormPopup", FormPopup},
    {"FormPopupMenu", FormPopupMenu},
    {"FormHScrollBar", FormHScrollBar},
    {"FormSlider", FormSlider},
    {"FormVScrollBar", FormVScrollBar},
    {"FormPictureBox", FormPictureBox},
    {"FormLine", FormLine},
    {"FormShape", FormShape},
    {"FormMDIFrame", FormMDIFrame},
    {"FormMDIChild", FormMDIChild},
    {"FormToMDIChild", FormToMDIChild},
    {"FormListFonts", FormListFonts},
    {"FormBitmap", FormBitmap},
    {nullptr, nullptr},
};
