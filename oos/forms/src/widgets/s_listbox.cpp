// Script properties and events of list boxes, and the group conversions
// that list boxes and combo boxes share.
#include "core/forms_script.h"
#include "runtime/zor_version.h"

#include <Xm/List.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Null means the cell gave no list box; callers must test for it before touching the widget, and
// the getters then leave the result unset.
Forms_ListBox* list_of(Kex_symbol_rec* cell)
{
    return for_object_of_type<Forms_ListBox>(cell, att_forms_ListBox, "the widget of this value");
}

// On false the error has already been reported and the caller must not pass the number on.
bool read_int(Kex_symbol_rec* value, int& out)
{
    if (kex_read_integer(value->deref(), &out))
        return true;
    for_report_wrong_type();
    return false;
}

// Binds the procedure to each of the callback lists of one widget; a
// missing widget binds nothing.
zor_boolean bind_all(Kex_symbol_rec* object, Kex_symbol_rec* value, Widget target,
                     std::initializer_list<const char*> callbacks)
{
    // Tested before the target, so a value that is no procedure is reported even when the widget
    // is missing.
    if (!kex_is_procedure(value)) {
        for_report_wrong_type();
        return true;
    }
    if (target == nullptr)
        return true;
    // Every callback list gets its own binding to the same procedure, so the script cannot tell
    // from the binding alone which of them fired.
    for (const char* callback : callbacks)
        forms_bind_event(object, value, Forms_event_kind::callback, callback, target);
    return true;
}

// Takes the bar from the list box by direction, true for the vertical one. A list box without that
// bar gives bind_all a null target, which binds nothing but still has the procedure's type
// checked.
zor_boolean bind_scroll(Kex_symbol_rec* object, Kex_symbol_rec* value, bool vertical)
{
    Forms_ListBox* self = list_of(object);
    if (self == nullptr)
        return true;
    // Every movement but the value change that follows it.
    return bind_all(object, value, self->scroll_bar(vertical),
                    {XmNincrementCallback, XmNdecrementCallback, XmNpageIncrementCallback,
                     XmNpageDecrementCallback, XmNtoTopCallback, XmNtoBottomCallback, XmNdragCallback});
}

} // namespace

// Geometry and visibility belong to the scrolled window around the list.
#define LISTBOX_WINDOW_PROPERTY(NAME, TYPE, READ, RETURN)                                        \
    void get_listbox_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)         \
    {                                                                                            \
        if (auto* self = list_of(object))                                                        \
            RETURN(result, for_core_get_##NAME(XtParent(self->widget)));                         \
    }                                                                                            \
    zor_boolean set_listbox_##NAME(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)   \
    {                                                                                            \
        auto* self = list_of(object);                                                            \
        TYPE v{};                                                                                \
        if (self == nullptr)                                                                     \
            return true;                                                                         \
        if (!READ(value->deref(), &v))                                                           \
            for_report_wrong_type();                                                             \
        else                                                                                     \
            for_core_set_##NAME(XtParent(self->widget), v);                                      \
        return true;                                                                             \
    }

// Each use makes one getter and one setter pair, such as get_listbox_Left and set_listbox_Left.
// Both go through XtParent(self->widget), because self->widget is the list itself and moving or
// hiding that alone would leave its scrolled window in place. READ must fill a TYPE and RETURN
// must accept what the matching for_core_get function gives. A value of the wrong type is reported
// and changes nothing.
LISTBOX_WINDOW_PROPERTY(Left, int, kex_read_integer, kex_return_integer)
LISTBOX_WINDOW_PROPERTY(Top, int, kex_read_integer, kex_return_integer)
LISTBOX_WINDOW_PROPERTY(Width, int, kex_read_integer, kex_return_integer)
LISTBOX_WINDOW_PROPERTY(Height, int, kex_read_integer, kex_return_integer)
LISTBOX_WINDOW_PROPERTY(Visible, bool, kex_read_boolean, kex_return_boolean)
#undef LISTBOX_WINDOW_PROPERTY

bool for_read_string_group(Kex_symbol_rec* value, std::vector<std::string>& texts)
{
    // The value may be a reference to another cell, so it is resolved once and the same cell is
    // used for the check and the walk.
    const Kex_symbol_rec* cell = value->deref();
    // False is returned only here, for a value that is not a readable group; texts is then left as
    // it came.
    if (!kex_init_group_read(cell)) {
        for_report_wrong_type();
        return false;
    }
    element_pointer at = nullptr;
    // An empty group has no first element, so the loop is skipped and the call still succeeds.
    // Elements are appended without clearing texts, so callers pass a fresh vector.
    if (kex_group_get_first(cell, &at)) {
        do {
            const char* text = nullptr;
            // The walk ends at the first element that cannot be read as a string and keeps those
            // before it. If the third of four elements is refused, texts holds two entries and the
            // result is still true.
            if (!kex_read_string(at, &text))
                break;
            // A std::string must not be built from a null pointer, so a null text becomes an empty
            // entry and keeps its place in the order.
            texts.emplace_back(text != nullptr ? text : "");
        } while (kex_group_next(&at));
    }
    // True means that the value was a group, not that all its elements were read.
    return true;
}

// The counterpart of for_read_string_group: elements are stored in vector order, and an empty
// vector returns an empty group rather than leaving the result unset.
void for_return_string_group(Kex_symbol_rec* result, const std::vector<std::string>& texts)
{
    kex_init_group_return(result);
    for (const std::string& text : texts) {
        // A new cell for each element, so nothing from the previous text carries over.
        Kex_symbol_rec cell;
        cell.set_string(text.c_str());
        kex_store_group_symbol(result, &cell);
    }
}

void get_listbox_MultiSelect(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = list_of(object))
        kex_return_string(result, self->get_MultiSelect().c_str());
}

