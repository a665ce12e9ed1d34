// The forms functions that make MDI frames and children and find the child
// behind a form made on it.
#include "mdi/mdi_script.h"

#include "forms/forms_classes.h"
#include "runtime/zor_version.h"

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

constexpr const char* expect_frame =
    "widget Parent, integer Left, integer Top, integer Width, integer Height, boolean Scrolled";
constexpr const char* expect_child =
    "widget Parent, integer Left, integer Top, integer Width, integer Height, string Caption";

// Reads args[1] to args[4] into box as left, top, width and height, and stops at the first that
// doesn't convert. It doesn't look at the argument count, so the caller must have checked that
// before the call.
bool box_args(const Kex_symbol_rec* args, int box[4])
{
    for (int i = 0; i < 4; ++i)
        if (!kex_read_integer(args[1 + i].deref(), &box[i]))
            return false;
    return true;
}

// Accepts a form object directly and tries anything else as an MDI child with a form on it. The
// found flag is dropped because only the returned pointer counts; null means neither way worked.
Forms_Form* form_arg(const Kex_symbol_rec& cell)
{
    Kex_object_type* type = nullptr;
    Forms_Base* object = Forms_Base::from_value(&cell, &type);
    if (object != nullptr && type == &att_forms_Form)
        return static_cast<Forms_Form*>(object);
    bool found = false;
    return Forms_Form_from_MDIChild(cell, found);
}

} // namespace

void FormMDIFrame(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    int box[4] = {0, 0, 0, 0};
    bool scrolled = false;
    Forms_Form* form = nullptr;
    // The order matters: the count is checked before args is indexed, and form is assigned before
    // its widget is read.
    if (argc != 6 || !box_args(args, box) || !kex_read_boolean(args[5].deref(), &scrolled) ||
        (form = form_arg(args[0])) == nullptr || form->widget == nullptr) {
        for_report_invalid_parameters(expect_frame);
        return;
    }
    auto* frame = new Forms_MDIFrame(form, box[0], box[1], box[2], box[3], scrolled ? True : False);
    mdi_delete_with_widget(frame);
    frame->show();
    *result = frame->_kexSelf;
}

void FormMDIChild(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    int box[4] = {0, 0, 0, 0};
    const char* caption = nullptr;
    // A wrong count gives a null frame, so the first test below also stops box_args and args[5]
    // from being reached with too few arguments.
    Forms_MDIFrame* frame = argc == 6 ? mdi_frame_of_value(&args[0]) : nullptr;
    if (frame == nullptr || frame->drawArea() == nullptr || !box_args(args, box) ||
        !kex_read_string(args[5].deref(), &caption)) {
        for_report_invalid_parameters(expect_child);
        return;
    }
    auto* child = new Forms_MDIChild(frame, box[0], box[1], box[2], box[3], caption, False, False);
    mdi_delete_with_widget(child);
    child->setTitle(caption);
    *result = child->_kexSelf;
}

void FormToMDIChild(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    Kex_object_type* type = nullptr;
    Forms_Base* object = argc == 1 ? Forms_Base::from_value(&args[0], &type) : nullptr;
    // The type must be exactly att_forms_Form, which is what makes the static_cast below valid.
    // Unlike form_arg, there is no second try with an MDI child.
    if (object == nullptr || type != &att_forms_Form) {
        for_report_invalid_parameters("widget Form");
        return;
    }
    Forms_MDIChild* child = mdi_child_of_form(static_cast<Forms_Form*>(object));
    if (child == nullptr) {
        // A valid form without a child ends here with a command error instead of the parameter
        // message, and result is left as it was.
        kex_command_error("ERROR: FormToMDIChild - conversion failed.", 999);
        return;
    }
    *result = child->_kexSelf;
}
