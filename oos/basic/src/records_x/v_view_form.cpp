// The view dialog: a working copy of the view record is edited (the model
// shown, the selectable and visible flags of its layers, the window type
// with its additional data and the vis methods) and handed to the dialog
// manager as a value event on OK. Cancel or closing the form drops it.

#include "basic_records_x/s_record_forms.h"

#include "s_form_parts.h"
#include "s_value_events.h"

#include "basic_core/v_view_rec.h"
#include "basic_records/s_view_dialogs.h"
#include "basic_records/s_vis_spec.h"
#include "basic_records/v_pattern.h"
#include "basic_records/v_vis_meth_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "dialog/dia_events.h"
#include "dialog/dia_value.h"
#include "frame/zor_viewport_window.h"
#include "frame_popups/for_popups.h"
#include "runtime/mes.h"

#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrollBar.h>
#include <Xm/Separator.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Both the list's visible item count and the size of the toggle and label arrays, so that each
// visible item has one row of controls beside it.
constexpr int shown_rows = 9;
constexpr uint8_t bit_selectable = 1u << 0;
constexpr uint8_t bit_visible = 1u << 1;
// Set once in add_item and only displayed; code that rewrites the other two bits has to leave this
// one alone.
constexpr uint8_t bit_locked = 1u << 2;
constexpr std::size_t max_indent = 224;
// With max_indent at 224, even the deepest layer keeps 255 - 224 = 31 characters for its name.
constexpr std::size_t max_item = 255;

// One line of the layer list. Entries stand in tree order, so the sub-layers of an entry are the
// run of deeper entries directly after it; toggled relies on that.
struct Row_entry {
    int depth = 0;
    Zor_object* layer = nullptr;
    uint8_t flags = 0;
};

// The nesting level below the model (the model is 0).
int depth_of(const Zor_object* user, const Zor_object* model)
{
    int depth = 0;
    // Climbs from basket to owner and counts the steps: the model gives 0, a layer in the model's
    // basket 1, a layer inside that one 2. A chain that never meets the model ends at null with
    // the number of steps taken.
    for (const Zor_object* u = user; u != nullptr && u != model; ++depth) {
        Zor_basket_rec* basket = u->get_basket();
        u = basket != nullptr ? basket->get_owner() : nullptr;
    }
    return depth;
}

bool is_active_layer(const Zor_object* user)
{
    // Without the middle test, an object that has no user record would count as active whenever
    // there is no active basket.
    return user != nullptr && user->get_user_rec() != nullptr && user->get_user_rec() == dbm_get_active_basket();
}

std::string name_or_blank(const Zor_object* user)
{
    // A null object, a missing name and an empty name all end in the same placeholder, so the list
    // and the model menu never show an empty line.
    const char* name = user != nullptr ? user->get_name() : nullptr;
    return name != nullptr && *name != '\0' ? name : basic_views_text(79, "< blank >");
}

// The loaded models: the user objects directly in the global basket, in
// traversal order, without the hidden ones and the models that hold a
// user definition.
std::vector<Zor_object*> loaded_models()
{
    std::vector<Zor_object*> models;
    if (Zor_basket_rec* global = dbm_global_basket())
        global->traverse_by_type(
            &n_basic_user, nullptr, false, false, false, false,
            [](Zor_object* o, void* data) {
                // The callback captures nothing, so the result vector reaches it through the data
                // pointer. Objects without a user record are skipped as well.
                const Zor_basket_rec* content = o->get_user_rec();
                if (content != nullptr && !content->hidden_model && !content->definition_model)
                    static_cast<std::vector<Zor_object*>*>(data)->push_back(o);
            },
            &models);
    return models;
}

// Null for a null object, for one that is in no basket, and for one whose basket has no owner.
Zor_object* parent_of(const Zor_object* user)
{
    Zor_basket_rec* basket = user != nullptr ? user->get_basket() : nullptr;
    return basket != nullptr ? basket->get_owner() : nullptr;
}

// The model and its layers as a tree: each layer followed by its
// sub-layers, siblings in the framework's order.
std::vector<Zor_object*> listed_layers(Zor_object* model)
{
    // Two passes: the ring's layers are grouped by parent, then the groups are walked depth first.
    // With ring order M, A, B, A1 and A1 lying in A, the groups are M: A, B and A: A1, and the
    // result is M, A, A1, B.
    std::vector<Zor_object*> framework_order;
    layer_view_entry* ring = basic_layer_ring_build_shown(model);
    basic_layer_ring_each(ring, [&](layer_view_entry* e) { framework_order.push_back(e->layer); });
    // The ring can go now, as framework_order holds the layer objects themselves and not the
    // ring's entries.
    basic_layer_ring_free(&ring);
    std::unordered_map<const Zor_object*, std::vector<Zor_object*>> children;
    // The model is left out because it starts the walk below; as somebody's child it could be
    // listed twice. A layer whose chain of parents does not lead to the model is never reached and
    // so not listed.
    for (Zor_object* layer : framework_order)
        if (layer != model)
            children[parent_of(layer)].push_back(layer);
    std::vector<Zor_object*> listed;
    std::vector<Zor_object*> pending{model};
    while (!pending.empty()) {
        Zor_object* user = pending.back();
        pending.pop_back();
        listed.push_back(user);
        // The children go on the stack last first, so the first comes next.
        if (auto found = children.find(user); found != children.end())
            pending.insert(pending.end(), found->second.rbegin(), found->second.rend());
    }
    return listed;
}

