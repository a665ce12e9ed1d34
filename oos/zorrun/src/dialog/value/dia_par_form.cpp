// The form of one value parameter: the value form of its value node,
// titled with the parameter's prompt and placed where the parameter's last
// form was left.

#include "dialog/dia_value.h"
#include "value/dia_value_internal.h"

#include "dbm/zor_node.h"
#include "forms/forms_classes.h"

#include <Xm/Xm.h>

namespace {

bool fit_title = true;

} // namespace

void dia_set_par_forms_fit_title(zor_boolean on) { fit_title = on; }

int dia_par_form_width(int width, int title_length)
{
    const int wanted = 6 * title_length + 30;
    return width > 10 && width < wanted ? wanted : width;
}

Widget dia_create_par_value_form(zor_node_rec* par_node, Zor_value* value, Zor_par* par, zor_boolean is_par,
                                 Zor_action* action, Zor_object* object)
{
    if (par_node == nullptr)
        return nullptr;
    std::string title;
    if (!dia_prompt_of(par_node, par, is_par, action, object, nullptr, false, &title))
        return nullptr;
    Widget form = dia_build_value_form(par_node->down, par_node, value, title.c_str());
    if (form == nullptr)
        return nullptr;
    if (fit_title) {
        XmString text = XmStringCreateLocalized(const_cast<char*>(title.c_str()));
        const int length = static_cast<int>(XmStringLength(text));
        XmStringFree(text);
        Dimension width = 0;
        XtVaGetValues(form, XmNwidth, &width, nullptr);
        const int fitted = dia_par_form_width(width, length);
        if (fitted != width)
            XtVaSetValues(form, XmNwidth, static_cast<Dimension>(fitted), nullptr);
    }
    // The position was stored when the form was shown; widening keeps it.
    add_shell(form);
    return form;
}
