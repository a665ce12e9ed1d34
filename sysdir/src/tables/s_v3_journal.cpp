/*
 * Writes a script of the elements being made, in a form that can be run again to rebuild them. All
 * text goes through v3_journal_print and v3_journal_printf, which drop it unless the one shared
 * journal has a file and is enabled. The header comes first, because it defines e0,
 * base_outnumber, one_step and wait(), the names that later lines use. Each element then becomes
 * one statement, whose arguments come from walking the definition's rule nodes in step with the
 * element's parameter slots.
 */
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_startup_flags.h"

#include <cstdarg>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_journal", __DATE__, __TIME__);
} // namespace

V3_journal& v3_journal()
{
    static V3_journal journal;
    return journal;
}

bool v3_journal_on()
{
    const V3_journal& j = v3_journal();
    return j.file && j.enabled;
}

// Uses fputs, so a percent sign in the text is written as it stands; text built from element
// values has to come this way and not be used as a format.
void v3_journal_print(const char* text)
{
    if (v3_journal_on() && text)
        std::fputs(text, v3_journal().file);
}

void v3_journal_printf(const char* format, ...)
{
    if (!v3_journal_on())
        return;
    std::va_list args;
    va_start(args, format);
    std::vfprintf(v3_journal().file, format, args);
    va_end(args);
}

// The line uses one_step and wait(), which the header writes only while no_wait is off, so both
// places have to test the same flag.
void v3_journal_step_line()
{
    if (!v3_flags().no_wait)
        v3_journal_print(" if one_step then one_step = wait() end\n");
}

void v3_journal_header(int window_width, int window_height)
{
    // Leaving here keeps header_pending set, so a call made while the journal is off does not use
    // up the one-time part of the header.
    if (!v3_journal_on())
        return;
    const V3_tables& t = v3_tables();
    for (int a = 0; a <= t.last_application; ++a)
        if (t.application[a])
            v3_journal_printf("/*%%%% %s */\n", t.application[a]->text);
    V3_journal& j = v3_journal();
    // This part is written at most once per pending header, while the application names above and
    // the e0 and base_outnumber lines below are written on every call. With no_wait set it is left
    // out, yet the pending mark is still cleared.
    if (j.header_pending && !v3_flags().no_wait) {
        v3_journal_printf("/* Testfile has been created on a screen with resolution %4d x %4d. */\n", window_width,
                          window_height);
        v3_journal_print("/* Make sure that you are executing this file on a screen with at least the same resolution. */\n");
        v3_journal_print("\n");
        v3_journal_print("function wait()\n");
        v3_journal_print("  w = read(\"enter g<enter> to go on or <enter> to proceed one step \")\n");
        v3_journal_print("  if valid(w) and w = \"g\" then return(false)\n");
        v3_journal_print("                          else return(true) end\n");
        v3_journal_print("end\n");
        v3_journal_print("\n");
        v3_journal_print("one_step = true\n");
        v3_journal_print("\n");
    }
    j.header_pending = false;
    v3_journal_print(" e0 = top\n");
    v3_journal_print(" base_outnumber = 0\n");
}

// Gives the text as a quoted script string; null gives an empty pair of quotes. A newline becomes
// \012, and a quote or backslash gets a backslash in front.
std::string v3_journal_quoted(const char* text)
{
    std::string out = "\"";
    for (const char* c = text ? text : ""; *c; ++c) {
        // Without the cast, a byte above 0x7f could be negative where char is signed and would
        // pass the test for control characters; now such bytes are copied unchanged.
        const auto u = static_cast<unsigned char>(*c);
        if (u < 0x20 || u == 0x7f) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", u);
            out += octal;
            continue;
        }
        if (*c == '"' || *c == '\\')
            out += '\\';
        out += *c;
    }
    return out + '"';
}

