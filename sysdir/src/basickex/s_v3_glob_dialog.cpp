// The application functions of the interpreter that need the screen or
// the model's input parameters: messages, popups, keys, windows, picking,
// input parameters and their icons. Without the dialog (batch) the screen
// functions refuse, and nothing waits for input.

#include "v3_basickex/v3_basic_functions.h"
#include "s_v3_basickex_internal.h"

#include "v3_basic/v3_groups.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_memory.h"
#include "v3_base/v3_versions.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

using namespace v3_basickex;

namespace {
// Runs the script functions that talk to the user, pick elements or set up input parameters.
// Script calls arrive through the table at the end, which pairs each script name with a handler
// taking the function cell, the arguments, their count and the result cell. The screen handlers
// check their arguments and refuse in batch mode. The picking handlers split their arguments with
// pick_arguments, turn type names into primitives and write an element or a group to the result.
// The icon handlers share set_icon, which stores one bit layout whatever the text form was.
// Picking and parameter lookup both depend on the global v3_current_model.
const V3_source_version version("s_v3_glob_dialog", __DATE__, __TIME__);

const char* const in_batch = "can not be used in batch !!! ";

// True (after the refusal) in batch mode.
bool refused_in_batch(const v3_kex_symbol* function)
{
    // The batch message is issued here, so a caller that gets true has only to return.
    if (!v3_flags().batch)
        return false;
    report(function, in_batch);
    return true;
}

void display_error(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    const char* text = nullptr;
    // The arguments are checked before the batch test, so a wrong call gets the same message in
    // both modes.
    if (count != 1 || !v3_kex_get_string(&arguments[0], &text)) {
        wrong_arguments(function, "string");
        return;
    }
    if (refused_in_batch(function))
        return;
    // Asks again as long as the dialog answers -2. Any other answer ends the loop and is not
    // passed on to the script.
    while (v3_dialog().confirm(text) == -2) {
    }
}

// The functions without arguments that only an interactive run can do.
void screen_only(v3_kex_symbol* function, v3_kex_symbol*, int count, v3_kex_symbol*)
{
    if (count != 0) {
        wrong_arguments(function, "");
        return;
    }
    refused_in_batch(function);
}

void display_logo(v3_kex_symbol* function, v3_kex_symbol*, int count, v3_kex_symbol*)
{
    if (count != 0) {
        report(function, "this function does not need any arguments ");
        return;
    }
    refused_in_batch(function);
}

void read_key(v3_kex_symbol* function, v3_kex_symbol*, int count, v3_kex_symbol*)
{
    if (count != 0) {
        wrong_arguments(function, " ");
        return;
    }
    if (v3_flags().batch)
        report(function, "not yet implemented for batch !!! ");
}

// Each popup: its argument check, then the batch refusal.
bool all_strings(const v3_kex_symbol* arguments, int count, int wanted)
{
    // The count is compared first, so the loop, and a caller that goes on to read a particular
    // argument, stays within the cells that were passed.
    if (count != wanted)
        return false;
    for (int k = 0; k < count; ++k)
        if (arguments[k].kind != v3_kex_string)
            return false;
    return true;
}

void popup_boolean(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    if (!all_strings(arguments, count, 3))
        wrong_arguments(function, "string, string, string");
    else
        refused_in_batch(function);
}

void popup_3choices(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    if (!all_strings(arguments, count, 4))
        wrong_arguments(function, "string, string, string, string");
    else
        refused_in_batch(function);
}

void popup_color(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    // The argument is optional: no argument passes, one must be a boolean, and arguments[0] is
    // read only when it exists.
    if (count > 1 || (count == 1 && arguments[0].kind != v3_kex_boolean))
        wrong_arguments(function, "boolean");
    else
        refused_in_batch(function);
}

void popup_filename(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    const char* mode = nullptr;
    // strchr also finds the terminating zero of "wrao", so an empty mode would match without the
    // extra test for it. Only the first character counts: "read" passes as r. The all_strings call
    // must stay first, as it ensures that arguments[4] exists.
    if (!all_strings(arguments, count, 5) || !v3_kex_get_string(&arguments[4], &mode) ||
        !std::strchr("wrao", mode[0]) || mode[0] == '\0')
        wrong_arguments(function, "string, string, string, string, r|w|o|a");
    else
        refused_in_batch(function);
}

// Serves three names of the table, popup_language, popup_list and popup_largelist, and accepts any
// arguments.
void popup_other(v3_kex_symbol* function, v3_kex_symbol*, int, v3_kex_symbol*) { refused_in_batch(function); }

// ---- Picking --------------------------------------------------------------------

// The argument layouts of the picking functions, by count: (types),
// (layer, types), (types, position), (layer, types, position); a layer is
// a layer or a user element.
struct Pick_arguments {
    // Points into the caller's argument array, so it is valid only during the call. The cell may
    // hold one name or a group of names.
    const v3_kex_symbol* types = nullptr;
    // Null when the script gave no position.
    const v3_kex_symbol* position = nullptr;
    // Null when no layer was given; both picking functions then work on the current model.
    v3_element* layer = nullptr;
    // Starts as false, so each early return of pick_arguments counts as a refusal.
    bool ok = false;
};

// Two arguments are ambiguous, and the kind of the first decides: an object cell means (layer,
// types), anything else means (types, position). The kinds of the types and position cells are not
// checked here but where they are read.
Pick_arguments pick_arguments(v3_kex_symbol* arguments, int count)
{
    Pick_arguments a;
    const bool layer_first = count == 3 || (count == 2 && arguments[0].kind == v3_kex_object);
    if (count < 1 || count > 3)
        return a;
    if (layer_first) {
        a.layer = element_of(&arguments[0]);
        if (!(v3_is_layer(a.layer) || v3_is_user_element(a.layer)))
            return a;
    }
    // The types follow the layer if there is one. With three arguments they are at index 1 and the
    // position at index 2; with (types, position) they are at 0 and 1.
    a.types = &arguments[layer_first ? 1 : 0];
    if (count == 3 || (count == 2 && !layer_first))
        a.position = &arguments[count - 1];
    a.ok = true;
    return a;
}

// The first `wanted` members of a group of numbers, truncated to integers;
// how many there were before one that is no number.
int position_numbers(const v3_kex_symbol* position, int32_t* out, int wanted)
{
    // A group of 10, 2.7 and a string with four wanted returns 2 and writes 10 and 2. The
    // remaining places of `out` are left as they were, so callers clear the array first and
    // compare the returned count with the one they need.
    v3_kex_group_link* link = nullptr;
    int given = 0;
    if (!position || !v3_kex_get_group(position, &link))
        return 0;
    // Stopping at `wanted` keeps the writes inside the caller's array; further members of the
    // group are ignored.
    for (; link && given < wanted; link = link->next, ++given) {
        const v3_kex_symbol* c = link->element;
        if (c->kind == v3_kex_integer)
            out[given] = c->integer;
        else if (c->kind == v3_kex_real)
            out[given] = v3_kex_truncate_to_integer(c->real);
        else
            break;
    }
    return given;
}

// The primitive of the first application of that name, or null.
v3_rule_node* primitive_named(const char* name)
{
    // The walk visits all primitives it is given, so the test of `found` is what keeps the first
    // match when a name occurs twice.
    v3_rule_node* found = nullptr;
    v3_for_each_primitive(0, [&](v3_rule_node* p) {
        if (!found && std::strcmp(p->text, name) == 0)
            found = p;
    });
    return found;
}

// The primitives named by a name or a group of names (nested); false at a
// value of another kind or a name no primitive of the first application has.
bool primitive_types(const v3_kex_symbol* cell, v3_type_list** list)
{
    // Calls itself for each member of a group and puts each primitive in front of the list, so the
    // list ends up in reverse script order. An empty group succeeds and adds nothing. On false,
    // the entries made so far remain in the list, and the caller must release them with
    // free_types.
    const char* name = nullptr;
    if (v3_kex_get_string(cell, &name)) {
        v3_rule_node* found = primitive_named(name);
        if (!found)
            return false;
        // Comes from v3_mem_alloc and so has to go back through v3_mem_release, as free_types
        // does.
        auto* t = static_cast<v3_type_list*>(v3_mem_alloc(sizeof(v3_type_list)));
        *t = v3_type_list{*list, found->number, found->application};
        *list = t;
        return true;
    }
    v3_kex_group_link* link = nullptr;
    if (!v3_kex_get_group(cell, &link))
        return false;
    for (; link; link = link->next)
        if (!primitive_types(link->element, list))
            return false;
    return true;
}

void free_types(v3_type_list* list)
{
    while (list) {
        // The link is read before the entry that holds it is released.
        v3_type_list* next = list->next;
        v3_mem_release(list);
        list = next;
    }
}

// Finds the element of the wanted types nearest to a position and returns it as an element cell.
// When nothing is found or the types are wrong, the result cell is not written.
void pick(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol* result)
{
    const Pick_arguments a = pick_arguments(arguments, count);
    if (!a.ok) {
        wrong_arguments(function, "(layer and) primitive-type");
        return;
    }
    const v3_kex_symbol* types = a.types;
    const v3_kex_symbol* position = a.position;
    v3_element* layer = a.layer;
    int32_t point[2] = {};
    if (position_numbers(position, point, 2) != 2) {
        // Interactively the dialog's pointer would give the position.
        v3_kex_script_error("cannot pick in batch_mode!!!");
        // A group with a single number has already filled point[0]; both are reset, so the search
        // goes on from 0, 0 and not from half a position.
        point[0] = point[1] = 0;
    }
    const double x = point[0];
    const double y = point[1];
    v3_type_list* list = nullptr;
    if (!primitive_types(types, &list)) {
        // A failure at a later name leaves the earlier ones in the list, so it is released here
        // too.
        free_types(list);
        v3_kex_script_error("wrong arguments: (a group of) primitive-type(s) expected");
        return;
    }
    // The nearest search takes no layer argument, so the chosen layer stands in as the current
    // model during the call. The old model must be put back before any return below, or later
    // script calls would work on the wrong one.
    v3_element* saved = v3_current_model;
    if (layer)
        v3_current_model = layer;
    v3_element* found = v3_pick_nearest_of_types(list, x, y);
    v3_current_model = saved;
    free_types(list);
    if (!found) {
        v3_kex_script_error("no such primitive in the selectable layers");
        return;
    }
    // Marked with v3_common_type, the type by which element_of recognises an element cell.
    v3_kex_set_object(result, nullptr, v3_common_type, found);
}

// Collects the elements of the given types that group_element_inside accepts for the rectangle.
// Unlike pick it needs no change of the current model, because the traversal takes the layer as an
// argument.
void pick_group(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol* result)
{
    const Pick_arguments a = pick_arguments(arguments, count);
    if (!a.ok) {
        wrong_arguments(function, "(layer and) primitive-type");
        return;
    }
    const v3_kex_symbol* types = a.types;
    const v3_kex_symbol* position = a.position;
    v3_element* layer = a.layer ? a.layer : v3_current_model;
    int32_t corners[4] = {};
    int32_t rectangle[4] = {};
    v3_kex_group_link* link = nullptr;
    if (position_numbers(position, corners, 4) == 4) {
        // Any two opposite corners will do: the result is the lower corner followed by width and
        // height. Corners 30, 40, 10, 15 become 10, 15, 20, 25.
        rectangle[0] = std::min(corners[0], corners[2]);
        rectangle[1] = std::min(corners[1], corners[3]);
        rectangle[2] = std::abs(corners[2] - corners[0]);
        rectangle[3] = std::abs(corners[3] - corners[1]);
    } else {
        v3_kex_script_error("cannot pick in batch_mode!!!");
    }
    // Names that are no type are reported and left out.
    std::vector<v3_rule_node*> list;
    // Nested groups are opened with a stack of cells in place of recursion.
    std::vector<const v3_kex_symbol*> stack{types};
    while (!stack.empty()) {
        const v3_kex_symbol* cell = stack.back();
        stack.pop_back();
        const char* name = nullptr;
        if (v3_kex_get_string(cell, &name)) {
            if (v3_rule_node* found = primitive_named(name)) {
                list.push_back(found);
            } else {
                char text[200];
                std::snprintf(text, sizeof text, "%s is not a valid type.", name);
                report(function, text);
            }
            continue;
        }
        if (!v3_kex_get_group(cell, &link)) {
            // A value that is neither a name nor a group ends the whole call before the result is
            // touched, whereas an unknown name costs only that name.
            wrong_arguments(function, " (a group of) primitive-type(s)");
            return;
        }
        std::vector<const v3_kex_symbol*> members;
        for (; link; link = link->next)
            members.push_back(link->element);
        // Pushed in reverse, so that members are popped in script order: for A, B, C the stack
        // receives C, B, A. The order matters because the result lists the elements type by type.
        stack.insert(stack.end(), members.rbegin(), members.rend());
    }
    // Made a group before the search, so a script gets an empty group when nothing matches. A type
    // named twice is traversed twice.
    v3_kex_set_empty_group(result);
    for (v3_rule_node* type : list)
        v3_traverse(layer, nullptr, type, 2, 1, false, [&](v3_element* e) {
            if (group_element_inside(e, rectangle))
                v3_kex_group_append_object(result, nullptr, v3_common_type, e);
        });
}

void pick_rectangle(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    if (count != 1 || arguments[0].kind != v3_kex_group) {
        wrong_arguments(function, "(group of) primitive-type");
        return;
    }
    if (v3_flags().batch)
        report(function, "cannot pick in batch_mode!!!");
}

// ---- Input parameters and their icons --------------------------------------

// The n-th input parameter (from 1) of the current model's definition.
v3_rule_node* input_parameter(int32_t n)
{
    // The parameters hang on a header node below the definition, linked by next2, so the first one
    // is the header's successor. For n = 3 the loop takes two steps; an n beyond the end gives
    // null.
    v3_rule_node* header = v3_current_model && v3_current_model->definition ? v3_current_model->definition->sub2
                                                                          : nullptr;
    v3_rule_node* p = header ? header->next2 : nullptr;
    for (int32_t k = 1; p && k < n; ++k)
        p = p->next2;
    // For n below 1 the loop does not run and p is still the first parameter, so this test is what
    // turns 0 and negative numbers into null.
    return n >= 1 ? p : nullptr;
}

// Common part of inpar_icon and inpar_iconascii, which differ only in how the text is read. Each
// check has its own message, and the parameter is not changed until all have passed.
void set_icon(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, bool hex)
{
    if (count != 2) {
        wrong_arguments(function, "integer, string");
        return;
    }
    int32_t n = 0;
    const char* text = nullptr;
    if (!v3_kex_get_integer(&arguments[0], &n)) {
        report(function, "first argument must be an integer.");
        return;
    }
    if (!v3_kex_get_string(&arguments[1], &text)) {
        report(function, "second argument must be a string.");
        return;
    }
    v3_rule_node* parameter = input_parameter(n);
    if (!parameter) {
        report(function, "parameter not found.");
        return;
    }
    // Both converters clear the whole array first, so a short text gives an icon whose remaining
    // pixels are unset.
    uint8_t bits[v3_icon_bytes];
    if (hex)
        v3_icon_from_hex(text, bits);
    else
        v3_icon_from_pixels(text, bits);
    // A parameter takes a record from the icon pool only once; setting its icon again overwrites
    // the same record.
    if (!parameter->icon)
        parameter->icon = static_cast<uint8_t*>(pool_new_record(v3_pools().icon));
    std::memcpy(parameter->icon, bits, v3_icon_bytes);
}

void inpar_icon(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    set_icon(function, arguments, count, true);
}

void inpar_iconascii(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    set_icon(function, arguments, count, false);
}

void make_input_parameter(v3_element* e)
{
    // An element already listed among the user parameters of its model's layer is left alone, so
    // naming it twice does not make a second parameter.
    v3_layer_record* holder = v3_layer_of(e->model);
    if (holder)
        for (const v3_value_slot* s = holder->user_parameters; s; s = s->next)
            if (s->content == e)
                return;
    v3_make_user_parameter(e);
    // The element and everything it refers to, each once.
    std::unordered_set<v3_element*> seen;
    std::vector<v3_element*> stack{e};
    while (!stack.empty()) {
        v3_element* r = stack.back();
        stack.pop_back();
        if (!seen.insert(r).second)
            continue;
        // The bits are set before the draw call so that it finds them. This applies to the element
        // itself as well as to everything reached from it.
        r->display |= v3_display_deleted | v3_display_erased;
        v3_draw_element(r);
        // Parameters may contain lists within lists. Each list is pushed as a further chain of
        // slots; an empty one is a null pointer, which the inner loop passes over.
        std::vector<v3_value_slot*> slots{r->parameters};
        while (!slots.empty()) {
            v3_value_slot* s = slots.back();
            slots.pop_back();
            for (; s; s = s->next)
                if (s->kind == v3_slot_element && s->element())
                    stack.push_back(s->element());
                else if (s->kind == v3_slot_list)
                    slots.push_back(s->sub());
        }
    }
}

// Turns the elements into input parameters in script order. A member that is neither an element
// nor a group is reported and skipped, and the members after it are still handled.
void inpar(v3_kex_symbol* function, v3_kex_symbol* arguments, int count, v3_kex_symbol*)
{
    auto refuse = [&] { wrong_arguments(function, "(a group of) element(s)"); };
    if (count != 1) {
        refuse();
        return;
    }
    std::vector<const v3_kex_symbol*> stack{&arguments[0]};
    while (!stack.empty()) {
        const v3_kex_symbol* cell = stack.back();
        stack.pop_back();
        if (v3_element* e = element_of(cell)) {
            make_input_parameter(e);
            continue;
        }
        v3_kex_group_link* link = nullptr;
        if (!v3_kex_get_group(cell, &link)) {
            refuse();
            continue;
        }
        std::vector<const v3_kex_symbol*> members;
        for (; link; link = link->next)
            members.push_back(link->element);
        stack.insert(stack.end(), members.rbegin(), members.rend());
    }
}

} // namespace

