// The visualisation dialog: the object types of one viewport type as a
// column of icons, beside each the icons of the vis methods it may use,
// the chosen one highlighted and hidden types marked. In value input OK
// posts a record made from the rows; in the direct editing of a view every
// change goes into the view at once (collected while "Freeze" is on), and
// the views dialog chooses the views a change goes into when the model is
// shown in several.

#include "basic_records_x/s_record_forms.h"

#include "s_form_parts.h"
#include "s_value_events.h"

#include "basic_core/o_view.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/s_view_dialogs.h"
#include "basic_records/s_vis_spec.h"
#include "basic_records/v_pattern.h"
#include "basic_records/v_vis_meth_rec.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_events.h"
#include "dialog/dia_value.h"
#include "frame/ima_draw.h"
#include "frame/ima_props.h"
#include "frame/zor_viewport_window.h"
#include "frame_popups/for_popups.h"
#include "runtime/mes.h"

#include <Xm/BulletinB.h>
#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>
#include <Xm/Separator.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// How many rows and columns of icons are visible at once. delete_row has the matching paging
// limits written out as rows - 4 and largest - 2, so these numbers and that method have to change
// together.
constexpr int shown_row_count = 5;
constexpr int shown_column_count = 3;
// Height in pixels of one line in the views dialog. The box drawn by draw_views takes 20 of them
// and one is left as a gap. The labels are spaced by this pitch and views_pressed divides by it,
// which keeps name, box and click on the same line.
constexpr int views_pitch = 21;

// One object type of the dialog with the methods offered for it. The null method is the whole
// hidden state: the method chosen before is not remembered, so showing the type again starts from
// the front of applicable.
struct Vis_row {
    zor_node_rec* type = nullptr;
    zor_node_rec* method = nullptr;  // none: hidden
    std::vector<zor_node_rec*> applicable;
};

// One line of the views dialog. What checked says depends on the operation: the view uses the
// current method, shows the current type, or contains the type at all.
struct Listed_view {
    Zor_object* view = nullptr;
    std::string name;
    bool checked = false;
};

// What the views dialog was opened for. It decides which views build_views lists, what a tick
// means, and which kind of change views_pressed passes on.
enum class Views_operation { method_choice, hide_unhide, insert_delete };

// Makes one change in the vis method spec of one view and has the view updated. The flag is the
// positive side of each kind: insert, unhide, or choose the given method; false means delete,
// hide, or go back to the default. The method is read for choose_method alone, so callers pass
// null for the other kinds. An object that is not a Basic_view, a null type or a view without a
// record leaves everything as it was.
void carry(Zor_object* view, zor_node_rec* type, zor_node_rec* method, Basic_vis_change_kind kind, bool flag)
{
    auto* shown = dynamic_cast<Basic_view*>(view);
    if (shown == nullptr || type == nullptr)
        return;
    objval_access_rec access;
    Basic_view_rec* record = shown->get_info(access);
    if (record == nullptr)
        return;
    // The default is the view's own type's.
    zor_node_rec* fallback = basic_default_vis_method(type, record->vp_type);
    switch (kind) {
    // Inserting gives the type the default method. Without a default nothing is set, because an
    // entry with a null method would mean a hidden type. Deleting a type that has no entry does
    // nothing.
    case Basic_vis_change_kind::insert_or_delete:
        if (flag) {
            if (fallback != nullptr)
                basic_vis_spec_set(record->vp_type, &record->vis_meth_spec, type, fallback);
        } else if (obj_view_entry* e = basic_vis_spec_find(record->vis_meth_spec, type)) {
            basic_vis_spec_remove(&record->vis_meth_spec, e);
        }
        break;
    // Unhiding sets the default method, not the one used before hiding. Hiding keeps the entry and
    // clears its method, so the type stays listed in the view, unlike after a delete.
    case Basic_vis_change_kind::hide_or_unhide:
        if (flag) {
            if (fallback != nullptr)
                basic_vis_spec_set(record->vp_type, &record->vis_meth_spec, type, fallback);
        } else if (obj_view_entry* e = basic_vis_spec_find(record->vis_meth_spec, type)) {
            e->vis_method = nullptr;
        }
        break;
    // Withdrawing a choice puts the default in its place. When the method to set is null the spec
    // stays unchanged.
    case Basic_vis_change_kind::choose_method:
        if (zor_node_rec* m = flag ? method : fallback)
            basic_vis_spec_set(record->vp_type, &record->vis_meth_spec, type, m);
        break;
    }
    // Reached from each case, also when the spec did not change. It takes the same access object
    // that get_info was given above.
    shown->update_info(access, true);
}

// State and callbacks of one open dialog. The object lives exactly as long as the form widget: the
// constructor registers destroyed_cb, which deletes it, so no other code may delete it and nothing
// may use it after the form is destroyed. The rows are the dialog's own copy of the list; a change
// goes first into the row, then through change_own_view or views_pressed into a view or into
// pending_. In value input the rows alone count, until ok_cb turns them into a record.
class Vis_form {
public:
    Vis_form(Basic_vis_meth_rec* record, Widget form);
    Vis_form(const Vis_form&) = delete;
    Vis_form& operator=(const Vis_form&) = delete;
    ~Vis_form();

private:
    void build();
    void set_bars();
    void redraw(bool forced);
    void pressed_methods(int x, int y, unsigned button);
    void pressed_types(XEvent* event);
    void change_own_view(zor_node_rec* type, zor_node_rec* method, Basic_vis_change_kind kind, bool flag);
    void hide_row(Vis_row& row, bool hide);
    void delete_row(std::size_t at);
    void add_row(zor_node_rec* type);
    Vis_row* row_at(int number);
    void popup_item(int item);
    void build_views(Views_operation operation);
    void open_views_dialog(Views_operation operation);
    void views_pressed(int y);
    void draw_views();
    void collect_candidates();
    void open_insert_form();
    void insert_confirmed();
    void apply_pending();
    zor_node_rec* row_default(const zor_node_rec* type) const;

