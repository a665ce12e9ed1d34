// The layer chooser: the model (an option menu of the loaded models, or
// only its name) and a list of the model and its layers, each indented by
// its depth, the external ones with the access of their file. The form
// edits a working copy of the value; the check button refuses a dialog
// without a chosen layer, and the confirm button posts the chosen one.

#include "basic_records_x/s_record_forms.h"

#include "s_form_parts.h"
#include "s_value_events.h"

#include "basic_core/basic_glue.h"
#include "basic_records/v_layer_ref.h"
#include "basic_records/v_pattern.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dialog/dia_state.h"
#include "file_io/loc_blob.h"
#include "runtime/mes.h"

#include <Xm/Form.h>
#include <Xm/LabelG.h>
#include <Xm/List.h>
#include <Xm/PushBG.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The limit in spaces, reached at depth 112 with two spaces a level.
constexpr int widest_indent = 224;

// The state behind the callbacks. Each widget with a callback holds a shared pointer to it, so it
// lasts until the last of them is gone, in whatever order they are destroyed.
struct Layer_chooser {
    // The choice being made; its layer is null while nothing is chosen.
    std::unique_ptr<Basic_layer_ref> copy;
    Widget form = nullptr;  // none once the form is gone
    Widget list = nullptr;
    Zor_object* model = nullptr;  // the current model
    // A model button carries its index into this vector, so the order must not change once the
    // menu is built.
    std::vector<Zor_object*> models;  // those of the model buttons, in order
    int selected = 0;  // the row selected before (from 1), 0 for none
};
using Chooser = std::shared_ptr<Layer_chooser>;

std::string blank_text() { return basic_label_text(79, "< blank >"); }

std::string name_of(const Zor_object* o)
{
    // Objects without a name, or with an empty one, still need a visible row or button.
    const char* name = o->get_name();
    return name != nullptr && *name != 0 ? name : blank_text();
}

// Accepts null, and leaves out objects that are marked as deleted.
bool is_user(const Zor_object* o) { return o != nullptr && !o->deleted_on() && o->is_of_type(&n_basic_user); }