// Holds the state of one open dialog and lives as long as its form: destroyed_cb deletes it. copy_
// also tells whether the dialog has been answered. It is set from the constructor on and becomes
// null when apply posts the record, so the callbacks that work on the record test it first.
class View_form {
public:
    View_form(Basic_view_rec* edited, Widget form);
    View_form(const View_form&) = delete;
    View_form& operator=(const View_form&) = delete;

private:
    void build_layout();
    void fill_models();
    void fill_window_types();
    void apply_sublayer_rule();
    void rebuild();
    void add_item(Zor_object* user, const Zor_object* model, int* active_item);
    void show_rows();
    void store_rows();
    void toggled(int row, bool visible_column, bool on);
    void choose_model(Widget button);
    void choose_window_type(Widget button);
    void apply();
    void closing_counts();
    void set_type_buttons_sensitive(bool on);
    void run_vis_methods();
    void run_options();
    void set_options_sensitivity();

    void align_rows();
    static void mapped_cb(Widget, XtPointer client, XEvent* event, Boolean*)
    {
        // The event mask also delivers other structure events, such as resizing and unmapping;
        // only mapping means that the list has its place on the screen.
        if (event->type == MapNotify)
            static_cast<View_form*>(client)->align_rows();
    }
    static void destroyed_cb(Widget, XtPointer client, XtPointer);
    static void ok_cb(Widget, XtPointer client, XtPointer) { static_cast<View_form*>(client)->apply(); }
    static void scrolled_cb(Widget, XtPointer client, XtPointer);
    static void toggle_cb(Widget w, XtPointer client, XtPointer call);
    static void model_cb(Widget w, XtPointer client, XtPointer) { static_cast<View_form*>(client)->choose_model(w); }
    static void type_cb(Widget w, XtPointer client, XtPointer) { static_cast<View_form*>(client)->choose_window_type(w); }
    static void hold_cb(Widget w, XtPointer client, XtPointer)
    {
        static_cast<View_form*>(client)->hold_ = XmToggleButtonGetState(w);
    }
    static void sublayer_cb(Widget w, XtPointer client, XtPointer)
    {
        static_cast<View_form*>(client)->sublayer_ = XmToggleButtonGetState(w);
    }
    static void vis_cb(Widget, XtPointer client, XtPointer) { static_cast<View_form*>(client)->run_vis_methods(); }
    static void options_cb(Widget, XtPointer client, XtPointer) { static_cast<View_form*>(client)->run_options(); }

    // Only read here, never changed. rebuild goes back to it each time a model is chosen, so it
    // has to outlive the form.
    Basic_view_rec* edited_;
    // The record being edited, together with its layer ring, vis method list and additional data.
    // Null after apply has handed it over.
    std::unique_ptr<Basic_view_rec> copy_;
    Widget form_;
    Widget area_ = nullptr;
    Widget list_ = nullptr;
    // In the order selectable, visible, locked, blank; align_rows treats the first two as toggle
    // columns and the rest as label columns.
    std::array<Widget, 4> row_columns_{};
    bool aligned_ = false;
    // Indexed by the row on the screen, not by the layer: row i stands for rows_[first_shown_ +
    // i].
    std::array<Widget, shown_rows> s_toggles_{}, v_toggles_{}, locked_labels_{}, second_labels_{};
    Widget model_menu_ = nullptr, model_pulldown_ = nullptr;
    std::vector<std::pair<Widget, Zor_object*>> model_buttons_;
    Widget type_menu_ = nullptr, type_pulldown_ = nullptr;
    std::vector<std::pair<Widget, zor_node_rec*>> type_buttons_;
    Widget hold_toggle_ = nullptr, sublayer_toggle_ = nullptr;
    Widget options_ = nullptr, vis_methods_ = nullptr;
    Widget ok_ = nullptr, cancel_ = nullptr;
    // Runs parallel to the list widget: rows_[k] belongs to list position k + 1, since Motif
    // counts positions from 1.
    std::vector<Row_entry> rows_;
    std::size_t first_shown_ = 0;
    // The same position as first_shown_, kept as an int to compare with the list's top item; the
    // two are always changed together.
    int top_index_ = 0;
    // Has to start with the state the Hold toggle is created in, because creating a toggle does
    // not call hold_cb. The same goes for sublayer_.
    bool hold_ = true;
    bool sublayer_ = false;
    // Set while a nested dialog runs. Events are still handled during that time, so the same
    // button could otherwise start a second one.
    bool vis_busy_ = false;
    bool options_busy_ = false;
    bool vis_allowed_ = true;
    // Stays -1 when the record has no window.
    int viewport_number_ = -1;
};