    static void expose_cb(Widget, XtPointer client, XtPointer) { static_cast<Vis_form*>(client)->redraw(true); }
    static void press_cb(Widget w, XtPointer client, XEvent* event, Boolean*);
    static void bar_cb(Widget w, XtPointer client, XtPointer call);
    static void item_cb(Widget w, XtPointer client, XtPointer);
    static void ok_cb(Widget, XtPointer client, XtPointer);
    static void exit_cb(Widget, XtPointer client, XtPointer);
    static void freeze_cb(Widget w, XtPointer client, XtPointer);
    static void insert_ok_cb(Widget, XtPointer client, XtPointer) { static_cast<Vis_form*>(client)->insert_confirmed(); }
    static void insert_cancel_cb(Widget, XtPointer client, XtPointer);
    static void views_expose_cb(Widget, XtPointer client, XtPointer) { static_cast<Vis_form*>(client)->draw_views(); }
    static void views_exit_cb(Widget, XtPointer client, XtPointer);
    static void views_gone_cb(Widget, XtPointer client, XtPointer);
    static void insert_gone_cb(Widget, XtPointer client, XtPointer);
    static void destroyed_cb(Widget, XtPointer client, XtPointer) { delete static_cast<Vis_form*>(client); }

    zor_node_rec* vptype_;
    // Separates the two uses of the dialog. When true, no view is touched, the views dialog is not
    // opened, and the form has OK and Cancel instead of Exit and Freeze.
    bool value_input_;
    Zor_object* view_;
    Widget form_;
    std::vector<Vis_row> rows_;
    // Types offered by the insert form. They are collected once, at its first opening, and then
    // kept up to date as rows come and go.
    std::vector<zor_node_rec*> candidates_;
    bool candidates_built_ = false;
    // Length of the longest applicable list among the rows, which is the range of the horizontal
    // scroll bar. add_row can only raise it; delete_row computes it again when a longest row goes.
    int largest_ = 0;
    int w_ = 0, h_ = 0, b_ = 0;
    // Number of the first visible row and column, counted from 1, while the scroll bar values and
    // the vector indices count from 0.
    int first_row_ = 1, first_column_ = 1;
    // The scroll position last drawn. Zero matches no real position, so the first redraw is not
    // skipped.
    int shown_first_row_ = 0, shown_first_column_ = 0;
    // Row number the popup menu acts on, counted from 1. It is 0 when the menu was opened below
    // the last row, and row_at then returns null.
    int pointer_row_ = 0;
    Widget types_area_ = nullptr, methods_area_ = nullptr;
    Widget h_bar_ = nullptr, v_bar_ = nullptr;
    Widget popup_ = nullptr;
    Widget items_[4] = {};
    Widget insert_form_ = nullptr, insert_list_ = nullptr;
    Widget views_form_ = nullptr, views_area_ = nullptr;
    bool freeze_ = false;
    std::vector<Listed_view> views_;
    Views_operation views_operation_ = Views_operation::method_choice;
    // Changes held back while freeze_ is on. apply_pending carries them out when Freeze is
    // switched off or Exit is pressed; the destructor does not.
    std::vector<Basic_vis_pending> pending_;
    // The type and method that the views dialog is about. They are set before build_views, which
    // compares the views with them, and read again at each click in views_pressed.
    zor_node_rec* current_type_ = nullptr;
    zor_node_rec* current_method_ = nullptr;
};

// Index into items_ and into the table of texts in build. The index is also stored as the user
// data of each button and comes back through item_cb, so the order here and in that table must
// agree.
enum Popup_item { item_insert = 0, item_delete = 1, item_hide = 2, item_unhide = 3 };

// Copies the list of the record into rows, keeping its order, and looks up the applicable methods
// of each type. The list itself is only read; of the record, the dialog keeps the viewport type
// and the view.
Vis_form::Vis_form(Basic_vis_meth_rec* record, Widget form)
    : vptype_(record->vptype), value_input_(record->value_input != 0), view_(record->view), form_(form)
{
    for (obj_view_entry* e = record->list; e != nullptr; e = e->next) {
        Vis_row row;
        row.type = e->type;
        row.method = e->vis_method;
        row.applicable = basic_applicable_vis_methods(e->type, vptype_);
        largest_ = std::max(largest_, static_cast<int>(row.applicable.size()));
        rows_.push_back(std::move(row));
    }
    w_ = ima_props.get_icon_width_with_border();
    h_ = ima_props.get_icon_height_with_border();
    b_ = ima_props.get_border();
    // Counts this dialog for its viewport type; the destructor takes the count back. In both
    // places the layer status button is set after the count has changed.
    basic_view_dialog_count(vptype_, 0, 1);
    basic_views_set_layer_status_button();
    build();
    XtAddCallback(form_, XmNdestroyCallback, destroyed_cb, this);
}

Vis_form::~Vis_form()
{
    basic_view_dialog_count(vptype_, 0, -1);
    basic_views_set_layer_status_button();
    // The nested forms go with the dialog's form; they must not call back.
    if (views_form_ != nullptr)
        XtRemoveCallback(views_form_, XmNdestroyCallback, views_gone_cb, this);
    if (insert_form_ != nullptr)
        XtRemoveCallback(insert_form_, XmNdestroyCallback, insert_gone_cb, this);
}