zor_boolean set_listbox_MultiSelect(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = list_of(object);
    const char* text = nullptr;
    if (self == nullptr)
        return true;
    // A null text from a successful read is treated as the empty string; only a failed read counts
    // as a wrong type.
    if (!kex_read_string(value->deref(), &text))
        for_report_wrong_type();
    else
        self->set_MultiSelect(text != nullptr ? text : "");
    return true;
}

void get_listbox_List(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = list_of(object))
        for_return_string_group(result, self->get_List());
}

zor_boolean set_listbox_List(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = list_of(object);
    std::vector<std::string> texts;
    // The vector starts empty because the reader appends. The list is replaced in one call, with
    // whatever was read before the first element that is no string.
    if (self != nullptr && for_read_string_group(value, texts))
        self->set_List(texts);
    return true;
}

// Returns a group even for a single choice, since several rows can be selected at once; the
// ListIndex of a combo box is a plain integer instead.
void get_listbox_ListIndex(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    auto* self = list_of(object);
    if (self == nullptr)
        return;
    // Started only once the list box is known. With nothing selected the loop adds nothing and the
    // script gets an empty group.
    kex_init_group_return(result);
    for (int position : self->get_ListIndex()) {
        Kex_symbol_rec cell;
        cell.set_integer(position);
        kex_store_group_symbol(result, &cell);
    }
}

zor_boolean set_listbox_ListIndex(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = list_of(object);
    if (self == nullptr)
        return true;
    const Kex_symbol_rec* cell = value->deref();
    // A bare integer is not a group, so it is reported and the selection stays as it was; a single
    // row has to be given as a group of one.
    if (!kex_init_group_read(cell)) {
        for_report_wrong_type();
        return true;
    }
    std::vector<int> positions;
    element_pointer at = nullptr;
    if (kex_group_get_first(cell, &at)) {
        do {
            int position = 0;
            // As with strings, the first element that is no integer ends the walk, and the
            // positions before it are still applied.
            if (!kex_read_integer(at, &position))
                break;
            positions.push_back(position);
        } while (kex_group_next(&at));
    }
    // All positions are collected first and handed over in one call, in the order given and with
    // duplicates kept. An empty group reaches this call too, as an empty vector.
    self->set_ListIndex(positions);
    return true;
}

void get_listbox_ListCount(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = list_of(object))
        kex_return_integer(result, self->get_ListCount());
}

void get_listbox_ValueVS(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = list_of(object))
        kex_return_integer(result, self->get_ValueVS());
}

zor_boolean set_listbox_ValueVS(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = list_of(object);
    int v = 0;
    // Both conditions must hold before the bar is moved: the test for the widget comes first and
    // guards the call, and read_int has then filled v.
    if (self != nullptr && read_int(value, v))
        self->set_ValueVS(v);
    return true;
}

void get_listbox_ValueHS(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* self = list_of(object))
        kex_return_integer(result, self->get_ValueHS());
}

zor_boolean set_listbox_ValueHS(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = list_of(object);
    int v = 0;
    if (self != nullptr && read_int(value, v))
        self->set_ValueHS(v);
    return true;
}

zor_boolean set_listbox_Click(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    // One binding per selection mode's list; only the active mode fires.
    auto* self = list_of(object);
    if (self == nullptr)
        return true;
    // Bound on the list itself, not on the scrolled window around it, because these callback lists
    // belong to the Motif list widget.
    return bind_all(object, value, self->widget,
                    {XmNextendedSelectionCallback, XmNmultipleSelectionCallback, XmNsingleSelectionCallback});
}

zor_boolean set_listbox_DblClick(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    auto* self = list_of(object);
    if (self == nullptr)
        return true;
    // Motif calls the default action for a double click and also when the list is activated from
    // the keyboard, so the procedure can run without the mouse.
    return bind_all(object, value, self->widget, {XmNdefaultActionCallback});
}

zor_boolean set_listbox_MoveVS(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    // The flag picks the bar: true here for the vertical one, false in set_listbox_MoveHS for the
    // horizontal one.
    return bind_scroll(object, value, true);
}

zor_boolean set_listbox_MoveHS(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return bind_scroll(object, value, false);
}