// Names an element by its place in the nesting of models. Element 7 in model 3, itself in the top
// layer, is collected as 7, 3 and written backwards as " e3.el_7 ". Null or the top layer itself
// gives a single space.
std::string v3_element_path_text(const v3_element* element)
{
    // The models from the outermost one below the element's model down.
    std::vector<const v3_element*> chain;
    for (const v3_element* e = element; e && e != v3_top_layer; e = e->model) {
        chain.push_back(e);
        // An element that is its own model would keep this loop going for ever.
        if (e->model == e)
            break;
    }
    std::string text;
    char number[32];
    for (std::size_t k = chain.size(); k-- > 0;) {
        std::snprintf(number, sizeof number, k + 1 == chain.size() ? " e%ld" : ".el_%ld", static_cast<long>(chain[k]->number));
        text += number;
    }
    return text + " ";
}

void v3_journal_element_path(v3_element* element) { v3_journal_print(v3_element_path_text(element).c_str()); }

// Refers to an element by a screen pick when that surely leads back to it, and by its number
// otherwise. The pick is tried out here first: the element's pick point is turned into screen
// coordinates and the nearest element of the same primitive is looked up there.
void v3_journal_pick(v3_element* holder, v3_element* element)
{
    if (!v3_flags().no_wait && element->primitive) {
        double sx = 0;
        double sy = 0;
        v3_dialog().world_to_screen(element->pick[0], element->pick[1], &sx, &sy);
        // The holder cannot be found while it is written.
        const uint8_t state = holder ? holder->state : 0;
        if (holder)
            holder->state |= v3_state_incomplete;
        double distance = 1e31;
        v3_element* found = v3_dialog().nearest_element(v3_top_layer, element->primitive, sx, sy, &distance);
        // The whole saved byte is put back, so a holder that was already incomplete before the
        // search stays so.
        if (holder)
            holder->state = state;
        // Another element may lie nearer to the same point, and a replayed pick would then take
        // that one; in that case the number is written. The coordinates are cut to whole pixels,
        // 412.8 to 412.
        if (found == element) {
            v3_journal_printf(" pick ( \"%s\" , { %d %d } ) ", element->primitive->text, static_cast<int>(sx),
                              static_cast<int>(sy));
            return;
        }
    }
    v3_journal_printf(" e%ld ", static_cast<long>(element->number));
}

namespace {

// A plain number is used only inside the holder's own model; an element of another model gets its
// full path. A pick also needs a rule with its flag set, a pick point, and an element other than
// the default that the rule keeps in work.
void journal_element_reference(v3_element* holder, v3_element* referenced, v3_rule_node* rule)
{
    if (referenced->model != holder->model) {
        v3_journal_element_path(referenced);
        return;
    }
    const auto* default_element = rule ? reinterpret_cast<const v3_element*>(rule->work) : nullptr;
    if (rule && v3_flag(rule, 68, 6) && referenced != default_element && v3_has_pick_point(referenced))
        v3_journal_pick(holder, referenced);
    else
        v3_journal_printf(" e%ld ", static_cast<long>(referenced->number));
}

// Parameter lists and sequences leave out the comma before such a slot; repetitions do not ask and
// put one between all their slots.
bool is_plain_alternative(const v3_value_slot* slot, const v3_rule_node* rule)
{
    return rule && rule->kind == v3_kind_alternative && slot->kind == v3_slot_value;
}

} // namespace