// The loaded models: the user objects of the root basket.
std::vector<Zor_object*> loaded_models()
{
    std::vector<Zor_object*> models;
    if (Zor_basket_rec* root = dbm_global_basket())
        for (Zor_object* o = root->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            if (is_user(o))
                models.push_back(o);
    return models;
}

// A line of the tree below the model; the model's direct layers have depth 1.
struct Layer_row {
    Zor_object* layer;
    int depth;
};

// Each layer followed by its own layers: the list shows the tree.
void walk_layers(Zor_basket_rec* basket, int depth, std::vector<Layer_row>* rows)
{
    // The members are gathered first, so that the walk along the basket is finished before any of
    // them is evaluated or descended into.
    std::vector<Zor_object*> members;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        members.push_back(o);
    for (Zor_object* o : members) {
        Zor_basket_rec* content = o->get_user_rec();
        // An object that is skipped here takes its whole subtree with it.
        if (!is_user(o) || content == nullptr || !content->pick_through)
            continue;
        o->eval();
        rows->push_back({o, depth});
        // The order is depth first: layer A holding B, followed by C, gives A at 1, B at 2, C at
        // 1. Row numbers in the list depend on this order.
        walk_layers(content, depth + 1, rows);
    }
}

std::vector<Layer_row> layers_of(Zor_object* model)
{
    std::vector<Layer_row> rows;
    // A missing model or one without content gives no rows.
    if (Zor_basket_rec* content = model != nullptr ? model->get_user_rec() : nullptr)
        walk_layers(content, 1, &rows);
    return rows;
}

std::string row_text(Zor_object* o, int depth)
{
    // Depth 3 gives 6 spaces; from depth 112 on the indent stays at 224.
    std::string text(static_cast<std::size_t>(std::min(2 * depth, widest_indent)), ' ');
    text += name_of(o);
    const Zor_basket_rec* content = o->get_user_rec();
    const char* name = o->get_name();
    // The external mark with the file's access text is left out for an unnamed object, which shows
    // just the blank text.
    if (content != nullptr && content->external && name != nullptr && *name != 0) {
        Zor_dynstring access;
        loc_get_file_access_text(o, access);
        text += " [";
        text += mes_get_catalog_text(nullptr, 167, MES_LABEL, "external");
        text += ", ";
        text += access.content();
        text += " ]";
    }
    return text;
}

void add_row(Widget list, const std::string& text)
{
    XmString item = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
    XmListAddItemUnselected(list, item, 0);
    XmStringFree(item);
}

// Row 1 is the model and its layers follow from row 2; select_cb turns a row back into a layer by
// the same rule. The selection is forgotten first, as old row numbers mean nothing in the new
// list.
void fill_list(Layer_chooser& c)
{
    XtUnmanageChild(c.list);
    XmListDeleteAllItems(c.list);
    c.selected = 0;
    if (c.model == nullptr) {
        add_row(c.list, basic_label_text(77, "< No name >"));
        // The placeholder row is no choice, so the list is made insensitive until a model is
        // there.
        XtSetSensitive(c.list, False);
        XtManageChild(c.list);
        return;
    }
    XtSetSensitive(c.list, True);
    c.model->eval();
    add_row(c.list, row_text(c.model, 0));
    // With layers A and B below the model, a chosen B is found at row 3. The first matching row
    // wins.
    int found = c.copy->layer == c.model ? 1 : 0;
    int row = 1;
    for (const Layer_row& r : layers_of(c.model)) {
        add_row(c.list, row_text(r.layer, r.depth));
        ++row;
        if (found == 0 && r.layer == c.copy->layer)
            found = row;
    }
    if (c.copy->preselect && found > 0) {
        // False keeps the selection callback from running. The highlight follows the copy here and
        // does not change its layer.
        XmListSelectPos(c.list, found, False);
        c.selected = found;
    }
    XtManageChild(c.list);
}

void select_cb(Widget list, XtPointer client, XtPointer call)
{
    Layer_chooser& c = **static_cast<Chooser*>(client);
    const auto* info = static_cast<XmListCallbackStruct*>(call);
    int count = 0;
    XtVaGetValues(list, XmNselectedItemCount, &count, nullptr);
    // In a single selection list a click on the selected row deselects it, which leaves no layer
    // chosen.
    if (count == 0) {
        c.copy->layer = nullptr;
        c.selected = 0;
        return;
    }
    // The row that is already chosen needs no new look-up, unless its layer was not found before.
    if (info->item_position == c.selected && c.copy->layer != nullptr)
        return;
    c.selected = info->item_position;
    if (info->item_position == 1) {
        c.copy->layer = c.model;
        return;
    }
    // The tree is walked again instead of being stored, so its order must match the one fill_list
    // used.
    const std::vector<Layer_row> rows = layers_of(c.model);
    // Row 2 is rows[0], because row 1 is the model. A row beyond the tree gives null, which
    // check_cb refuses.
    const auto k = static_cast<std::size_t>(info->item_position - 2);
    c.copy->layer = k < rows.size() ? rows[k].layer : nullptr;
}

void model_cb(Widget button, XtPointer client, XtPointer)
{
    Layer_chooser& c = **static_cast<Chooser*>(client);
    XtPointer data = nullptr;
    XtVaGetValues(button, XmNuserData, &data, nullptr);
    const auto index = reinterpret_cast<std::size_t>(data);
    // The menu button may still exist when the form is already gone, and then there is no list to
    // fill.
    if (c.form == nullptr || index >= c.models.size())
        return;
    c.model = c.models[index];
    // The layer of the old model cannot stay chosen, so the new model itself becomes the choice.
    c.copy->layer = c.model;
    fill_list(c);
}

void check_cb(Widget, XtPointer client, XtPointer)
{
    Layer_chooser& c = **static_cast<Chooser*>(client);
    // With the form gone there is nothing to check, and the dialog is not held back.
    if (c.form == nullptr || c.copy->layer != nullptr)
        return;
    // The status is what refuses the dialog; the message merely tells the user why.
    dia_set_check_combi_status_not_ok();
    mes_report_error(basic_application(), 31, MES_WARNING, "No layer selected");
}

void confirm_cb(Widget, XtPointer client, XtPointer)
{
    Layer_chooser& c = **static_cast<Chooser*>(client);
    if (c.form == nullptr)
        return;
    // The event gets an object of its own, because the chooser keeps its copy and may confirm
    // again.
    Basic_layer_ref* chosen = new_basic_layer_ref();
    if (chosen == nullptr)
        return;
    chosen->COPY(c.copy.get(), 0);
    basic_post_value(chosen);
}

void form_gone_cb(Widget, XtPointer client, XtPointer)
{
    // The check and confirm buttons come from outside and can outlive the form; the cleared
    // pointer tells their callbacks to do nothing. It must be set before the share is deleted,
    // which may free the chooser.
    auto* held = static_cast<Chooser*>(client);
    (*held)->form = nullptr;
    delete held;
}

void holder_gone_cb(Widget, XtPointer client, XtPointer) { delete static_cast<Chooser*>(client); }

// The widget's own share of the chooser, given back when it goes.
Chooser* share(const Chooser& chooser, Widget w, XtCallbackProc gone)
{
    // Xt callbacks carry a bare pointer, so the shared pointer itself is put on the heap. The
    // callback given as gone must delete it, or the chooser would never be freed.
    auto* held = new Chooser(chooser);
    XtAddCallback(w, XmNdestroyCallback, gone, held);
    return held;
}

// Without a widget above or to the left, the label is attached to that edge of the form, and the
// offset counts from there.
Widget label_at(Widget form, const std::string& text, Widget above, int top, Widget left, int offset)
{
    XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
    Widget label = XtVaCreateManagedWidget("label", xmLabelGadgetClass, form, XmNlabelString, s, nullptr);
    XmStringFree(s);
    if (above != nullptr)
        XtVaSetValues(label, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, above, XmNtopOffset, top, nullptr);
    else
        XtVaSetValues(label, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, top, nullptr);
    if (left != nullptr)
        XtVaSetValues(label, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, left, XmNleftOffset, offset, nullptr);
    else
        XtVaSetValues(label, XmNleftAttachment, XmATTACH_FORM, XmNleftOffset, offset, nullptr);
    return label;
}

// The option menu of the loaded models, the current one shown.
Widget model_menu(const Chooser& chooser, Widget caption)
{
    Layer_chooser& c = *chooser;
    Widget pulldown = basic_views_pulldown(c.form);
    Widget current = nullptr;
    c.models = loaded_models();
    for (std::size_t i = 0; i < c.models.size(); ++i) {
        // Without a layer to start from, the first loaded model becomes the current one. The
        // chosen layer stays null, so the user still has to select a row.
        if (c.model == nullptr)
            c.model = c.models[i];
        XmString s = XmStringCreateLocalized(const_cast<char*>(name_of(c.models[i]).c_str()));
        // The index travels in the user data as a pointer-sized number and is turned back and
        // range-checked in model_cb.
        Widget button = XtVaCreateManagedWidget("pbg", xmPushButtonGadgetClass, pulldown, XmNlabelString, s,
                                                XmNmultiClick, XmMULTICLICK_DISCARD, XmNuserData,
                                                reinterpret_cast<XtPointer>(i), nullptr);
        XmStringFree(s);
        XtAddCallback(button, XmNactivateCallback, model_cb, share(chooser, button, holder_gone_cb));
        if (c.models[i] == c.model)
            current = button;
    }
    Arg args[6];
    Cardinal n = 0;
    XtSetArg(args[n], XmNsubMenuId, pulldown), ++n;
    XtSetArg(args[n], XmNtopAttachment, XmATTACH_FORM), ++n;
    XtSetArg(args[n], XmNtopOffset, 3), ++n;
    XtSetArg(args[n], XmNleftAttachment, XmATTACH_WIDGET), ++n;
    XtSetArg(args[n], XmNleftWidget, caption), ++n;
    XtSetArg(args[n], XmNleftOffset, 2), ++n;
    Widget menu = XmCreateOptionMenu(c.form, const_cast<char*>("om"), args, n);
    // Makes the closed menu show the current model. It stays unset when that model is not among
    // the loaded ones.
    if (current != nullptr)
        XtVaSetValues(menu, XmNmenuHistory, current, nullptr);
    XtManageChild(menu);
    return menu;
}

}  // namespace