// The order matters: the type is counted before the widgets exist, build_layout creates the
// widgets that the later steps fill, and rebuild comes after fill_models because that may still
// choose the model.
View_form::View_form(Basic_view_rec* edited, Widget form) : edited_(edited), form_(form)
{
    // The number, not the window: the viewport may close while the dialog
    // is open.
    if (edited_->window != nullptr) {
        viewport_number_ = edited_->window->get_vp_number();
        basic_set_view_dialog_closed(viewport_number_, false);
    }
    // COPY needs an existing target, so an empty record of the same class is made first.
    copy_.reset(static_cast<Basic_view_rec*>(dbm_new_value(&n_basic_view_rec)));
    copy_->COPY(edited_, 0);
    // A second dialog on a type already being edited leaves its vis
    // methods to the first.
    vis_allowed_ = basic_view_dialog_counters(copy_->vp_type) == nullptr;
    // Counted only after the test above, which would otherwise meet this dialog's own count.
    basic_view_dialog_count(copy_->vp_type, 1, 0);
    basic_views_set_layer_status_button();
    build_layout();
    fill_models();
    fill_window_types();
    set_options_sensitivity();
    XtSetSensitive(vis_methods_, vis_allowed_);
    rebuild();
    XtAddCallback(ok_, XmNactivateCallback, ok_cb, this);
    // Cancel goes straight to the dialog manager. The counts are put right when the form is
    // destroyed, as they are when the form is closed in another way.
    XtAddCallback(cancel_, XmNactivateCallback, dia_cancel_form_cb, nullptr);
    XtAddCallback(form_, XmNdestroyCallback, destroyed_cb, this);
}