// Each hex digit gives four pixels with the bit order reversed. In "12", digit 1 sets pixel 3
// (value 8) and digit 2 sets pixel 6 (value 4, shifted to 64), so the first byte is 72.
void v3_icon_from_hex(const char* text, uint8_t (&bits)[v3_icon_bytes])
{
    std::memset(bits, 0, sizeof bits);
    std::size_t nibble = 0;
    // Stops after two digits per icon byte, so a longer text cannot write past the array.
    for (const char* c = text; *c && nibble < 2 * v3_icon_bytes; ++c) {
        // Other characters are skipped without using up a place, so digits may be separated. In a
        // prefix "0x" the x is skipped but the 0 counts as a digit.
        if (!std::isxdigit(static_cast<unsigned char>(*c)))
            continue;
        const int d = std::isdigit(static_cast<unsigned char>(*c)) ? *c - '0'
                                                                   : std::tolower(static_cast<unsigned char>(*c)) - 'a' + 10;
        // The digit's most significant bit is the leftmost of its four
        // pixels, and the leftmost pixel of a byte is its bit 0.
        int pixels = 0;
        for (int k = 0; k < 4; ++k)
            if (d & (8 >> k))
                pixels |= 1 << k;
        // The first digit of a pair fills the low half of the byte, which holds the left pixels,
        // and the second the high half.
        bits[nibble / 2] |= static_cast<uint8_t>(nibble % 2 == 0 ? pixels : pixels << 4);
        ++nibble;
    }
}