// Builds the column of types, the scrolled field of methods, the popup menu and the buttons. Types
// and methods are two drawing areas of equal height with the same row pitch, so that a type and
// its methods stand on one line.
void Vis_form::build()
{
    // Each row takes an icon and the border above it, and one more border closes the bottom. With
    // icons 32 high and a border of 4 this gives 5 * 36 + 4 = 184.
    const Dimension area_height = static_cast<Dimension>(shown_row_count * (h_ + b_) + b_);
    Widget holder = XtVaCreateManagedWidget("obj_bb", xmBulletinBoardWidgetClass, form_, XmNmarginWidth, 0,
                                            XmNmarginHeight, 0, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment,
                                            XmATTACH_FORM, nullptr);
    types_area_ = XtVaCreateManagedWidget("obj_da", xmDrawingAreaWidgetClass, holder, XmNx, 0, XmNy, 0, XmNwidth,
                                          static_cast<Dimension>(w_ + 2 * b_), XmNheight, area_height,
                                          XmNborderWidth, 1, XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
    // With XmAPPLICATION_DEFINED Motif does not move the contents. The bars only report their
    // values, and redraw paints the icons that start at first_row_ and first_column_, which lets
    // the types area follow the vertical bar too.
    Widget pane = XtVaCreateManagedWidget("vis_sw", xmScrolledWindowWidgetClass, form_, XmNscrollingPolicy,
                                          XmAPPLICATION_DEFINED, XmNtopAttachment, XmATTACH_FORM,
                                          XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, holder, nullptr);
    methods_area_ = XtVaCreateManagedWidget("vis_da", xmDrawingAreaWidgetClass, pane, XmNwidth,
                                            static_cast<Dimension>(shown_column_count * (w_ + b_) + b_), XmNheight,
                                            area_height, XmNmarginWidth, 0, XmNmarginHeight, 0, nullptr);
    h_bar_ = XtVaCreateManagedWidget("h_scb", xmScrollBarWidgetClass, pane, XmNorientation, XmHORIZONTAL, nullptr);
    v_bar_ = XtVaCreateManagedWidget("h_scb", xmScrollBarWidgetClass, pane, XmNorientation, XmVERTICAL, nullptr);
    XmScrolledWindowSetAreas(pane, h_bar_, v_bar_, methods_area_);
    set_bars();
    // The drag callback makes the icons follow while the slider is being moved, not only when it
    // is released.
    for (Widget bar : {h_bar_, v_bar_})
        for (const char* reason : {XmNvalueChangedCallback, XmNdragCallback})
            XtAddCallback(bar, reason, bar_cb, this);
    for (Widget area : {types_area_, methods_area_}) {
        XtAddCallback(area, XmNexposeCallback, expose_cb, this);
        XtAddEventHandler(area, ButtonPressMask, False, press_cb, this);
    }

    popup_ = XmCreatePopupMenu(types_area_, const_cast<char*>("pop"), nullptr, 0);
    const struct {
        int number;
        const char* text;
    } items[] = {{99, "Insert object"}, {100, "Delete object"}, {101, "Hide object"}, {102, "Unhide object"}};
    for (int i = 0; i < 4; ++i) {
        items_[i] = basic_views_button(popup_, basic_views_text(items[i].number, items[i].text).c_str(), "item");
        XtVaSetValues(items_[i], XmNuserData, reinterpret_cast<XtPointer>(static_cast<intptr_t>(i)), nullptr);
        XtAddCallback(items_[i], XmNactivateCallback, item_cb, this);
    }

    if (value_input_) {
        Widget separator = nullptr, ok = nullptr, cancel = nullptr;
        for_ok_cancel_button(form_, pane, &separator, &ok, &cancel);
        XtAddCallback(ok, XmNactivateCallback, ok_cb, this);
        XtAddCallback(cancel, XmNactivateCallback, dia_cancel_form_cb, nullptr);
        return;
    }
    Widget separator = XtVaCreateManagedWidget("sep", xmSeparatorWidgetClass, form_, XmNtopAttachment, XmATTACH_WIDGET,
                                               XmNtopWidget, pane, XmNleftAttachment, XmATTACH_FORM,
                                               XmNrightAttachment, XmATTACH_FORM, nullptr);
    Widget exit = basic_views_button(form_, basic_views_frame_text(22, "Exit").c_str(), "Exit");
    XtVaSetValues(exit, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, separator, XmNleftAttachment, XmATTACH_FORM,
                  XmNbottomAttachment, XmATTACH_FORM, nullptr);
    Widget freeze = XtVaCreateManagedWidget("Freeze", xmToggleButtonWidgetClass, form_, XmNtopAttachment,
                                            XmATTACH_WIDGET, XmNtopWidget, separator, XmNleftAttachment,
                                            XmATTACH_WIDGET, XmNleftWidget, exit, XmNset, False, nullptr);
    basic_views_set_label(freeze, basic_views_text(118, "Freeze").c_str());
    XtAddCallback(exit, XmNactivateCallback, exit_cb, this);
    XtAddCallback(freeze, XmNvalueChangedCallback, freeze_cb, this);
}

void Vis_form::set_bars()
{
    // Motif needs a range of at least one, a slider that fits into it and a value of at most
    // maximum minus slider. With 12 rows, 5 shown and first row 3, the bar gets maximum 12, slider
    // 5 and value 2; a first row of 9 would be limited to value 7. An empty list gives maximum 1,
    // slider 1 and value 0. Setting the value this way does not call bar_cb, so callers redraw
    // themselves.
    auto set = [](Widget bar, int count, int shown, int first) {
        const int maximum = std::max(count, 1);
        const int slider = std::max(std::min(count, shown), 1);
        XtVaSetValues(bar, XmNminimum, 0, XmNmaximum, maximum, XmNsliderSize, std::min(slider, maximum), XmNvalue,
                      std::clamp(first - 1, 0, maximum - std::min(slider, maximum)), nullptr);
    };
    set(h_bar_, largest_, shown_column_count, first_column_);
    set(v_bar_, static_cast<int>(rows_.size()), shown_row_count, first_row_);
}

// Serves both bars and tells them apart by the widget. The bar counts from 0 and the first row or
// column from 1, the reverse of the step in set_bars. The unforced redraw does nothing when a drag
// reports the same position again.
void Vis_form::bar_cb(Widget w, XtPointer client, XtPointer call)
{
    auto* self = static_cast<Vis_form*>(client);
    const int value = static_cast<XmScrollBarCallbackStruct*>(call)->value;
    (w == self->h_bar_ ? self->first_column_ : self->first_row_) = value + 1;
    self->redraw(false);
}

// A diagonal line every 15 pixels over the icon's box.
void draw_hidden_mark(Widget w, int x, int y, int width, int height)
{
    Display* d = XtDisplay(w);
    GC gc = XCreateGC(d, XtWindow(w), 0, nullptr);
    Pixel fg = BlackPixelOfScreen(XtScreen(w));
    XtVaGetValues(w, XmNforeground, &fg, nullptr);
    XSetForeground(d, gc, fg);
    // The clip keeps the lines inside the icon's box; without it the first ones would run out to
    // the left and the last ones to the right.
    XRectangle clip{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                    static_cast<unsigned short>(height)};
    XSetClipRectangles(d, gc, 0, 0, &clip, 1, Unsorted);
    // Each line falls to the left at 45 degrees, so the starting points have to run on past the
    // right edge by the height to reach the lower right corner. For a box of 32 by 32 the offsets
    // are 0, 15, 30, 45 and 60.
    for (int s = 0; s < width + height; s += 15)
        XDrawLine(d, XtWindow(w), gc, x + s, y, x + s - height, y + height);
    XFreeGC(d, gc);
}

// Clears both areas and draws the visible part of the rows. Pass true when the contents changed or
// an area was exposed; with false the call returns at once if the scroll position is the one last
// drawn.
void Vis_form::redraw(bool forced)
{
    if (!forced && first_row_ == shown_first_row_ && first_column_ == shown_first_column_)
        return;
    shown_first_row_ = first_row_;
    shown_first_column_ = first_column_;
    for (Widget area : {types_area_, methods_area_}) {
        // There is no window to draw in before the widgets are realized. The expose callback draws
        // with forced set, so nothing is lost by returning here.
        if (!XtIsRealized(area))
            return;
        Dimension width = 0, height = 0;
        XtVaGetValues(area, XmNwidth, &width, XmNheight, &height, nullptr);
        // X takes a width or height of 0 in XClearArea as "up to the edge of the window", and a
        // smaller size would wrap round as unsigned, hence the test. The last argument asks for no
        // expose events, which would call redraw again without end.
        if (width > 2 && height > 2)
            XClearArea(XtDisplay(area), XtWindow(area), 1, 1, width - 2u, height - 2u, False);
    }
    int y = b_;
    // With first row 3 of 10 the indices run from 2 to 6, and y grows by one icon and one border
    // each time. The presses are turned back into rows by the same pitch.
    for (int r = first_row_ - 1; r >= 0 && r < static_cast<int>(rows_.size()) && r < first_row_ - 1 + shown_row_count;
         ++r, y += h_ + b_) {
        const Vis_row& row = rows_[static_cast<std::size_t>(r)];
        ima_draw_node_icon(types_area_, b_, y, row.type->applic_index, row.type->bitmap_index,
                           dbm_node_name(row.type), false);
        if (row.method == nullptr)
            draw_hidden_mark(types_area_, b_, y, w_, h_);
        int x = b_;
        for (int c = first_column_ - 1; c >= 0 && c < static_cast<int>(row.applicable.size()) &&
                                        c < first_column_ - 1 + shown_column_count;
             ++c, x += w_ + b_) {
            // The highlight compares pointers with the method of the row. A hidden row has none,
            // so none of its methods is highlighted.
            zor_node_rec* m = row.applicable[static_cast<std::size_t>(c)];
            ima_draw_node_icon(methods_area_, x, y, m->applic_index, m->bitmap_index, dbm_node_name(m),
                               m == row.method);
        }
    }
}

// Takes a row number counted from 1 and returns null outside the list. The pointer leads into
// rows_ and is void once a row is added or deleted.
Vis_row* Vis_form::row_at(int number)
{
    return number >= 1 && number <= static_cast<int>(rows_.size()) ? &rows_[static_cast<std::size_t>(number - 1)]
                                                                    : nullptr;
}

zor_node_rec* Vis_form::row_default(const zor_node_rec* type) const { return basic_default_vis_method(type, vptype_); }

void Vis_form::press_cb(Widget w, XtPointer client, XEvent* event, Boolean*)
{
    auto* self = static_cast<Vis_form*>(client);
    if (event->type != ButtonPress)
        return;
    if (w == self->methods_area_)
        self->pressed_methods(event->xbutton.x, event->xbutton.y, event->xbutton.button);
    else
        self->pressed_types(event);
}

// Button 1 chooses the method for the dialog's own view. Button 2 asks through the views dialog
// when more than one view holds the type, and otherwise works like button 1.
void Vis_form::pressed_methods(int x, int y, unsigned button)
{
    if (button != 1 && button != 2)
        return;
    // The border above an icon counts as part of it. With a pitch of 36, y = 80 and first row 3,
    // the press hits 80 / 36 + 3 = row 5. Columns work the same way, and presses beyond the row's
    // last method are dropped below.
    Vis_row* row = row_at(y / (h_ + b_) + first_row_);
    const int column = x / (w_ + b_) + first_column_;
    if (row == nullptr || column < 1 || column > static_cast<int>(row->applicable.size()))
        return;
    zor_node_rec* method = row->applicable[static_cast<std::size_t>(column - 1)];
    current_type_ = row->type;
    current_method_ = method;
    if (button == 2 && !value_input_) {
        build_views(Views_operation::method_choice);
        // The row stays as it is when the views dialog opens; it changes in views_pressed when the
        // user ticks the dialog's own view.
        if (views_.size() > 1) {
            open_views_dialog(Views_operation::method_choice);
            return;
        }
    }
    // Choosing a method for a hidden type passes this test, since its method is null, and so makes
    // the type visible again.
    if (method == row->method)
        return;
    row->method = method;
    redraw(true);
    change_own_view(row->type, method, Basic_vis_change_kind::choose_method, true);
}

// Button 3 opens the popup menu for the row under the pointer, button 1 switches that row between
// hidden and shown.
void Vis_form::pressed_types(XEvent* event)
{
    const unsigned button = event->xbutton.button;
    const int number = event->xbutton.y / (h_ + b_) + first_row_;
    Vis_row* row = row_at(number);
    if (button == 3) {
        // The number is kept because the menu item is activated later, by an event that no longer
        // knows the row. Beside the rows only the insert item stays usable.
        pointer_row_ = row != nullptr ? number : 0;
        XtSetSensitive(items_[item_delete], row != nullptr && cdl_node_is_udot_node(row->type));
        XtSetSensitive(items_[item_hide], row != nullptr && row->method != nullptr);
        XtSetSensitive(items_[item_unhide], row != nullptr && row->method == nullptr);
        XtSetSensitive(items_[item_insert], True);
        XmMenuPosition(popup_, &event->xbutton);
        XtManageChild(popup_);
        return;
    }
    if (button != 1 || row == nullptr)
        return;
    pointer_row_ = number;
    current_type_ = row->type;
    const bool hide = row->method != nullptr;
    hide_row(*row, hide);
    // The flag says visible, not hidden, which is why it is the reverse of hide.
    change_own_view(row->type, nullptr, Basic_vis_change_kind::hide_or_unhide, !hide);
}

// Changes the row alone; the caller passes the change on to a view. A type without applicable
// methods has nothing to be drawn with and stays hidden even when it should be shown.
void Vis_form::hide_row(Vis_row& row, bool hide)
{
    row.method = hide || row.applicable.empty() ? nullptr : row.applicable.front();
    redraw(true);
}

// Passes a change made in the rows on to the view the dialog was opened for. In value input, or
// without a view, the change stays in the rows. While Freeze is on it is collected, otherwise it
// is carried out at once.
void Vis_form::change_own_view(zor_node_rec* type, zor_node_rec* method, Basic_vis_change_kind kind, bool flag)
{
    if (value_input_ || view_ == nullptr)
        return;
    if (freeze_)
        basic_vis_collect_change(pending_, {view_, flag, type, method, kind});
    else
        carry(view_, type, method, kind, flag);
}

void Vis_form::item_cb(Widget w, XtPointer client, XtPointer)
{
    XtPointer data = nullptr;
    XtVaGetValues(w, XmNuserData, &data, nullptr);
    static_cast<Vis_form*>(client)->popup_item(static_cast<int>(reinterpret_cast<intptr_t>(data)));
}

// Carries out a menu item for the row in pointer_row_. Insert needs no row and comes first. For
// the other items the views dialog takes over if several views are concerned, and the row is then
// left alone until a view is clicked.
void Vis_form::popup_item(int item)
{
    if (item == item_insert) {
        open_insert_form();
        return;
    }
    Vis_row* row = row_at(pointer_row_);
    if (row == nullptr)
        return;
    current_type_ = row->type;
    const Views_operation operation = item == item_delete ? Views_operation::insert_delete : Views_operation::hide_unhide;
    if (!value_input_) {
        build_views(operation);
        if (views_.size() > 1) {
            open_views_dialog(operation);
            return;
        }
    }
    // The type is copied before delete_row, because the erased element makes row invalid while the
    // view still has to be told which type went.
    zor_node_rec* type = row->type;
    if (item == item_delete) {
        delete_row(static_cast<std::size_t>(pointer_row_ - 1));
        change_own_view(type, nullptr, Basic_vis_change_kind::insert_or_delete, false);
    } else {
        const bool hide = item == item_hide;
        hide_row(*row, hide);
        change_own_view(type, nullptr, Basic_vis_change_kind::hide_or_unhide, !hide);
    }
}

// Removes a row and brings all that depends on the rows back into range: the longest row, the
// scroll position, the bars and the list of types on offer. The view is told by the caller.
void Vis_form::delete_row(std::size_t at)
{
    if (at >= rows_.size())
        return;
    zor_node_rec* type = rows_[at].type;
    const int count = static_cast<int>(rows_[at].applicable.size());
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(at));
    // The maximum can only shrink when a row that had it goes. With the longest list falling from
    // 6 to 4, column 2 is the last first column that still fills three places, so a first column
    // of 4 is taken back to 2. Below three methods it becomes 1.
    if (count == largest_) {
        int largest = 0;
        for (const Vis_row& r : rows_)
            largest = std::max(largest, static_cast<int>(r.applicable.size()));
        if (largest != largest_ && first_column_ > largest - 2)
            first_column_ = largest < 3 ? 1 : largest - 2;
        largest_ = largest;
    }
    const int rows = static_cast<int>(rows_.size());
    // The same for rows: with 7 left, row 3 is the last one that can stand first and still fill
    // five lines, and with fewer than 5 left the list starts at row 1.
    if (first_row_ > rows - 4)
        first_row_ = rows < 5 ? 1 : rows - 4;
    set_bars();
    // The type is offered again, first.
    if (insert_form_ != nullptr) {
        // The type goes to the front of the vector and to position 1 of the list widget, so that
        // both shift by one together. insert_confirmed finds the types by their positions.
        candidates_.insert(candidates_.begin(), type);
        XmString item = XmStringCreateLocalized(const_cast<char*>(dbm_node_name(type)));
        XmListAddItemUnselected(insert_list_, item, 1);
        XmStringFree(item);
    }
    redraw(true);
}