// Creates the widgets from top to bottom without any data; the menus and the list are filled
// later. Rows are created once and reused, so scrolling changes only what they show.
void View_form::build_layout()
{
    area_ = XtVaCreateManagedWidget("area", xmRowColumnWidgetClass, form_, XmNorientation, XmVERTICAL,
                                    XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                                    XmNrightAttachment, XmATTACH_FORM, nullptr);
    model_pulldown_ = basic_views_pulldown(area_);
    model_menu_ = basic_views_option_menu(area_, model_pulldown_, basic_views_text(6, "Model"));
    XtVaCreateManagedWidget("sep", xmSeparatorWidgetClass, area_, nullptr);

    Widget columns = XtVaCreateManagedWidget("columns", xmRowColumnWidgetClass, area_, XmNorientation,
                                             XmHORIZONTAL, nullptr);
    // Returns the inner row column, not the holder. The title stays outside it, so the margin that
    // align_rows sets moves only the rows.
    auto column = [&](const char* title, int spacing) {
        Widget holder = XtVaCreateManagedWidget("column", xmRowColumnWidgetClass, columns, XmNorientation,
                                                XmVERTICAL, XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
        basic_views_label(holder, "label", title);
        return XtVaCreateManagedWidget("rc", xmRowColumnWidgetClass, holder, XmNorientation, XmVERTICAL,
                                       XmNmarginWidth, 0, XmNmarginHeight, 0, XmNspacing, spacing, nullptr);
    };
    Widget rc1 = column(basic_views_text(7, "S").c_str(), 0);
    Widget rc2 = column(basic_views_text(8, "V").c_str(), 0);
    Widget list_holder = XtVaCreateManagedWidget("column", xmRowColumnWidgetClass, columns, XmNorientation,
                                                 XmVERTICAL, XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
    basic_views_label(list_holder, "label", basic_views_text(9, "Layer Names").c_str());
    const int x_width = basic_views_text_width(form_, "x", 7);
    // The list is made by a convenience function that takes an argument array. n is stepped
    // outside XtSetArg because that macro evaluates its first argument more than once.
    Arg args[8];
    Cardinal n = 0;
    XtSetArg(args[n], XmNselectionPolicy, XmSINGLE_SELECT), ++n;
    // Keeps the scroll bar in place even when all items fit, so the list does not change its width
    // from model to model.
    XtSetArg(args[n], XmNscrollBarDisplayPolicy, XmSTATIC), ++n;
    XtSetArg(args[n], XmNlistSpacing, 9), ++n;
    XtSetArg(args[n], XmNlistMarginWidth, 4), ++n;
    XtSetArg(args[n], XmNlistMarginHeight, 3), ++n;
    XtSetArg(args[n], XmNvisibleItemCount, shown_rows), ++n;
    XtSetArg(args[n], XmNwidth, 30 * x_width + 38), ++n;
    list_ = XmCreateScrolledList(list_holder, const_cast<char*>("slist"), args, n);
    XtManageChild(list_);
    // The label columns get a spacing of 8 where the toggle columns have 0; align_rows makes the
    // labels 8 lower to match.
    Widget rc3 = column(basic_views_text(10, "L").c_str(), 8);
    Widget rc4 = column(" ", 8);
    row_columns_ = {rc1, rc2, rc3, rc4};
    for (int i = 0; i < shown_rows; ++i) {
        // The row number travels in the widget's user data, since the callback's client data is
        // already taken by the form object.
        const auto client = reinterpret_cast<XtPointer>(static_cast<intptr_t>(i));
        for (auto [column_rc, toggles] : {std::pair{rc1, &s_toggles_}, std::pair{rc2, &v_toggles_}}) {
            // With XmNrecomputeSize off, a new label text does not undo the height that align_rows
            // gives the row.
            Widget t = XtVaCreateManagedWidget("tg", xmToggleButtonWidgetClass, column_rc, XmNuserData, client,
                                               XmNrecomputeSize, False, XmNmarginHeight, 0, XmNindicatorOn,
                                               XmINDICATOR_CHECK_BOX, nullptr);
            basic_views_set_label(t, "");
            XtAddCallback(t, XmNvalueChangedCallback, toggle_cb, this);
            (*toggles)[static_cast<std::size_t>(i)] = t;
        }
        locked_labels_[i] = basic_views_label(rc3, "lb", " ");
        second_labels_[i] = basic_views_label(rc4, "lb", " ");
        for (Widget label : {locked_labels_[i], second_labels_[i]})
            XtVaSetValues(label, XmNrecomputeSize, False, XmNmarginHeight, 0, nullptr);
    }
    // Item positions can be measured only once the list is mapped, which is after the constructor
    // has finished.
    XtAddEventHandler(list_, StructureNotifyMask, False, mapped_cb, this);
    Widget scroll_bar = nullptr;
    // XmCreateScrolledList returns the list itself; the scroll bar belongs to the scrolled window
    // that is its parent.
    XtVaGetValues(XtParent(list_), XmNverticalScrollBar, &scroll_bar, nullptr);
    // Stepping, paging, dragging and jumping to an end are reported under separate reasons, so all
    // of them are hooked. scrolled_cb ignores calls that leave the top item where it was.
    if (scroll_bar != nullptr)
        for (const char* reason : {XmNvalueChangedCallback, XmNincrementCallback, XmNdecrementCallback,
                                   XmNpageIncrementCallback, XmNpageDecrementCallback, XmNtoTopCallback,
                                   XmNtoBottomCallback, XmNdragCallback})
            XtAddCallback(scroll_bar, reason, scrolled_cb, this);

    Widget flags = XtVaCreateManagedWidget("flags", xmRowColumnWidgetClass, area_, XmNorientation, XmHORIZONTAL,
                                           nullptr);
    hold_toggle_ = XtVaCreateManagedWidget("hold", xmToggleButtonWidgetClass, flags, XmNset, True, nullptr);
    basic_views_set_label(hold_toggle_, basic_views_text(12, "Hold").c_str());
    sublayer_toggle_ = XtVaCreateManagedWidget("sublayer", xmToggleButtonWidgetClass, flags, XmNset, False, nullptr);
    basic_views_set_label(sublayer_toggle_, basic_views_text(13, "Sublayer").c_str());
    XtAddCallback(hold_toggle_, XmNvalueChangedCallback, hold_cb, this);
    XtAddCallback(sublayer_toggle_, XmNvalueChangedCallback, sublayer_cb, this);
    XtVaCreateManagedWidget("sep", xmSeparatorWidgetClass, area_, nullptr);

    Widget type_row = XtVaCreateManagedWidget("type", xmRowColumnWidgetClass, area_, XmNorientation, XmHORIZONTAL,
                                              nullptr);
    type_pulldown_ = basic_views_pulldown(type_row);
    type_menu_ = basic_views_option_menu(type_row, type_pulldown_, basic_views_text(15, "Window type"));
    options_ = basic_views_button(type_row, basic_views_text(125, "Options ...").c_str(), "options");
    vis_methods_ = basic_views_button(area_, basic_views_text(14, "Visualization methods ...").c_str(), "vis_methods");
    XtAddCallback(options_, XmNactivateCallback, options_cb, this);
    XtAddCallback(vis_methods_, XmNactivateCallback, vis_cb, this);

    Widget separator = nullptr;
    // Called last because the buttons are placed in relation to area_; it also fills in ok_ and
    // cancel_, which the constructor needs for its callbacks.
    for_ok_cancel_button(form_, area_, &separator, &ok_, &cancel_);
}

// Row i of the four columns stands beside the list's i-th visible item:
// once the list is on the screen the rows take the items' pitch and are
// centred on them.
void View_form::align_rows()
{
    if (aligned_)
        return;
    // rebuild unmanages and manages the list again, which maps it anew; the flag keeps the
    // measuring to the first time.
    aligned_ = true;
    int count = 0;
    XtVaGetValues(list_, XmNitemCount, &count, nullptr);
    // A second item gives the pitch; a list of one has it for a moment.
    const bool probe = count < 2;
    // With one item one blank is added, with none two, so that positions 1 and 2 both exist.
    if (probe)
        for (int i = count; i < 2; ++i) {
            XmString blank = XmStringCreateLocalized(const_cast<char*>(" "));
            XmListAddItemUnselected(list_, blank, 0);
            XmStringFree(blank);
        }
    Position x = 0, first = 0, second = 0;
    Dimension width = 0, height = 0;
    // x is only a place to put an unused result. width and height are overwritten by the second
    // call, so the height used below is that of item 2.
    const bool measured = XmListPosToBounds(list_, 1, &x, &first, &width, &height) &&
                          XmListPosToBounds(list_, 2, &x, &second, &width, &height);
    // Takes out exactly the blanks added above: with one real item it deletes 2 - 1 = 1 item from
    // position 2 on.
    if (probe)
        XmListDeleteItemsPos(list_, 2 - count, count + 1);
    // Without two item tops in rising order there is no usable pitch, and the rows keep the sizes
    // they were created with.
    if (!measured || second <= first)
        return;
    const int pitch = second - first;
    Position list_top = 0, rc_top = 0;
    // The list and the columns have different parents, so both tops are turned into root window
    // coordinates before they are compared.
    XtTranslateCoords(list_, 0, 0, &x, &list_top);
    XtTranslateCoords(row_columns_[0], 0, 0, &x, &rc_top);
    // The middle of the first item, measured from the top of the columns. With list_top 300, first
    // 5, height 16 and rc_top 290 it is 300 + 5 + 8 - 290 = 23.
    const int centre = list_top + first + height / 2 - rc_top;
    // Half the pitch, kept between 9 and 15: a pitch of 25 gives 12, a pitch of 12 would give 6
    // and is raised to 9.
    const Dimension indicator = static_cast<Dimension>(std::clamp(pitch / 2, 9, 15));
    for (int i = 0; i < shown_rows; ++i) {
        for (Widget t : {s_toggles_[i], v_toggles_[i]})
            XtVaSetValues(t, XmNheight, static_cast<Dimension>(pitch), XmNindicatorSize, indicator, nullptr);
        // 8 less than the pitch, because the column's spacing adds 8 again: at a pitch of 25 a
        // label is 17 high and the next one starts 25 further down.
        for (Widget l : {locked_labels_[i], second_labels_[i]})
            XtVaSetValues(l, XmNheight, static_cast<Dimension>(std::max(pitch - 8, 1)), nullptr);
    }
    for (std::size_t c = 0; c < row_columns_.size(); ++c) {
        // The top margin puts the middle of row 0 on centre. With centre 23 and pitch 25 the
        // toggles get 23 - 12 = 11 and the labels 23 - 8 = 15, so both have their middle at 23.
        const int row_height = c < 2 ? pitch : pitch - 8;
        XtVaSetValues(row_columns_[c], XmNmarginHeight, static_cast<Dimension>(std::max(centre - row_height / 2, 0)),
                      nullptr);
    }
}

void View_form::fill_models()
{
    const std::vector<Zor_object*> models = loaded_models();
    // A record without a model takes the first loaded one. Its old ring is freed and replaced
    // together with the model, so that the two belong together.
    if (copy_->model == nullptr && !models.empty()) {
        copy_->model = models.front();
        basic_layer_ring_free(&copy_->layer_spec);
        copy_->layer_spec = basic_layer_ring_build_shown(copy_->model);
    }
    for (Zor_object* model : models) {
        Widget button = basic_views_button(model_pulldown_, name_or_blank(model).c_str(), "pbg");
        XtAddCallback(button, XmNactivateCallback, model_cb, this);
        model_buttons_.emplace_back(button, model);
        // Makes the option menu show the record's model instead of its first entry.
        if (model == copy_->model)
            XtVaSetValues(model_menu_, XmNmenuHistory, button, nullptr);
    }
}

void View_form::fill_window_types()
{
    // A type whose window factory is not installed yet is offered only while
    // none has one (as the default type is chosen).
    const std::vector<zor_node_rec*> all = cdl_configuration_list(cdl_viewporttypes_list);
    // Has to be known for the whole list before any single type can be judged, hence a loop of its
    // own.
    bool any_makes_windows = false;
    for (zor_node_rec* t : all)
        any_makes_windows = any_makes_windows || basic_viewport_type_makes_windows(t);
    std::vector<zor_node_rec*> types;
    // The record's own type is kept in every case, even if it is implicit or makes no windows;
    // otherwise the menu could not show what the record holds.
    for (zor_node_rec* t : all)
        if ((!dbm_node_has_attribute(t, att_viewporttype_implicit) &&
             (!any_makes_windows || basic_viewport_type_makes_windows(t))) ||
            t == copy_->vp_type)
            types.push_back(t);
    // In reverse list order, as the types were always offered.
    for (auto t = types.rbegin(); t != types.rend(); ++t) {
        Widget button = basic_views_button(type_pulldown_, basic_views_vptype_name(*t).c_str(), "pbg");
        XtAddCallback(button, XmNactivateCallback, type_cb, this);
        type_buttons_.emplace_back(button, *t);
    }
    // As the buttons were added in reverse, the front one is the last type in the list that
    // qualified. The constructor counted the dialog under null, so the count moves along and
    // closing_counts later takes it from the right type.
    if (copy_->vp_type == nullptr && !type_buttons_.empty()) {
        // The dialog was counted without a type: the type's count is its.
        basic_view_dialog_count(type_buttons_.front().second, 1, 0);
        basic_view_dialog_count(nullptr, -1, 0);
        copy_->vp_type = type_buttons_.front().second;
    }
    for (const auto& [button, type] : type_buttons_)
        if (type == copy_->vp_type)
            XtVaSetValues(type_menu_, XmNmenuHistory, button, nullptr);
    apply_sublayer_rule();
}

namespace {
// The request "layer_spec": a field of an enumeration of the modules (none
// while no module has it).
zor_node_rec* layer_spec_request()
{
    // The enumerations of the application are chained through right; the first one that has such a
    // field decides.
    for (zor_node_rec* e = cdl_get_enums_of_application(glob_application_description()); e != nullptr; e = e->right)
        if (zor_node_rec* field = dbm_find_enum_field(e, "layer_spec"))
            return field;
    return nullptr;
}
} // namespace

// A window type whose additional value keeps the sublayers with their
// layer (it answers the request "layer_spec") fixes Sublayer on.
void View_form::apply_sublayer_rule()
{
    zor_node_rec* request = layer_spec_request();
    // False without a request or without additional data, so a type that keeps no such value
    // leaves Sublayer to the user.
    const bool fixed = request != nullptr && copy_->add_data != nullptr &&
                       copy_->add_data->handle_node_event(request, nullptr) != 0;
    // Overwritten in both directions: a type that does not fix Sublayer also switches off what the
    // user had set. The field is set by hand because the last argument of XmToggleButtonSetState
    // below keeps sublayer_cb from being called.
    sublayer_ = fixed;
    XmToggleButtonSetState(sublayer_toggle_, fixed ? True : False, False);
    XtSetSensitive(sublayer_toggle_, fixed ? False : True);
}

void View_form::set_options_sensitivity()
{
    // Options is open only for additional data whose class has one of the two form attributes;
    // without data there is nothing to edit.
    const zor_node_rec* data_class = copy_->add_data != nullptr ? copy_->add_data->get_node() : nullptr;
    XtSetSensitive(options_, data_class != nullptr && (dbm_node_has_attribute(data_class, att_value_form) ||
                                                       dbm_node_has_attribute(data_class, att_value_combinable_form)));
}

// Fills the list and rows_ afresh for the model in copy_. Flags set by hand for the model shown
// before are lost: going back to the record's own model brings back the flags of edited_, not the
// later changes.
void View_form::rebuild()
{
    XtUnmanageChild(list_);
    XmListDeleteAllItems(list_);
    XmListDeselectAllItems(list_);
    rows_.clear();
    // A refilled list starts at its first item, and the rows have to start there too.
    first_shown_ = 0;
    top_index_ = 0;
    Zor_object* model = copy_->model;
    if (model != nullptr) {
        int active_item = 0;
        for (Zor_object* user : listed_layers(model))
            add_item(user, model, &active_item);
        // The flags of the record's own model come from its ring; another
        // model starts with everything shown.
        if (model == edited_->model)
            for (Row_entry& r : rows_)
                if (const layer_view_entry* e = basic_layer_ring_find(edited_->layer_spec, r.layer)) {
                    // Clears both bits before setting them from the ring and leaves the locked bit
                    // alone: flags 7 with an entry that is visible but not selectable become 4 and
                    // then 6.
                    r.flags = static_cast<uint8_t>(r.flags & ~(bit_selectable | bit_visible));
                    r.flags |= (e->selectable != 0 ? bit_selectable : 0) | (e->visible != 0 ? bit_visible : 0);
                }
        // List positions start at 1, so 0 means that no listed layer is the active one.
        if (active_item > 0)
            XmListSelectPos(list_, active_item, False);
    } else {
        // This item has no entry in rows_, so show_rows makes every toggle insensitive and apply
        // builds no layer ring.
        XmString item = XmStringCreateLocalized(const_cast<char*>(basic_views_text(77, "< No name >").c_str()));
        XmListAddItemUnselected(list_, item, 0);
        XmStringFree(item);
    }
    show_rows();
    XtManageChild(list_);
}

// Adds to the list and to rows_ in the same call, which keeps positions and indexes in step.
void View_form::add_item(Zor_object* user, const Zor_object* model, int* active_item)
{
    const int depth = depth_of(user, model);
    // Two blanks for each level, with a limit: depth 3 gives 6, depth 200 would give 400 and is
    // cut to 224.
    const std::size_t indent = std::min(static_cast<std::size_t>(2 * depth), max_indent);
    std::string text = std::string(indent, ' ') + name_or_blank(user);
    if (text.size() > max_item)
        text.resize(max_item);
    XmString item = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
    XmListAddItemUnselected(list_, item, 0);
    XmStringFree(item);
    Row_entry entry;
    entry.depth = depth;
    entry.layer = user;
    entry.flags = bit_selectable | bit_visible;
    if (user->get_user_rec() != nullptr && user->get_user_rec()->locked)
        entry.flags |= bit_locked;
    rows_.push_back(entry);
    // The entry has just been added, so the size is its position counted from 1, as the list wants
    // it.
    if (is_active_layer(user))
        *active_item = static_cast<int>(rows_.size());
}

// Brings the flags of the visible part of rows_ to the screen; store_rows is the way back. Both
// depend on first_shown_, so it must not change between a click and the store_rows that saves it.
void View_form::show_rows()
{
    for (int i = 0; i < shown_rows; ++i) {
        const std::size_t at = first_shown_ + static_cast<std::size_t>(i);
        const bool has = at < rows_.size();
        const uint8_t flags = has ? rows_[at].flags : 0;
        // The last argument keeps the toggles from calling toggle_cb, which would take the refresh
        // for a click. Rows past the end get flags 0 and cannot be clicked.
        XmToggleButtonSetState(s_toggles_[i], (flags & bit_selectable) != 0, False);
        XmToggleButtonSetState(v_toggles_[i], (flags & bit_visible) != 0, False);
        XtSetSensitive(s_toggles_[i], has);
        XtSetSensitive(v_toggles_[i], has);
        basic_views_set_label(locked_labels_[i], (flags & bit_locked) != 0 ? "x" : " ");
        basic_views_set_label(second_labels_[i], " ");
    }
}

void View_form::store_rows()
{
    for (int i = 0; i < shown_rows; ++i) {
        const std::size_t at = first_shown_ + static_cast<std::size_t>(i);
        // A short model leaves rows without an entry at the bottom; their toggles say nothing.
        if (at >= rows_.size())
            break;
        uint8_t& flags = rows_[at].flags;
        flags = static_cast<uint8_t>(flags & ~(bit_selectable | bit_visible));
        if (XmToggleButtonGetState(s_toggles_[i]))
            flags |= bit_selectable;
        if (XmToggleButtonGetState(v_toggles_[i]))
            flags |= bit_visible;
    }
}

void View_form::scrolled_cb(Widget, XtPointer client, XtPointer)
{
    auto* self = static_cast<View_form*>(client);
    int top = 1;
    XtVaGetValues(self->list_, XmNtopItemPosition, &top, nullptr);
    // Turns the position counted from 1 into an index: top item 4 gives 3, and row 0 then shows
    // rows_[3].
    const int index = std::max(top, 1) - 1;
    if (index == self->top_index_)
        return;
    // Saves the toggles while first_shown_ still names the layers they were set for; after the
    // change the clicks would land on other layers.
    self->store_rows();
    self->first_shown_ = static_cast<std::size_t>(index);
    self->top_index_ = index;
    self->show_rows();
}

void View_form::toggle_cb(Widget w, XtPointer client, XtPointer)
{
    auto* self = static_cast<View_form*>(client);
    XtPointer data = nullptr;
    XtVaGetValues(w, XmNuserData, &data, nullptr);
    const int row = static_cast<int>(reinterpret_cast<intptr_t>(data));
    // Both toggles of a row carry the same row number, so the widget itself tells the column.
    const bool visible_column = w == self->v_toggles_[static_cast<std::size_t>(row)];
    self->toggled(row, visible_column, XmToggleButtonGetState(w));
}

// Puts the rules for the two flags into effect after a click. When this is called the toggle
// already shows its new state.
void View_form::toggled(int row, bool visible_column, bool on)
{
    // The branch for whole subtrees ends with show_rows, which overwrites the screen from rows_.
    // Clicks that so far exist only in the toggles have to be saved first.
    if (sublayer_)
        store_rows();
    const std::size_t at = first_shown_ + static_cast<std::size_t>(row);
    if (at >= rows_.size())
        return;
    Row_entry& entry = rows_[at];
    // The active layer stays selectable and visible: the click is undone in the entry and on the
    // screen before the warning appears.
    if (is_active_layer(entry.layer)) {
        entry.flags |= bit_selectable | bit_visible;
        XmToggleButtonSetState(s_toggles_[row], True, False);
        XmToggleButtonSetState(v_toggles_[row], True, False);
        mes_report_error(basic_application(), 125, MES_WARNING, "Not allowed for active layer.");
        return;
    }
    if (!sublayer_) {
        // Selectable implies visible, and hidden implies not selectable.
        if (!visible_column && on) {
            // Only the other toggle needs setting, since the clicked one has changed already. The
            // two cases not handled here, selectable off and visible on, touch no other flag;
            // store_rows picks them up from the toggles later.
            entry.flags |= bit_selectable | bit_visible;
            XmToggleButtonSetState(v_toggles_[row], True, False);
        } else if (visible_column && !on) {
            entry.flags = static_cast<uint8_t>(entry.flags & ~(bit_selectable | bit_visible));
            XmToggleButtonSetState(s_toggles_[row], False, False);
        }
    } else {
        // The layer and its sub-layers: the entries after it that lie deeper.
        for (std::size_t i = at; i < rows_.size() && (i == at || rows_[i].depth > entry.depth); ++i) {
            // With depths 0, 1, 2, 1 a click on index 1 changes indexes 1 and 2 and stops at 3,
            // which is a sibling.
            uint8_t& flags = rows_[i].flags;
            // The same rules for each layer of the subtree: selectable on also sets visible,
            // selectable off leaves visible as it is, visible on leaves selectable, and visible
            // off clears both.
            if (!visible_column)
                flags = on ? static_cast<uint8_t>(flags | bit_selectable | bit_visible)
                           : static_cast<uint8_t>(flags & ~bit_selectable);
            else
                flags = on ? static_cast<uint8_t>(flags | bit_visible)
                           : static_cast<uint8_t>(flags & ~(bit_selectable | bit_visible));
        }
        // Shown also when the click answers: the rows are stored again.
        show_rows();
    }
    // With Hold off a click is at once the answer, as if OK had been pressed. This comes last so
    // that the flags are complete.
    if (!hold_)
        apply();
}

void View_form::choose_model(Widget button)
{
    if (copy_ == nullptr)
        return;  // answered already
    for (const auto& [b, model] : model_buttons_)
        if (b == button && model != copy_->model) {
            // The layer ring in copy_ still belongs to the former model until apply builds a new
            // one. Choosing the model already shown does nothing and so keeps the flags set so
            // far.
            copy_->model = model;
            rebuild();
        }
}

void View_form::choose_window_type(Widget button)
{
    if (copy_ == nullptr)
        return;
    // The type is found by the text on the button; the first type with that name is taken.
    const std::string chosen = basic_views_label_of(button);
    for (const auto& [b, type] : type_buttons_) {
        if (basic_views_vptype_name(type) != chosen)
            continue;
        // The dialog's count moves from the old type to the new one, and the status button is
        // brought up to date after each half.
        basic_view_dialog_count(copy_->vp_type, -1, 0);
        basic_views_set_layer_status_button();
        copy_->vp_type = type;
        basic_view_dialog_count(type, 1, 0);
        basic_views_set_layer_status_button();
        // The vis methods and the additional data depend on the type, so the old ones are freed
        // and the new type's defaults take their place. Choosing the same type again resets them
        // too.
        basic_vis_spec_free(&copy_->vis_meth_spec);
        copy_->vis_meth_spec = basic_vis_spec_default(type);
        delete copy_->add_data;
        copy_->add_data = nullptr;
        if (zor_node_rec* data_class = cdl_get_ref_value_of_viewporttype(type))
            copy_->add_data = dbm_new_value(data_class);
        // Both calls read add_data and therefore come after it has been replaced.
        set_options_sensitivity();
        apply_sublayer_rule();
        break;
    }
}

// Closes the type menu, OK and Cancel while a nested dialog is open, so that the type cannot
// change and the record cannot be answered underneath it. Opening them again respects
// vis_allowed_; Options is left to the callers.
void View_form::set_type_buttons_sensitive(bool on)
{
    Widget current = nullptr;
    XtVaGetValues(type_menu_, XmNmenuHistory, &current, nullptr);
    if (current != nullptr)
        XtSetSensitive(current, on);
    XtSetSensitive(type_pulldown_, on);
    XtSetSensitive(ok_, on);
    XtSetSensitive(cancel_, on);
    XtSetSensitive(vis_methods_, on && vis_allowed_);
}

void View_form::run_vis_methods()
{
    if (vis_busy_ || copy_ == nullptr)
        return;
    std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_vis_meth_rec));
    auto* methods = dynamic_cast<Basic_vis_meth_rec*>(value.get());
    // Tested before anything is lent, so that leaving here keeps the list with copy_.
    if (methods == nullptr)
        return;
    // The list is lent to the nested dialog, not copied.
    methods->vptype = copy_->vp_type;
    methods->list = copy_->vis_meth_spec;
    methods->value_input = 1;
    // From here on the list has one holder only, the nested dialog's value.
    copy_->vis_meth_spec = nullptr;
    // Remembered because Options may have been insensitive before, when the type has no data to
    // edit.
    const bool options_were = XtIsSensitive(options_);
    XtSetSensitive(options_, False);
    set_type_buttons_sensitive(false);
    vis_busy_ = true;
    zor_boolean ok = false;
    basic_views_run_nested(&n_basic_vis_meth_rec, methods, form_, &ok);
    vis_busy_ = false;
    // The form may be gone (the program ends): the dialog then lent nothing.
    if (copy_ == nullptr) {
        methods->list = nullptr;
        return;
    }
    set_type_buttons_sensitive(true);
    XtSetSensitive(options_, options_were);
    // ok is not looked at: the list comes back after any answer, because copy_ gave up its own
    // pointer. Clearing methods->list afterwards keeps the temporary value from holding it when it
    // is deleted.
    copy_->vis_meth_spec = methods->list;
    methods->list = nullptr;
}

