// The model-level commands of the basic application.

#include "v3_basic/v3_basic_commands.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_base/v3_versions.h"

#include "runtime/mes_print.h"

#include <cstdio>
#include <strings.h>

namespace {
// Carries out the model-level commands: language, colours, parameter switching, saving, opening,
// inserting and dissolving. They share a status byte: a command entered with zero does no work,
// except that colouring still releases its selection, and several commands set it to zero when
// they fail. Opening and inserting meet in one command whose mode chooses the path. Inserting
// attaches the named model as a user element, has it evaluated, and then dissolves it into the
// layer. The commands act on the global top layer, current layer, current model and journal.
const V3_source_version version("s_v3_basic_commands", __DATE__, __TIME__);

bool ends_with(const std::string& name, const char* end, bool any_case)
{
    // The length is checked first because the tail pointer would otherwise start before the text.
    const std::size_t n = std::char_traits<char>::length(end);
    if (name.size() < n)
        return false;
    const char* tail = name.c_str() + name.size() - n;
    return any_case ? strcasecmp(tail, end) == 0 : name.compare(name.size() - n, n, end) == 0;
}

} // namespace

std::string v3_strip_extension(const std::string& name, const char* extension)
{
    // The limit of 4 does not depend on the extension: with ".top", "a.TOP" gives "a", but a bare
    // ".top" stays whole rather than becoming empty.
    if (name.size() > 4 && ends_with(name, extension, true))
        return name.substr(0, name.size() - std::char_traits<char>::length(extension));
    return name;
}

bool v3_check_model_name(std::string& name, bool read, bool log)
{
    // Only the all-lower and all-upper forms count, so "part.Top" becomes "part.Top.top". The
    // caller's name is changed even when the answer is false.
    if (!ends_with(name, ".top", false) && !ends_with(name, ".TOP", false))
        name += ".top";
    name = v3_resolve_filename(name);
    const bool readable = read ? v3_dialog().access_allowed(name, 'r') : v3_dialog().name_is_acceptable(name);
    if (!readable)
        return false;
    if (log) {
        // Cutting four characters relies on the resolved name still ending in its extension:
        // "m.top" gives "m.log". The log must pass the same kind of check as the model.
        const std::string log_name = name.substr(0, name.size() - 4) + ".log";
        return read ? v3_dialog().access_allowed(log_name, 'r') : v3_dialog().name_is_acceptable(log_name);
    }
    return true;
}

void cmd_set_language(const std::string& name, uint8_t* status)
{
    if (*status == 0)
        return;
    // An unknown name, or one that looks up to the current language, changes nothing and leaves
    // the status as it was.
    const V3_language* current = language_current();
    if (language_lookup(name) && (!current || language_lookup(name) != current))
        language_switch(name);
}

void cmd_display_settings(bool display_has_colours, uint8_t* status)
{
    if (*status != 0 && !display_has_colours)
        v3_show_error_text(30);
}

namespace {

v3_rule_node* first_user_parameter()
{
    // The parameters hang behind a header node, so the first one is the header's successor; null
    // when the model, its definition or the header is absent.
    v3_rule_node* header =
        v3_current_model && v3_current_model->definition ? v3_current_model->definition->sub2 : nullptr;
    return header ? header->next2 : nullptr;
}

} // namespace

bool cmd_has_user_parameters(uint8_t* status)
{
    if (*status == 0)
        return false;
    if (first_user_parameter())
        return true;
    // Clearing the status also stops a caller that repeats its menu while the status is non-zero.
    v3_dialog().show_status_message(v3_error_text(38));
    *status = 0;
    return false;
}

void cmd_switch_parameter(int n, uint8_t* status)
{
    if (!cmd_has_user_parameters(status))
        return;
    v3_rule_node* p = first_user_parameter();
    // Counting starts at 1, so n = 3 takes two steps. Past the end p becomes null, but n below 1
    // leaves p on the first parameter and needs its own test.
    for (int k = 1; p && k < n; ++k)
        p = p->next2;
    if (!p || n < 1)
        return;
    // A sequence does not carry the switch itself; its first child does, and there may be none.
    if (p->kind == v3_kind_sequence)
        p = v3_first_child(p);
    if (p)
        v3_set_flag(p, 67, 3, !v3_flag(p, 67, 3));
}

void cmd_colour_selection(const V3_selection& selection, int colour, bool display_has_colours, uint8_t* status)
{
    // The selection is released even though nothing is coloured, or its elements would stay
    // marked.
    if (*status == 0) {
        group_mark_list(selection, true);
        return;
    }
    if (!display_has_colours) {
        v3_show_error_text(30);
        return;
    }
    // The stored colour is one less than the number given: 1 stores 0 and 64 stores 63. Zero keeps
    // the colours and only releases the selection.
    if (colour != 0) {
        for (v3_element* e : selection) {
            e->colour = static_cast<int16_t>(colour - 1);
            v3_show_erased(e);
            v3_show_normal(e);
        }
    }
    group_mark_list(selection, false);
}

