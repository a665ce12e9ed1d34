// The choice boxes of nested tables: a page of candidate tables with the
// buttons that create a new table on the spot, and a table's columns.

#include "d23bs_records_x/x_table_choices.h"

#include "d23bs_core/s_application.h"
#include "d23bs_core/s_tables.h"
#include "d23bs_core/d23bs_classes_base.h"
#include "d23bs_values/s_table_file.h"
#include "d23bs_values/v_table_rec.h"

#include "dbm/zor_object.h"
#include "dialog/dia_create_menu.h"
#include "dialog/dia_support.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int page_size = 17;

std::string table_name_of(Zor_object* object)
{
    const D23bs_table_rec* t = d23bs_table_of_object(object);
    const char* name = t != nullptr ? t->get_tabname() : nullptr;
    return name != nullptr ? name : "";
}

std::string catalogue(int number, int mes_class, const char* text)
{
    return mes_get_catalog_text(d23bs_application(), number, mes_class, text);
}

// The title with "%s" replaced by hand: a catalogue text is no format.
std::string with_argument(std::string text, const std::string& argument)
{
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

// The modal choice among the bracketed buttons of the text (the text
// itself, never a format); the number of the button pressed from 1, 0 for
// none.
int choice_popup(const std::string& text, int default_button = 1)
{
    return dia_popup_choice_message(nullptr, 1, 0, text.c_str(), nullptr, default_button);
}

// A new table made by a nested create dialog while the parent's file
// may not be used for it.
Zor_object* create_table(zor_node_rec* action, Zor_object* current)
{
    if (current != nullptr)
        d23bs_store_forbidden_filename(current);
    zor_boolean ok = false;
    Zor_object* made = dia_sub_create_action(action, &ok);
    if (current != nullptr)
        d23bs_store_forbidden_filename(current);
    return ok ? made : nullptr;
}
}  // namespace

void d23bs_display_tables(Zor_object** chosen, std::string* name, int first, Zor_object* current,
                          Zor_object* selection, bool* changed)
{
    *changed = true;
    *chosen = nullptr;
    name->clear();
    const D23bs_table_rec* own = d23bs_table_of_object(current);
    std::string text;
    if (own != nullptr && own->get_tabname() != nullptr && *own->get_tabname() != 0) {
        std::unique_ptr<char[]> base(fut_get_basename(own->get_tabname()));
        text = with_argument(catalogue(14, MES_LABEL, "Please select or create nested table for table '%s'"),
                             base != nullptr ? base.get() : "");
    } else {
        text = catalogue(6, MES_INFO, "Select or create table");
    }
    const std::vector<Zor_object*> candidates = d23bs_collect_nestable_tables(current, selection, false);
    const int count = static_cast<int>(candidates.size());
    const bool more = count > first + page_size + 1;
    const int last = more ? first + page_size : count;
    std::vector<Zor_object*> shown;
    for (int i = first; i < last; ++i) {
        text += " [ " + table_name_of(candidates[static_cast<std::size_t>(i)]);
        if (candidates[static_cast<std::size_t>(i)] == selection)
            text += catalogue(15, MES_LABEL, "         (current selection) ");
        text += " ]";
        shown.push_back(candidates[static_cast<std::size_t>(i)]);
    }
    int button = static_cast<int>(shown.size());
    const int page_button = more ? ++button : -1;
    if (more)
        text += " [ ... ]";
    int internal_button = -1, external_button = -1;
    if (own == nullptr || own->accepts_nested(D23bs_table_rec::intern_storage)) {
        internal_button = ++button;
        text += " [ " + catalogue(12, MES_LABEL, "< Create internal table >") + " ] ";
    }
    if (own == nullptr || own->accepts_nested(D23bs_table_rec::marked_storage) ||
        own->accepts_nested(D23bs_table_rec::extern_storage)) {
        external_button = ++button;
        text += " [ " + catalogue(13, MES_LABEL, "< Create external table >") + " ]";
    }
    const int cancel_button = ++button;
    text += " [ " + std::string(mes_get_catalog_text(nullptr, 2, MES_LABEL, "Cancel")) + " ]";

    const int pressed = choice_popup(text);
    if (pressed <= 0)
        return;
    if (pressed <= static_cast<int>(shown.size())) {
        *chosen = shown[static_cast<std::size_t>(pressed - 1)];
        *name = table_name_of(*chosen);
    } else if (pressed == page_button) {
        d23bs_display_tables(chosen, name, first + page_size, current, selection, changed);
    } else if (pressed == internal_button || pressed == external_button) {
        *chosen = create_table(pressed == internal_button ? &n_d23bs_tab_absolute : &n_d23bs_tab_file, current);
        if (*chosen != nullptr)
            *name = table_name_of(*chosen);
    } else if (pressed == cancel_button) {
        *changed = false;
        *chosen = selection;
        if (selection != nullptr)
            *name = table_name_of(selection);
    } else {
        mes_printf("ERROR: d23bs_display_tables() - unexpected button '%d'.\n", pressed);
    }
}

int d23bs_choose_nested_column(Zor_object* table_object, int choice)
{
    const D23bs_table_rec* t = d23bs_table_of_object(table_object);
    if (t == nullptr || t->get_colnum() == 0)
        return -1;
    std::string text = t->get_tabname() != nullptr ? t->get_tabname() : "";
    for (const table_column& c : t->get_columns()) {
        const char* word = d23bs_coltyp_word(c.effective_type());
        text += " [ " + std::string(word != nullptr && c.effective_type() != ttab ? word : "???") + " " + c.name + " ]";
    }
    // A single column still leaves the user a way out of the box.
    if (t->get_colnum() == 1)
        text += " [ " + std::string(mes_get_catalog_text(nullptr, 2, MES_LABEL, "Cancel")) + " ]";
    // The given column is the default button; one that is no column gives
    // the first.
    const int pressed = choice_popup(text, choice >= 0 && choice < t->get_colnum() ? choice : 0);
    return pressed >= 1 && pressed <= t->get_colnum() ? pressed - 1 : -1;
}