// Works on a copy of the additional data, unlike run_vis_methods, so that a cancelled dialog
// leaves copy_ as it was.
void View_form::run_options()
{
    if (options_busy_ || copy_ == nullptr || copy_->add_data == nullptr)
        return;
    zor_node_rec* data_class = copy_->add_data->get_node();
    // Made from the class of the current data, so that source and target of both COPY calls are of
    // the same class.
    std::unique_ptr<Zor_value> edited(dbm_new_value(data_class));
    if (edited == nullptr)
        return;
    edited->COPY(copy_->add_data, 0);
    set_type_buttons_sensitive(false);
    options_busy_ = true;
    zor_boolean ok = false;
    basic_views_run_nested(data_class, edited.get(), form_, &ok);
    options_busy_ = false;
    if (copy_ == nullptr)
        return;
    set_type_buttons_sensitive(true);
    if (ok)
        copy_->add_data->COPY(edited.get(), 0);
}

// Takes back what the constructor counted. It reads copy_ and must run exactly once for each
// dialog: either in apply, just before the record is released, or in destroyed_cb if no answer was
// given.
void View_form::closing_counts()
{
    basic_set_view_dialog_closed(viewport_number_, true);
    basic_view_dialog_count(copy_->vp_type, -1, 0);
    basic_views_set_layer_status_button();
}

