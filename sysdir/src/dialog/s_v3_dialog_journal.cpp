// The dialog's statements in the test file, on the runtime's journal.

#include "v3_dialog/v3_dialog_journal.h"

#include "v3_base/v3_versions.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element.h"
#include "v3_tables/v3_journal.h"

namespace {
// Writes the dialog's actions as statements to the runtime's journal. Each function returns
// without output when the journal is off, and those that take an element also when it is null, so
// callers need no test of their own. Delete and undo_delete share one helper and differ in the
// head they pass.
const V3_source_version version("s_v3_dialog_journal", __DATE__, __TIME__);

void element_statement(const char* head, const v3_element* element)
{
    if (!v3_journal_on() || !element)
        return;
    v3_journal_step_line();
    v3_journal_print(head);
    // Head and number together give, for element 12, " delete (  e12 )".
    v3_journal_printf(" e%ld )\n", static_cast<long>(element->number));
}
} // namespace

void dialog_journal_redraw()
{
    if (!v3_journal_on())
        return;
    v3_journal_step_line();
    v3_journal_print(" redraw() \n");
}

void dialog_journal_delete(const v3_element* element) { element_statement(" delete ( ", element); }

void dialog_journal_undo_delete(const v3_element* element) { element_statement(" undo_delete ( ", element); }

void dialog_journal_name(const v3_element* element, const char* name)
{
    if (!v3_journal_on() || !element)
        return;
    v3_journal_print(" name ( ");
    v3_journal_printf(" e%ld , ", static_cast<long>(element->number));
    v3_journal_printf(" %s )\n", v3_journal_quoted(name).c_str());
}

void dialog_journal_settings(v3_element* element)
{
    // The statement's name joins the texts of primitive and definition, such as line_2p, so both
    // must exist.
    if (!v3_journal_on() || !element || !element->primitive || !element->definition)
        return;
    // With this flag the application writes parts of the statement itself: call 0 comes before it,
    // 2 replaces the parameters and 1 follows the closing bracket.
    const bool extras = v3_flag(element->definition, 70, 5);
    v3_journal_step_line();
    if (extras)
        appl_journal_extras(0, element);
    v3_journal_printf(" %s_%s ( ", element->primitive->text, element->definition->text);
    if (extras)
        appl_journal_extras(2, element);
    else
        v3_journal_parameters(element);
    v3_journal_print(" )\n");
    if (extras)
        appl_journal_extras(1, element);
}