// One character stands for one pixel: a blank or a 0 leaves it unset, any other printable
// character sets it. "X 0X" sets bits 0 and 3, which makes the first byte 9.
void v3_icon_from_pixels(const char* text, uint8_t (&bits)[v3_icon_bytes])
{
    std::memset(bits, 0, sizeof bits);
    std::size_t pixel = 0;
    // Read as unsigned, since with a signed char the codes above 127 would be negative and be
    // taken for control characters below.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c && pixel < 8 * v3_icon_bytes;
         ++c) {
        // Line breaks and other control characters use up no pixel, so the picture may be written
        // in rows. A short row is not filled up: the next row continues right after it.
        if (*c < ' ')
            continue;
        if (*c != ' ' && *c != '0')
            bits[pixel / 8] |= static_cast<uint8_t>(1 << (pixel % 8));
        ++pixel;
    }
}

// The names here are also what report prints, as registered_name reads them from these records.
// New entries go before the closing null record.
const v3_kex_func_rec v3_glob_dialog_functions[] = {
    {"display_error", display_error, 0},
    {"display_logo", display_logo, 0},
    {"inpar", inpar, 0},
    {"inpar_icon", inpar_icon, 0},
    {"inpar_iconascii", inpar_iconascii, 0},
    {"pick", pick, 0},
    {"pick_group", pick_group, 0},
    {"pick_rectangle", pick_rectangle, 0},
    {"popup_boolean", popup_boolean, 0},
    {"popup_3choices", popup_3choices, 0},
    {"popup_color", popup_color, 0},
    {"popup_filename", popup_filename, 0},
    {"popup_language", popup_other, 0},
    {"popup_list", popup_other, 0},
    {"popup_largelist", popup_other, 0},
    {"read_key", read_key, 0},
    {"raise_window", screen_only, 0},
    {"lower_window", screen_only, 0},
    {nullptr, nullptr, 0},
};