void View_form::apply()
{
    // After a posted answer the form may still be on the screen for a while; another click then
    // finds no record to send.
    if (copy_ == nullptr) {
        mes_report_error(basic_application(), 71, MES_WARNING, "Connection with form is lost");
        return;
    }
    if (copy_->vp_type == nullptr) {
        mes_report_error(basic_application(), 12, MES_WARNING, "Window type not specified");
        return;
    }
    if (copy_->model != nullptr) {
        // Clicks on the visible rows may exist only in the toggles; the rows scrolled away were
        // saved by scrolled_cb.
        store_rows();
        basic_layer_ring_free(&copy_->layer_spec);
        // Built anew because the model may have changed since the old ring was made. The fresh
        // entries then take their flags from the rows.
        copy_->layer_spec = basic_layer_ring_build_shown(copy_->model);
        // The list shows the layers as a tree, the ring keeps the
        // framework's order: each row finds its layer's entry.
        for (const Row_entry& r : rows_)
            if (layer_view_entry* e = basic_layer_ring_find(copy_->layer_spec, r.layer)) {
                e->selectable = (r.flags & bit_selectable) != 0 ? 1 : 0;
                e->visible = (r.flags & bit_visible) != 0 ? 1 : 0;
            }
    }
    closing_counts();
    // Gives up ownership of the record and leaves copy_ null, which marks the dialog as answered;
    // the counts are settled before that because they need the type.
    basic_post_value(copy_.release());
}

void View_form::destroyed_cb(Widget, XtPointer client, XtPointer)
{
    auto* self = static_cast<View_form*>(client);
    // Still holding the record means that no answer was posted, so the counts are settled here;
    // the record is freed along with the object.
    if (self->copy_ != nullptr)
        self->closing_counts();
    delete self;
}

} // namespace

// Does nothing without a record or a form. Otherwise the work is done in the constructor, and the
// callbacks carry on from there.
void basic_view_form(Basic_view_rec* edited, Widget form)
{
    if (edited == nullptr || form == nullptr)
        return;
    new View_form(edited, form);  // owned by the form: freed when it is destroyed
}