// Appends a visible row drawn by its first applicable method. A type without such methods gets no
// row. The caller has to set the bars and redraw, which lets insert_confirmed do so once for
// several types.
void Vis_form::add_row(zor_node_rec* type)
{
    Vis_row row;
    row.type = type;
    row.applicable = basic_applicable_vis_methods(type, vptype_);
    if (row.applicable.empty())
        return;
    row.method = row.applicable.front();
    largest_ = std::max(largest_, static_cast<int>(row.applicable.size()));
    rows_.push_back(std::move(row));
}

// The views of the ten viewports, once each, named by their names or by
// their slots.
void Vis_form::build_views(Views_operation operation)
{
    views_.clear();
    for (int slot = 0; slot < c_max_viewports; ++slot) {
        Zor_viewport_window* viewport = glob_viewport_arr[slot];
        Zor_object* view = viewport != nullptr ? viewport->get_corresponding_view() : nullptr;
        auto* shown = dynamic_cast<Basic_view*>(view);
        // Several viewports may show one view, and it is then listed under the first of their
        // slots.
        if (shown == nullptr || std::any_of(views_.begin(), views_.end(), [&](auto& v) { return v.view == view; }))
            continue;
        Basic_view_rec* record = shown->record();
        obj_view_entry* entry = record != nullptr ? basic_vis_spec_find(record->vis_meth_spec, current_type_) : nullptr;
        const Basic_vis_pending* insert = nullptr;
        const Basic_vis_pending* same = nullptr;
        const Basic_vis_change_kind kind = operation == Views_operation::method_choice ? Basic_vis_change_kind::choose_method
                                           : operation == Views_operation::hide_unhide ? Basic_vis_change_kind::hide_or_unhide
                                                                                        : Basic_vis_change_kind::insert_or_delete;
        // Looks for held back changes for this view and type: an insert, which makes the type
        // present although the record does not know it yet, and a change of the kind now asked
        // about.
        for (const Basic_vis_pending& p : pending_)
            if (p.view == view && p.type == current_type_) {
                if (p.kind == Basic_vis_change_kind::insert_or_delete && p.checked)
                    insert = &p;
                if (p.kind == kind)
                    same = &p;
            }
        // A view without the type has nothing to choose or hide. After this test either entry or
        // insert is set for those two operations, and the switch below relies on it when it reads
        // entry->vis_method without a check.
        if (operation != Views_operation::insert_delete && entry == nullptr && insert == nullptr)
            continue;
        Listed_view listed;
        listed.view = view;
        const char* name = view->get_name();
        listed.name = name != nullptr && *name != '\0' ? name : "View " + std::to_string(slot + 1);
        if (listed.name.size() > 29)
            listed.name.resize(29);  // the field holds 31 with the two blanks
        listed.name += "  ";
        zor_node_rec* fallback = row_default(current_type_);
        switch (operation) {
        // What is pending goes before what the record holds. A pending choice that was cleared
        // means the default, and so does a pending insert, so in both cases the tick shows whether
        // the default is the current method.
        case Views_operation::method_choice:
            if (same != nullptr)
                listed.checked = same->checked ? same->method == current_method_ : fallback == current_method_;
            else if (insert != nullptr)
                listed.checked = fallback == current_method_;
            else
                listed.checked = entry->vis_method == current_method_;
            break;
        case Views_operation::hide_unhide:
            listed.checked = same != nullptr ? same->checked : insert != nullptr || entry->vis_method != nullptr;
            break;
        case Views_operation::insert_delete:
            listed.checked = same != nullptr ? same->checked : entry != nullptr;
            break;
        }
        views_.push_back(std::move(listed));
    }
}