Widget basic_layer_ref_form(Basic_layer_ref* value, Widget parent, Widget confirm, Widget check)
{
    auto chooser = std::make_shared<Layer_chooser>();
    Layer_chooser& c = *chooser;
    // A failure here returns before any widget is made.
    c.copy.reset(new_basic_layer_ref());
    if (!c.copy)
        return nullptr;
    c.copy->COPY(value, 0);
    // The model follows from the layer: it is the owner of the basket that get_model() returns. A
    // layer without such an owner is taken as the model itself.
    if (Zor_object* layer = c.copy->layer) {
        Zor_basket_rec* model_basket = layer->get_model();
        c.model = model_basket != nullptr ? model_basket->get_owner() : nullptr;
        if (c.model == nullptr)
            c.model = layer;
    }
    c.form = XtVaCreateManagedWidget("form_widget", xmFormWidgetClass, parent, nullptr);
    // The form uses its own callback rather than holder_gone_cb, since its end must also be marked
    // in the state.
    XtAddCallback(c.form, XmNdestroyCallback, form_gone_cb, new Chooser(chooser));
    const int char_width = basic_views_text_width(c.form, "x", 8);

    Widget caption = label_at(c.form, basic_label_text(84, "Model"), nullptr, 6, nullptr, 8);
    Widget top = nullptr;
    // The menu may set the current model, so it has to be built before fill_list runs.
    if (c.copy->model_choice) {
        top = model_menu(chooser, caption);
    } else {
        top = label_at(c.form, c.model != nullptr ? name_of(c.model) : blank_text(), nullptr, 6, caption, 4);
    }
    Widget layer_caption = label_at(c.form, basic_label_text(85, "Layer"), top, 6, nullptr, 8);

    Arg args[10];
    Cardinal n = 0;
    XtSetArg(args[n], XmNvisibleItemCount, 9), ++n;
    XtSetArg(args[n], XmNselectionPolicy, XmSINGLE_SELECT), ++n;
    XtSetArg(args[n], XmNscrollBarDisplayPolicy, XmSTATIC), ++n;
    XtSetArg(args[n], XmNlistSizePolicy, XmCONSTANT), ++n;
    XtSetArg(args[n], XmNlistMarginHeight, 3), ++n;
    XtSetArg(args[n], XmNlistMarginWidth, 4), ++n;
    XtSetArg(args[n], XmNlistSpacing, 4), ++n;
    // Room for 30 characters and 38 pixels more: at 8 pixels a character this is 278.
    XtSetArg(args[n], XmNwidth, static_cast<Dimension>(static_cast<uint16_t>(30 * char_width) + 38)), ++n;
    XtSetArg(args[n], XmNvisualPolicy, XmVARIABLE), ++n;
    c.list = XmCreateScrolledList(c.form, const_cast<char*>("slist"), args, n);
    // The attachments go to the scrolled window, which is the list's parent and the real child of
    // the form.
    XtVaSetValues(XtParent(c.list), XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, top, XmNtopOffset, 6,
                  XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, layer_caption, XmNleftOffset, 4,
                  XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 5, XmNsensitive, True, nullptr);
    XtAddCallback(c.list, XmNsingleSelectionCallback, select_cb, share(chooser, c.list, holder_gone_cb));
    fill_list(c);

    // Both buttons are optional. Each gets its own share, which keeps the chooser alive after this
    // function's own pointer is gone.
    if (check != nullptr)
        XtAddCallback(check, XmNactivateCallback, check_cb, share(chooser, check, holder_gone_cb));
    if (confirm != nullptr)
        XtAddCallback(confirm, XmNactivateCallback, confirm_cb, share(chooser, confirm, holder_gone_cb));
    return c.form;
}