// Writes one slot as the rule describes it and calls itself for nested lists. A sequence pairs
// each child rule with its own slot, while a repetition uses its first child for all slots. A list
// slot with values 5 and 7 becomes { 5,7 } apart from spacing, and a slot that is no list leaves
// the braces empty.
void v3_journal_parameter(v3_element* holder, v3_value_slot* slot, v3_rule_node* rule)
{
    if (!slot || !rule)
        return;
    std::string text;
    switch (rule->kind) {
    case v3_kind_sequence: {
        v3_journal_print(" { ");
        v3_value_slot* s = slot->kind == v3_slot_list ? slot->sub() : nullptr;
        bool first = true;
        for (v3_rule_node* c = v3_first_child(rule); c && s; c = c->next2, s = s->next) {
            if (!first && !is_plain_alternative(s, c))
                v3_journal_print(",");
            first = false;
            v3_journal_parameter(holder, s, c);
        }
        v3_journal_print(" } ");
        return;
    }
    case v3_kind_repetition: {
        v3_journal_print(" { ");
        v3_rule_node* c = v3_first_child(rule);
        bool first = true;
        for (v3_value_slot* s = slot->kind == v3_slot_list ? slot->sub() : nullptr; s; s = s->next) {
            if (!first)
                v3_journal_print(",");
            first = false;
            v3_journal_parameter(holder, s, c);
        }
        v3_journal_print(" } ");
        return;
    }
    case v3_kind_alternative:
        if (slot->kind == v3_slot_value) {
            // The slot does not record which branch it came from, so the first typed value among
            // the branches decides how it is written; without one, nothing is written.
            for (v3_rule_node* c = v3_first_child(rule); c; c = c->next2)
                if (c->kind == v3_kind_typed_value) {
                    v3_journal_parameter(holder, slot, c);
                    return;
                }
            return;
        }
        // The null rule keeps the reference from being written as a pick.
        if (slot->kind == v3_slot_element && slot->content)
            journal_element_reference(holder, slot->element(), nullptr);
        return;
    case v3_kind_primitive_ref:
        if (slot->kind == v3_slot_element && slot->content)
            journal_element_reference(holder, slot->element(), rule);
        return;
    case v3_kind_typed_value:
    case v3_kind_enumeration:
        appl_value_text(text, rule->sub2, slot->content);
        v3_journal_print(text.c_str());
        return;
    default:
        return;
    }
}

void v3_journal_parameters(v3_element* element)
{
    v3_rule_node* definition = element->definition;
    if (!definition)
        return;
    if (v3_flag(definition, 68, 1)) {
        // Follows the chain that V3_rule_builder::primitive lays down for a value: header, its
        // sub, the next node, and that node's sub, which is the type. A definition with this flag
        // writes the element's own value instead of its parameters.
        const v3_rule_node* x = element->primitive && element->primitive->sub2 ? element->primitive->sub2->sub2 : nullptr;
        v3_rule_node* description = x && x->next2 ? x->next2->sub2 : nullptr;
        std::string text;
        appl_value_text(text, description, element->value);
        v3_journal_print(text.c_str());
        return;
    }
    v3_value_slot* s = element->parameters;
    bool first = true;
    for (v3_rule_node* c = v3_first_child(definition); c && s; c = c->next2, s = s->next) {
        if (!first && !is_plain_alternative(s, c))
            v3_journal_print(",");
        first = false;
        v3_journal_parameter(element, s, c);
    }
}

// Writes one statement in one of three forms: an edit call, a full call named
// primitive_definition, or, with neither flag set, a lookup by number. For the lookup, element 12
// in layer 3 with base number 10 gives e12 = e3.["el_"+string(base_outnumber + 2)], so the script
// can shift all numbers through base_outnumber.
void v3_journal_element(v3_element* element, int32_t number, bool edit, bool full_form)
{
    if (!v3_journal_on() || !element)
        return;
    // Zero asks for the number last given out in the current model: a next_number of 13 gives 12.
    // Without a layer record the element's own number is used.
    if (number == 0 && element != v3_top_layer) { // the top layer is e0 itself
        const v3_layer_record* model = v3_layer_of(v3_current_model);
        number = model ? model->next_number - 1 : element->number;
    }
    const char* primitive = element->primitive ? element->primitive->text : "";
    const char* definition = element->definition ? element->definition->text : "";
    if (!edit && !full_form) {
        v3_journal_printf(" e%ld = e%ld.[\"el_\"+string(base_outnumber + %ld)] /*%s*/\n", static_cast<long>(number),
                          static_cast<long>(element->layer ? element->layer->number : 0),
                          static_cast<long>(number - v3_journal().base_number), primitive);
        return;
    }
    // The application's part is called with 0 before the statement, 2 for the arguments and 1
    // after the closing bracket, in that order.
    const bool extras = v3_flag(element->definition, 70, 5);
    if (extras)
        appl_journal_extras(0, element);
    if (edit)
        v3_journal_printf(" edit (  e%ld , ", static_cast<long>(number));
    else
        v3_journal_printf(" e%ld =  %s_%s ( ", static_cast<long>(number), primitive, definition);
    if (extras)
        appl_journal_extras(2, element);
    else
        v3_journal_parameters(element);
    v3_journal_print(" )\n");
    if (extras)
        appl_journal_extras(1, element);
}