void Vis_form::open_views_dialog(Views_operation operation)
{
    // A views dialog still open for an earlier question is replaced. Its destroy callback is
    // removed and the members are cleared first, so that its end cannot disturb the new form.
    if (views_form_ != nullptr) {
        Widget shell = XtParent(views_form_);
        XtRemoveCallback(views_form_, XmNdestroyCallback, views_gone_cb, this);
        views_form_ = nullptr;
        views_area_ = nullptr;
        XtDestroyWidget(shell);
    }
    views_operation_ = operation;
    views_form_ = for_create_form(form_, "view", true);
    std::string visible = basic_views_frame_text(117, "Visible");
    // Pads the heading with blanks on both sides up to a width taken from another text. With the
    // English texts the width is 15 + 5 = 20; "Visible" has 7 letters, leaving 13 blanks, 6 before
    // and 7 after.
    const std::size_t wide = basic_views_frame_text(24, "View attributes").size() + 5;
    if (visible.size() < wide)
        visible = std::string((wide - visible.size()) / 2, ' ') + visible +
                  std::string(wide - visible.size() - (wide - visible.size()) / 2, ' ');
    Widget heading = basic_views_label(views_form_, "label", visible.c_str());
    XtVaSetValues(heading, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, nullptr);
    Widget top = XtVaCreateManagedWidget("sep", xmSeparatorWidgetClass, views_form_, XmNtopAttachment,
                                         XmATTACH_WIDGET, XmNtopWidget, heading, XmNleftAttachment, XmATTACH_FORM,
                                         XmNrightAttachment, XmATTACH_FORM, nullptr);
    // At least one line high, because an X window cannot have the height 0.
    const Dimension height = static_cast<Dimension>(views_pitch * std::max<std::size_t>(views_.size(), 1));
    views_area_ = XtVaCreateManagedWidget("view_da", xmDrawingAreaWidgetClass, views_form_, XmNwidth, 15, XmNheight,
                                          height, XmNmarginWidth, 0, XmNmarginHeight, 0, XmNtopAttachment,
                                          XmATTACH_WIDGET, XmNtopWidget, top, XmNleftAttachment, XmATTACH_FORM,
                                          XmNleftOffset, 4, nullptr);
    for (std::size_t i = 0; i < views_.size(); ++i) {
        Widget label = basic_views_label(views_form_, "str", views_[i].name.c_str());
        // Each label hangs from the upper separator by its own offset, not from the label above
        // it. The offset and the fixed height match the boxes of draw_views, whatever the font.
        XtVaSetValues(label, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, top, XmNtopOffset,
                      static_cast<int>(i) * views_pitch, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, views_area_,
                      XmNleftOffset, 8, XmNheight, static_cast<Dimension>(views_pitch), XmNrecomputeSize, False,
                      nullptr);
    }
    Widget bottom = XtVaCreateManagedWidget("sep", xmSeparatorWidgetClass, views_form_, XmNtopAttachment,
                                            XmATTACH_WIDGET, XmNtopWidget, views_area_, XmNleftAttachment,
                                            XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
    Widget exit = basic_views_button(views_form_, basic_views_frame_text(22, "Exit").c_str(), "Exit");
    XtVaSetValues(exit, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, bottom, XmNleftAttachment, XmATTACH_FORM,
                  XmNbottomAttachment, XmATTACH_FORM, nullptr);
    XtAddCallback(exit, XmNactivateCallback, views_exit_cb, this);
    XtAddCallback(views_area_, XmNexposeCallback, views_expose_cb, this);
    XtAddEventHandler(
        views_area_, ButtonPressMask, False,
        [](Widget, XtPointer client, XEvent* event, Boolean*) {
            if (event->type == ButtonPress && event->xbutton.button == 1)
                static_cast<Vis_form*>(client)->views_pressed(event->xbutton.y);
        },
        this);
    XtAddCallback(views_form_, XmNdestroyCallback, views_gone_cb, this);
    Position x = 0, y = 0;
    XtVaGetValues(XtParent(form_), XmNx, &x, XmNy, &y, nullptr);
    dia_position_form(views_form_, x + 175, y + 160);
    XtManageChild(views_form_);
}

void Vis_form::draw_views()
{
    if (views_area_ == nullptr || !XtIsRealized(views_area_))
        return;
    Display* d = XtDisplay(views_area_);
    GC gc = XCreateGC(d, XtWindow(views_area_), 0, nullptr);
    Pixel fg = BlackPixelOfScreen(XtScreen(views_area_));
    XtVaGetValues(views_area_, XmNforeground, &fg, nullptr);
    XSetForeground(d, gc, fg);
    XClearWindow(d, XtWindow(views_area_));
    for (std::size_t i = 0; i < views_.size(); ++i) {
        const int y = views_pitch * static_cast<int>(i) + 1;
        // XDrawRectangle covers one pixel more than the width and height it is given,
        // XFillRectangle does not. The frame of 13 by 19 therefore takes the same 14 by 20 pixels
        // as the filled box.
        if (views_[i].checked)
            XFillRectangle(d, XtWindow(views_area_), gc, 1, y, 14, 20);
        else
            XDrawRectangle(d, XtWindow(views_area_), gc, 1, y, 13, 19);
    }
    XFreeGC(d, gc);
}

// Switches the tick of the clicked view, brings the row into line if it is the dialog's own view,
// and then collects the change or carries it out. With the pitch of 21, y = 50 gives index 2, the
// third view. Clicks below the last line are ignored.
void Vis_form::views_pressed(int y)
{
    const int at = y / views_pitch;
    if (at < 0 || at >= static_cast<int>(views_.size()))
        return;
    Listed_view& listed = views_[static_cast<std::size_t>(at)];
    listed.checked = !listed.checked;
    draw_views();
    const bool checked = listed.checked;
    Zor_object* view = listed.view;
    zor_node_rec* type = current_type_;
    auto row = std::find_if(rows_.begin(), rows_.end(), [&](const Vis_row& r) { return r.type == type; });
    Basic_vis_change_kind kind = Basic_vis_change_kind::insert_or_delete;
    switch (views_operation_) {
    case Views_operation::method_choice:
        kind = Basic_vis_change_kind::choose_method;
        // The rows show the dialog's own view only; a click on another view leaves them alone.
        if (view == view_ && row != rows_.end()) {
            row->method = checked ? current_method_ : (row->applicable.empty() ? nullptr : row->applicable.front());
            redraw(true);
        }
        break;
    case Views_operation::hide_unhide:
        kind = Basic_vis_change_kind::hide_or_unhide;
        // A tick means visible here, so the row is hidden when the tick is taken away.
        if (view == view_ && row != rows_.end())
            hide_row(*row, !checked);
        break;
    case Views_operation::insert_delete:
        if (view == view_) {
            if (checked && row == rows_.end()) {
                add_row(type);
                std::erase(candidates_, type);
                set_bars();
                redraw(true);
            } else if (!checked && row != rows_.end()) {
                delete_row(static_cast<std::size_t>(row - rows_.begin()));
            }
        }
        break;
    }
    if (freeze_) {
        basic_vis_collect_change(pending_, {view, checked, type, current_method_, kind});
        return;
    }
    // Clearing the choice of a type drawn by its first method hides it there.
    row = std::find_if(rows_.begin(), rows_.end(), [&](const Vis_row& r) { return r.type == type; });
    if (kind == Basic_vis_change_kind::choose_method && !checked && row != rows_.end() && !row->applicable.empty() &&
        row->method == row->applicable.front())
        carry(view, type, nullptr, Basic_vis_change_kind::hide_or_unhide, false);
    else
        carry(view, type, current_method_, kind, checked);
}

// Every root object type of the configuration whose vis methods serve the
// dialog's viewport type, with its subclasses, unless it has a row.
void Vis_form::collect_candidates()
{
    // Set once and not taken back, so that types already inserted are not offered again by a
    // second collection.
    candidates_built_ = true;
    std::vector<zor_node_rec*> pending;
    // Only types without a superclass are tested here. Their subclasses follow without a test of
    // their own; add_row later drops a type that has no applicable methods.
    for (zor_node_rec* t = cdl_get_objects_of_application(glob_application_description()); t != nullptr; t = t->right)
        if (cdl_get_is_subclass_of_of_object(t) == nullptr) {
            bool serves = false;
            for (zor_node_rec* m = cdl_get_vis_methods_of_object(t); m != nullptr && !serves; m = m->right)
                serves = basic_vis_method_serves_vptype(m, vptype_);
            if (serves)
                pending.push_back(t);
        }
    // Each root, then its subclasses depth first.
    for (zor_node_rec* root : pending) {
        std::vector<zor_node_rec*> stack{root};
        while (!stack.empty()) {
            zor_node_rec* t = stack.back();
            stack.pop_back();
            // A type that has a row or is already listed is not added, but its subclasses are
            // still visited.
            const bool has_row = std::any_of(rows_.begin(), rows_.end(), [&](const Vis_row& r) { return r.type == t; });
            if (!has_row && std::find(candidates_.begin(), candidates_.end(), t) == candidates_.end())
                candidates_.push_back(t);
            std::vector<zor_node_rec*> subclasses;
            for (zor_node_rec* s = cdl_get_has_subclasses_of_object(t); s != nullptr; s = s->right)
                subclasses.push_back(const_cast<zor_node_rec*>(basic_list_member_node(s)));
            // Pushed in reverse, so that the first subclass is taken from the stack first. For a
            // root A with subclasses B and C, and D below B, the order is A, B, D, C.
            stack.insert(stack.end(), subclasses.rbegin(), subclasses.rend());
            if (stack.size() > 100000)
                break;  // a damaged schema
        }
    }
}

void Vis_form::open_insert_form()
{
    // After the first opening the form is only hidden by OK and Cancel, so it is shown again with
    // the list it has.
    if (insert_form_ != nullptr) {
        XtManageChild(insert_form_);
        return;
    }
    if (!candidates_built_)
        collect_candidates();
    insert_form_ = for_create_form(form_, basic_views_text(98, "Object").c_str(), true);
    // The width of the 26 capitals divided by 26 gives an average letter. The lower limit of 1
    // keeps the width of the list above zero.
    const int char_width =
        std::max(basic_views_text_width(insert_form_, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 7 * 26) / 26, 1);
    Arg args[4];
    Cardinal n = 0;
    XtSetArg(args[n], XmNselectionPolicy, XmMULTIPLE_SELECT), ++n;
    XtSetArg(args[n], XmNvisibleItemCount, 10), ++n;
    XtSetArg(args[n], XmNwidth, 15 * char_width), ++n;
    insert_list_ = XmCreateScrolledList(insert_form_, const_cast<char*>("list"), args, n);
    // XmCreateScrolledList returns the list, but its parent, the scrolled window, is the child of
    // the form and has to carry the attachments.
    XtVaSetValues(XtParent(insert_list_), XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                  XmNrightAttachment, XmATTACH_FORM, nullptr);
    for (zor_node_rec* t : candidates_) {
        XmString item = XmStringCreateLocalized(const_cast<char*>(dbm_node_name(t)));
        // Position 0 appends at the end, so the list has the order of candidates_. Motif copies
        // the string, which is why it can be freed at once.
        XmListAddItemUnselected(insert_list_, item, 0);
        XmStringFree(item);
    }
    XtManageChild(insert_list_);
    Widget separator = nullptr, ok = nullptr, cancel = nullptr;
    for_ok_cancel_button(insert_form_, XtParent(insert_list_), &separator, &ok, &cancel);
    XtAddCallback(ok, XmNactivateCallback, insert_ok_cb, this);
    XtAddCallback(cancel, XmNactivateCallback, insert_cancel_cb, this);
    XtAddCallback(insert_form_, XmNdestroyCallback, insert_gone_cb, this);
    Position x = 0, y = 0;
    XtVaGetValues(XtParent(form_), XmNx, &x, XmNy, &y, nullptr);
    dia_position_form(insert_form_, x + 175, y + 160);
    XtManageChild(insert_form_);
}

void Vis_form::insert_cancel_cb(Widget, XtPointer client, XtPointer)
{
    auto* self = static_cast<Vis_form*>(client);
    if (self->insert_form_ != nullptr)
        XtUnmanageChild(self->insert_form_);
}

// Gives each selected type a row, unless several views are shown: then the views dialog is opened
// for the first selected type and no row is added here.
void Vis_form::insert_confirmed()
{
    XtUnmanageChild(insert_form_);
    int* positions = nullptr;
    int count = 0;
    if (!XmListGetSelectedPos(insert_list_, &positions, &count) || count == 0)
        return;
    // The types are copied out before anything is deleted, because each deletion shifts the
    // positions behind it. The list counts from 1, hence the step down by one.
    std::vector<zor_node_rec*> chosen;
    for (int i = 0; i < count; ++i)
        if (positions[i] >= 1 && positions[i] <= static_cast<int>(candidates_.size()))
            chosen.push_back(candidates_[static_cast<std::size_t>(positions[i] - 1)]);
    XtFree(reinterpret_cast<char*>(positions));
    if (chosen.empty())
        return;
    current_type_ = chosen.front();
    if (!value_input_) {
        build_views(Views_operation::insert_delete);
        if (views_.size() > 1) {
            open_views_dialog(Views_operation::insert_delete);
            return;
        }
    }
    for (zor_node_rec* type : chosen) {
        add_row(type);
        // Offered no more during this dialog, also when it got no row.
        const auto at = std::find(candidates_.begin(), candidates_.end(), type);
        if (at != candidates_.end()) {
            // The list entry goes first, while the iterator still gives its position; the erase in
            // the next line makes the iterator invalid.
            XmListDeletePos(insert_list_, static_cast<int>(at - candidates_.begin()) + 1);
            candidates_.erase(at);
        }
    }
    set_bars();
    redraw(true);
    // Only the first chosen type goes into the view, as the views dialog
    // would have asked about it alone.
    change_own_view(chosen.front(), nullptr, Basic_vis_change_kind::insert_or_delete, true);
}

// Carries out the held back changes in the order in which they are stored, then empties the store
// so that they cannot be applied twice.
void Vis_form::apply_pending()
{
    for (const Basic_vis_pending& p : pending_)
        carry(p.view, p.type, p.method, p.kind, p.checked);
    pending_.clear();
}

// Makes a new record from the rows and posts it as the answer. Hidden types are included with
// their null method, so they stay apart from types that were deleted. If no record can be made,
// nothing is posted.
void Vis_form::ok_cb(Widget, XtPointer client, XtPointer)
{
    auto* self = static_cast<Vis_form*>(client);
    auto* answer = static_cast<Basic_vis_meth_rec*>(dbm_new_value(&n_basic_vis_meth_rec));
    if (answer == nullptr)
        return;
    answer->vptype = self->vptype_;
    for (const Vis_row& r : self->rows_)
        basic_vis_spec_append(&answer->list, r.type, r.method);
    basic_post_value(answer);
}

// Leaving the dialog applies what Freeze held back. This has to come before the form is cancelled,
// since pending_ belongs to this object and the object goes with the form.
void Vis_form::exit_cb(Widget, XtPointer client, XtPointer)
{
    static_cast<Vis_form*>(client)->apply_pending();
    dia_cancel_form_cb(nullptr, nullptr, nullptr);
}

void Vis_form::freeze_cb(Widget w, XtPointer client, XtPointer)
{
    auto* self = static_cast<Vis_form*>(client);
    // The member still holds the old state here, so this is the moment Freeze is switched off, and
    // the collected changes go into the views.
    if (self->freeze_)
        self->apply_pending();
    self->freeze_ = XmToggleButtonGetState(w);
}

void Vis_form::views_exit_cb(Widget, XtPointer client, XtPointer)
{
    auto* self = static_cast<Vis_form*>(client);
    if (self->views_form_ != nullptr) {
        Widget shell = XtParent(self->views_form_);
        self->views_form_ = nullptr;
        XtDestroyWidget(shell);
    }
}

void Vis_form::views_gone_cb(Widget w, XtPointer client, XtPointer)
{
    auto* self = static_cast<Vis_form*>(client);
    // An earlier views form goes after the next one was made.
    if (self->views_form_ == w) {
        self->views_form_ = nullptr;
        self->views_area_ = nullptr;
    }
}

void Vis_form::insert_gone_cb(Widget w, XtPointer client, XtPointer)
{
    auto* self = static_cast<Vis_form*>(client);
    if (self->insert_form_ == w)
        self->insert_form_ = nullptr;
}

} // namespace

// Entry point that fills the given form with the dialog. Without a record or a form it does
// nothing.
void basic_vis_meth_form(Basic_vis_meth_rec* value, Widget dialog)
{
    if (value == nullptr || dialog == nullptr)
        return;
    new Vis_form(value, dialog);  // owned by the form: freed when it is destroyed
}
