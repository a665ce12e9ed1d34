// The application functions of the interpreter that act on the elements
// of the loaded model: colour, delete and restore, show, name, redefine,
// the update mode and the user attributes.

#include "v3_basickex/v3_basic_functions.h"
#include "s_v3_basickex_internal.h"

#include "v3_basic/v3_user_attrib.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_versions.h"

#include <cstdio>
#include <functional>
#include <string>

using namespace v3_basickex;

// Changes elements of the loaded model on behalf of scripts. A handler checks its arguments, gets
// its elements from cells through element_of, directly or by walking a group, and applies one
// change to each. What an element looks like is kept in its display bits, which are changed first
// and then drawn through draw, which obeys this flag. While the flag is false the changes gather
// in the elements, and update_mode shows the top layer again when it is switched on. The attribute
// functions use a stricter walk, which stops at the first wrong member.
bool v3_update_mode = true;

namespace {
const V3_source_version version("s_v3_glob_elements", __DATE__, __TIME__);

constexpr uint8_t erased = v3_display_erased;
constexpr uint8_t highlighted = v3_display_highlighted;

// Skipping the drawing loses nothing: the changed bits stay in the element for the next time the
// layer is shown.
void draw(v3_element* e)
{
    if (v3_update_mode)
        v3_draw_element(e);
}

// Walks an element cell, or a group cell member by member (nested groups
// too); a member that is neither gets `refuse` and the walk goes on.
void each_element(const v3_kex_symbol* cell, const std::function<void(v3_element*)>& f,
                  const std::function<void()>& refuse)
{
    // With a group of e1, 5 and e2, f runs for e1, refuse for 5, and f again for e2. An empty
    // group calls neither.
    if (v3_element* e = element_of(cell)) {
        f(e);
        return;
    }
    v3_kex_group_link* link = nullptr;
    if (!v3_kex_get_group(cell, &link)) {
        refuse();
        return;
    }
    for (; link; link = link->next)
        each_element(link->element, f, refuse);
}

// The same for the user-attribute functions: false at the first member that
// is neither an element nor a group.
bool each_attributed(const v3_kex_symbol* cell, const std::function<void(v3_element*)>& f)
{
    // There is no way back on false: with e1, 5 and e2, e1 has already been changed, and e2 is
    // never reached.
    if (v3_element* e = element_of(cell)) {
        f(e);
        return true;
    }
    v3_kex_group_link* link = nullptr;
    if (!v3_kex_get_group(cell, &link))
        return false;
    for (; link; link = link->next)
        if (!each_attributed(link->element, f))
            return false;
    return true;
}

void color(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    int32_t c = 0;
    if (count != 2 || arguments[0].kind != v3_kex_object || !v3_kex_get_integer(&arguments[1], &c)) {
        wrong_arguments(function, "element, integer");
        return;
    }
    v3_element* e = element_of(&arguments[0]);
    // The kind check above accepts any object cell; this one rejects objects that are not
    // elements, with a message of its own.
    if (!e) {
        report(function, "first argument must be an element");
        return;
    }
    // A colour outside -64 to 64 is ignored without a message. The limits themselves are accepted,
    // and the range fits the 16-bit field below.
    if (c < -64 || c > 64)
        return;
    e->colour = static_cast<int16_t>(c);
    draw(e);
}

// Elements flagged nac may be taken over by the application's remove hook; the others are hidden.
// A second argument is meant for that hook only, and so is accepted only with a single element.
void delete_elements(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol* result)
{
    if (count < 1 || count > 2) {
        wrong_arguments(function, " (a group of) element(s)");
        return;
    }
    const V3_basic_script_hooks& hooks = v3_basic_script_hooks();
    auto one = [&](v3_element* e) {
        // The flag may sit on the primitive or on the definition; either is enough.
        const bool special = v3_flag(e->primitive, v3_node_flags::nac) || v3_flag(e->definition, v3_node_flags::nac);
        if (special && e->primitive && e->primitive->application == 0 && hooks.remove) {
            v3_kex_symbol cell;
            v3_kex_set_object(&cell, nullptr, v3_common_type, e);
            // The hook is called like a script function, with the element first and the optional
            // second argument behind it. The count tells it whether that second cell was given;
            // otherwise the cell is a default one.
            v3_kex_symbol call[2] = {cell, count == 2 ? arguments[1] : v3_kex_symbol{}};
            // True means that the hook has dealt with the element; on false it goes the ordinary
            // way below.
            if (hooks.remove(function, call, count, result))
                return;
        }
        // Reached with two arguments only when no hook took the element, and then the extra
        // argument has no meaning.
        if (count == 2) {
            wrong_arguments(function, " (a group of) element(s)");
            return;
        }
        v3_kex_hide_element_notified(e);
    };
    // Checked before the walk, so no member of the group is deleted when a second argument comes
    // with it.
    if (count == 2 && arguments[0].kind == v3_kex_group) {
        wrong_arguments(function, " (a group of) element(s)");
        return;
    }
    each_element(&arguments[0], one, [&] { report(function, "only (a group of) elements can be deleted."); });
}

void undo_delete(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    auto refuse = [&] { wrong_arguments(function, "(a group of) element(s)"); };
    if (count != 1) {
        refuse();
        return;
    }
    each_element(
        &arguments[0],
        [](v3_element* e) {
            // The highlight goes together with the deleted and erased bits, so an element that was
            // highlighted before comes back normal.
            e->display &= static_cast<uint8_t>(~(v3_display_deleted | highlighted | erased));
            draw(e);
        },
        refuse);
}

// Changes the look in two steps: the present picture is drawn with the erased bit set, then the
// new state is drawn without it. Swapping the steps would draw the new look first and the erased
// one over it.
void show(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, bool as_highlighted)
{
    if (count < 1 || count > 2) {
        wrong_arguments(function, " (a group of) element(s)");
        return;
    }
    auto one = [as_highlighted](v3_element* e) {
        if (as_highlighted) {
            // Only an element that is neither highlighted nor erased has a normal picture to
            // remove. One that is already highlighted goes straight to the second draw.
            if (!(e->display & (highlighted | erased))) {
                e->display |= erased;
                draw(e);
            }
            e->display &= static_cast<uint8_t>(~erased);
            e->display |= highlighted;
        } else {
            // The highlighted bit stays set during this draw, so that it is the highlighted
            // picture that is drawn as erased; only afterwards are both bits cleared.
            if ((e->display & highlighted) && !(e->display & erased)) {
                e->display |= erased;
                draw(e);
            }
            e->display &= static_cast<uint8_t>(~(highlighted | erased));
        }
        draw(e);
    };
    const char* refusal = as_highlighted ? "only (a group of) elements can be shown highlighted."
                                         : "only (a group of) elements can be shown normal.";
    each_element(&arguments[0], one, [&] { report(function, refusal); });
}

void show_normal(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    show(function, arguments, count, false);
}

void show_highlighted(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    show(function, arguments, count, true);
}

// An empty text takes the name away. Any other text is cut to 31 characters and stored.
void name(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    const char* text = nullptr;
    if (count != 2 || arguments[0].kind != v3_kex_object || !v3_kex_get_string(&arguments[1], &text)) {
        wrong_arguments(function, "element, string");
        return;
    }
    v3_element* e = element_of(&arguments[0]);
    if (!e) {
        report(function, "first argument must be an element");
        return;
    }
    // The nna flag, on the primitive or on the definition, protects the name, even against
    // removal.
    if (v3_flag(e->primitive, v3_node_flags::nna) || v3_flag(e->definition, v3_node_flags::nna)) {
        report(function, "name of this element cannot be changed");
        return;
    }
    if (text[0] == '\0') {
        e->name = nullptr;
    } else {
        // Naming an element also clears its deleted bit, unless its primitive carries the sel
        // flag.
        if (!v3_flag(e->primitive, v3_node_flags::sel))
            e->display &= static_cast<uint8_t>(~v3_display_deleted);
        const std::string cut = std::string(text).substr(0, 31);
        // An existing name record is overwritten in place; a new one is made only when the element
        // has none, as after an empty name.
        if (!e->name)
            e->name = v3_new_name(cut.c_str());
        else
            std::snprintf(e->name->text, sizeof e->name->text, "%s", cut.c_str());
    }
    v3_update_element_display(e);
}

// Gives element a the definition of b. Both must have the same primitive number, and neither may
// have a negative number.
void redefine(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    v3_element* a = count == 2 ? element_of(&arguments[0]) : nullptr;
    v3_element* b = count == 2 ? element_of(&arguments[1]) : nullptr;
    if (!a || !b || !a->primitive || !b->primitive || a->primitive->number != b->primitive->number ||
        a->number < 0 || b->number < 0) {
        wrong_arguments(function, "element, element with the same primitive-type");
        return;
    }
    // If b is built on a, then a would end up referring to itself. The same element given twice is
    // refused for the same reason.
    if (a == b || v3_depends_on(b, a)) {
        report(function, "element should become dependend on itself");
        return;
    }
    // What depends on b is marked deleted and numbered -1, which also makes a later redefine
    // refuse it. The chain is detached only after the loop has followed it.
    for (v3_dependency_link* d = b->dependants; d; d = d->next)
        if (d->element) {
            d->element->display |= v3_display_deleted | erased;
            d->element->number = -1;
        }
    b->dependants = nullptr;
    a->display &= static_cast<uint8_t>(~v3_display_low_bits);
    v3_redefine_element(a, b, false);
    v3_update_element_display(a);
}

void update_mode(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    if (count != 1 || arguments[0].kind != v3_kex_boolean) {
        wrong_arguments(function, "boolean");
        return;
    }
    const bool on = arguments[0].boolean != 0;
    // The old value is kept so that only the change from false to true shows the layer; repeating
    // true costs no drawing. The flag is set before showing, since drawing is held back while it
    // is false.
    const bool was = v3_update_mode;
    v3_update_mode = on;
    if (on && !was && !v3_flags().batch && v3_top_layer)
        v3_show_contents(v3_top_layer, true);
}

// Has no effect while the update mode is off, so a script cannot force drawing in between;
// switching the mode on does it then.
void redraw(v3_kex_symbol*, v3_kex_symbol*, int, v3_kex_symbol*)
{
    if (!v3_flags().batch && v3_top_layer && v3_update_mode)
        v3_show_contents(v3_top_layer, true);
}

// Accepted with any arguments; it has no effect and leaves the result cell alone.
void flush(v3_kex_symbol*, v3_kex_symbol*, int, v3_kex_symbol*) {}

// ---- User attributes ---------------------------------------------------------

bool has_attribute(v3_element* e, const char* name)
{
    // The call needs a place for the attribute it finds, but only the yes or no is used here.
    v3_attribute* found = nullptr;
    return attrib_find(e, name, &found);
}

// With three arguments an attribute that exists gets the new expression; with two, attrib_add is
// called whether it exists or not. Each element is decided on its own, so one group may mix both
// cases.
void create_attrib(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    const char* wrong = "(a group of) element(s), string";
    const char* attribute = nullptr;
    // The default is the two quote characters, an expression for an empty string, and not a text
    // of length zero.
    const char* expression = "\"\"";
    if ((count != 2 && count != 3) || !v3_kex_get_string(&arguments[1], &attribute) ||
        (count == 3 && !v3_kex_get_string(&arguments[2], &expression))) {
        wrong_arguments(function, wrong);
        return;
    }
    const bool replace = count == 3;
    if (!each_attributed(&arguments[0], [&](v3_element* e) {
            if (replace && has_attribute(e, attribute))
                attrib_set(e, attribute, expression);
            else
                attrib_add(e, attribute, expression);
        }))
        wrong_arguments(function, wrong);
}

void delete_attrib(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    const char* attribute = nullptr;
    // The walk is the last operand, so nothing is deleted unless the count and the name are right.
    // The message can still follow deletions, when a later member of the group is wrong.
    if (count != 2 || !v3_kex_get_string(&arguments[1], &attribute) ||
        !each_attributed(&arguments[0], [&](v3_element* e) { attrib_delete(e, attribute); }))
        wrong_arguments(function, "( a group of) element(s), string");
}

void set_attrib(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    const char* attribute = nullptr;
    // The third cell is handed on as it is, whatever its kind, whereas set_attrib_expr insists on
    // a string holding an expression.
    if (count != 3 || !v3_kex_get_string(&arguments[1], &attribute) ||
        !each_attributed(&arguments[0], [&](v3_element* e) { attrib_set_value(e, attribute, arguments[2]); }))
        wrong_arguments(function, "(a group of) element(s), string, symbol");
}

void set_attrib_expr(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    const char* attribute = nullptr;
    const char* expression = nullptr;
    if (count != 3 || !v3_kex_get_string(&arguments[1], &attribute) ||
        !v3_kex_get_string(&arguments[2], &expression) ||
        !each_attributed(&arguments[0], [&](v3_element* e) { attrib_set(e, attribute, expression); }))
        wrong_arguments(function, "( a group of) element(s), string, string");
}

// Copies from the second element to the first. Attributes of the same name are replaced, missing
// ones added, and those that only the target has are kept.
void copy_user_atts(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    v3_element* target = count == 2 ? element_of(&arguments[0]) : nullptr;
    v3_element* source = count == 2 ? element_of(&arguments[1]) : nullptr;
    if (!target || !source) {
        wrong_arguments(function, "(a group of) element(s), string");
        return;
    }
    for (const v3_attribute* a = source->attributes; a; a = a->next) {
        // An attribute may have no value text; it is then copied with an empty one.
        const char* text = a->value ? a->value : "";
        if (has_attribute(target, a->name))
            attrib_set(target, a->name, text);
        else
            attrib_add(target, a->name, text);
    }
}

} // namespace

// The model functions of the table "glob functions"; they change the
// model, so none is callable in a restricted evaluation.
const v3_kex_func_rec v3_glob_element_functions[] = {
    {"color", color, 0},
    {"copy_user_atts", copy_user_atts, 0},
    {"create_attrib", create_attrib, 0},
    {"delete", delete_elements, 0},
    {"delete_attrib", delete_attrib, 0},
    {"flush", flush, 0},
    {"name", name, 0},
    {"redefine", redefine, 0},
    {"redraw", redraw, 0},
    {"set_attrib", set_attrib, 0},
    {"set_attrib_expr", set_attrib_expr, 0},
    {"show_highlighted", show_highlighted, 0},
    {"show_normal", show_normal, 0},
    {"undo_delete", undo_delete, 0},
    {"update_mode", update_mode, 0},
    {nullptr, nullptr, 0},
};