void cmd_save_model(const std::string& name, uint8_t* status)
{
    if (*status == 0 || !v3_top_layer)
        return;
    v3_layer_record* top = v3_layer_of(v3_top_layer);
    // A copy is needed because the record's name buffer is overwritten next.
    const std::string old_name = top->name;
    std::snprintf(top->name, sizeof top->name, "%s", name.c_str());
    if (name.empty())
        return;
    v3_dialog().clear_status_text();
    if (!fil_write_all(v3_top_layer, name.c_str())) {
        std::snprintf(top->name, sizeof top->name, "%s", old_name.c_str());
        *status = 0;
        return;
    }
    // The model goes back to its former name after a successful write too, so saving under another
    // name leaves the open model's name alone.
    std::snprintf(top->name, sizeof top->name, "%s", old_name.c_str());
    v3_dialog().show_status_text(old_name + v3_prompt_text(90) + name);
    if (top->user_parameters) {
        std::string standard = "*std.top";
        v3_open_model(standard);
    }
}

namespace {

void open_named(const std::string& name)
{
    // The star goes on a copy, in the same form as "*std.top" above, and the caller's name stays
    // unchanged.
    std::string starred = "*" + name;
    v3_open_model(starred);
}

} // namespace

void cmd_open_model(bool open, const std::string& name, uint8_t* status)
{
    if (*status == 0 || !open || name.empty())
        return;
    open_named(name);
}

void cmd_open_or_insert(int mode, const std::string& name, bool drawing, uint8_t* status)
{
    if (*status == 0)
        return;
    if (mode == 0) {
        cmd_insert_model(name, drawing, status);
        return;
    }
    // Mode 1 first writes the current model under its own name, and a failed write returns before
    // anything is opened. Mode 2 opens without saving; modes other than 0, 1 and 2 do nothing.
    if (mode == 1 && v3_top_layer) {
        const std::string current = v3_layer_of(v3_top_layer)->name;
        if (!fil_write_all(v3_top_layer, current.c_str())) {
            *status = 0;
            return;
        }
    }
    if (mode == 1 || mode == 2)
        open_named(name);
}

void cmd_dissolve_user_element(v3_element* element, uint8_t* status)
{
    if (*status == 0 || !v3_is_user_element(element))
        return;
    // The redraw sequence flashes the element before it is dissolved; batch runs skip it.
    if (!v3_flags().batch) {
        v3_show_highlighted(element);
        v3_show_erased(element);
        v3_show_normal(element);
    }
    v3_user_element_to_layer(element);
}

namespace {

void print_not_created_notice()
{
    static const char* const lines[] = {
        "User not created:  Probably you tried to load it as modell  ",
        "in the mode 'add to the current model'. If you want to load   ",
        "a user element, please choose the options 'save the current   ",
        "model' or 'abandon the current model'.                        ",
        "If you want to  a d d  a user to another model, you have to   ",
        "load it as described above and store it, e.g. with a differ-  ",
        "ent name, 'without parameters'.                               ",
    };
    mes_printf("\n");
    for (const char* line : lines)
        mes_printf("%s\n", line);
}

} // namespace

void cmd_insert_model(const std::string& name, bool drawing, uint8_t* status)
{
    if (*status == 0)
        return;
    V3_journal& journal = v3_journal();
    const bool journal_was = journal.enabled;
    // Creating and attaching must leave no journal lines of their own, since one statement is
    // written later for the result. Both ways out of this stretch restore the former setting.
    journal.enabled = false;
    v3_element* user = nullptr;
    v3_new_element(&user, v3_special().user, v3_special().user_definition, false, name.c_str());
    if (!user) {
        journal.enabled = journal_was;
        return;
    }
    v3_element_attach(v3_current_layer, user, true, 0, false);
    journal.enabled = journal_was;
    const v3_layer_record* inner = v3_layer_of(user);
    // When drawing is on outside batch, evaluation is left to the drawing. Without drawing, a
    // model with user parameters is not evaluated here, so unless it is already valid it ends at
    // the notice below.
    if (v3_flags().batch || (!drawing && inner && !inner->user_parameters)) {
        uint8_t evaluated = 0;
        appl_evaluate(user, &evaluated);
    }
    // Drawing the attached element may have evaluated it already: only a
    // valid value counts.
    if ((user->state & v3_state_computed) && (user->state & v3_state_valid)) {
        // The replay finds the element by its offset from the base number: number 57 with base 50
        // writes "base_outnumber + 7" and binds e57. This comes before dissolving, while the
        // element is still in its layer.
        if (v3_journal_on()) {
            v3_journal_printf(" for i in e%ld.list_layer where .number = base_outnumber + %ld do ",
                              static_cast<long>(user->layer->number),
                              static_cast<long>(user->number - journal.base_number));
            v3_journal_printf("e%ld = i end", static_cast<long>(user->number));
            v3_journal_print("\n");
        }
        v3_user_element_to_layer(user);
        return;
    }
    *status = 0;
    print_not_created_notice();
    v3_dialog().message(v3_error_text(39));
}
