// The forms functions that make picture boxes, lines and shapes.
#include "forms/forms_shapes.h"
#include "widgets/s_shapes.h"
#include "runtime/zor_version.h"

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// FormPictureBox and FormShape both report this text, so it has to fit the arguments of both.
constexpr const char* expect_box = "widget Parent, integer Left, integer Top, integer Width, integer Height";
constexpr const char* expect_line = "widget Parent, integer X1, integer Y1, integer X2, integer Y2";

// The parents these functions take, by the script type of the value.
struct Drawing_parent {
    // At most one of the three pointers is set; the callers test frame or box and otherwise take
    // form.
    Forms_Form* form = nullptr;
    Forms_Frame* frame = nullptr;
    Forms_PictureBox* box = nullptr;
};

// Sorts a script value into the matching pointer of parent and returns false if none fits. Nothing
// is reset here, so the caller passes a fresh Drawing_parent.
bool drawing_parent(const Kex_symbol_rec& cell, Drawing_parent& parent, bool frame_allowed, bool box_allowed)
{
    Kex_object_type* type = nullptr;
    Forms_Base* object = Forms_Base::from_value(&cell, &type);
    if (object == nullptr)
        return false;
    // The exact script type decides which static_cast is valid. A frame also needs a parent form,
    // otherwise it is refused like a wrong type.
    if (type == &att_forms_Form)
        parent.form = static_cast<Forms_Form*>(object);
    else if (frame_allowed && type == &att_forms_Frame && object->parent_form != nullptr)
        parent.frame = static_cast<Forms_Frame*>(object);
    else if (box_allowed && type == &att_forms_PictureBox)
        parent.box = static_cast<Forms_PictureBox*>(object);
    return parent.form != nullptr || parent.frame != nullptr || parent.box != nullptr;
}

// Stops at the first value that is no integer, leaving earlier ones in out; a count of 0 succeeds.
bool ints(const Kex_symbol_rec* args, int from, int count, int* out)
{
    for (int i = 0; i < count; ++i)
        if (!kex_read_integer(args[from + i].deref(), &out[i]))
            return false;
    return true;
}

} // namespace

void FormPictureBox(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Drawing_parent parent;
    int box[4] = {0, 0, 0, 0};
    // The count is tested first, so that args[0] to args[4] are read only when all five exist.
    if (argc != 5 || !drawing_parent(args[0], parent, true, false) || !ints(args, 1, 4, box)) {
        for_report_invalid_parameters(expect_box);
        return;
    }
    // Nothing deletes the object here: it lives until its widget is destroyed.
    Forms_Base* object = parent.frame != nullptr
                             ? new Forms_PictureBox(parent.frame, box[0], box[1], box[2], box[3])
                             : new Forms_PictureBox(parent.form, box[0], box[1], box[2], box[3], "");
    *result = object->own_value;
}

// Every coordinate that is not given is 0.
void FormLine(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Drawing_parent parent;
    int points[4] = {0, 0, 0, 0};
    // The limit of 5 keeps the values within points. With argc 3 only X1 and Y1 are read, and the
    // line ends at 0, 0.
    if (argc < 1 || argc > 5 || !drawing_parent(args[0], parent, false, true) || !ints(args, 1, argc - 1, points)) {
        for_report_invalid_parameters(expect_line);
        return;
    }
    Forms_Base* line = parent.box != nullptr
                           ? new Forms_Line(parent.box, points[0], points[1], points[2], points[3])
                           : new Forms_Line(parent.form, points[0], points[1], points[2], points[3]);
    *result = line->own_value;
}

void FormShape(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Drawing_parent parent;
    int box[4] = {0, 0, 0, 0};
    if (argc != 5 || !drawing_parent(args[0], parent, false, true) || !ints(args, 1, 4, box)) {
        for_report_invalid_parameters(expect_box);
        return;
    }
    // Frames were refused above, so without a box the form is set.
    Forms_Base* shape = parent.box != nullptr ? new Forms_Shape(parent.box, box[0], box[1], box[2], box[3])
                                              : new Forms_Shape(parent.form, box[0], box[1], box[2], box[3]);
    *result = shape->own_value;
}
