// A line or header of a parts list whose action still lacks parameters
// after the place, the balloon and the header's texts went in: the dialog
// asks for each of them as one parameter of the user-defined action, and a
// cancelled one stops the list. Without a dialog (batch mode, or while a
// KEX program has switched messages off) the list stops with a message
// naming them, unless the journal being replayed gave the answers.
//
// The rows are made with the journal off (the command's replay makes them
// again), so what the user answered goes into the journal before the
// command's own statement, as one "part_to_list_answers (...)" of a
// command that succeeded: a value typed (an object made from it while
// asked) as its literal, anything else as the object. The replay keeps
// them and its rows take them in the order they were asked.

#include "v2uru_core/s_bom.h"

#include "v2uru_core/s_application.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_ids.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_textline.h"
#include "kex/kex_types.h"
#include "pcl/pcl.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes.h"

#include <deque>
#include <string>
#include <vector>

namespace {

std::vector<Zor_par*> missing_parameters(Zor_action* action)
{
    std::vector<Zor_par*> missing;
    for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next())
        if (!p->is_set())
            missing.push_back(p);
    return missing;
}

std::string names_of(const std::vector<Zor_par*>& pars)
{
    std::string names;
    for (Zor_par* p : pars) {
        if (!names.empty())
            names += ", ";
        names += dbm_node_name(p->get_node());
    }
    return names;
}

bool can_ask()
{
    return pcl_dialog().gui_ready() && pcl_frame().has_screen() && !kex_disable_messages_called();
}

// The answers a replayed journal gave, oldest first.
std::deque<Kex_symbol_rec>& journalled_answers()
{
    static std::deque<Kex_symbol_rec> answers;
    return answers;
}

// The journal texts of the answers the running command's rows took.
std::vector<std::string>& pending_answers()
{
    static std::vector<std::string> answers;
    return answers;
}

// A statement's answers replace those of one before that no command took.
void part_to_list_answers(Kex_symbol_rec*, Kex_symbol_rec* args, int n, Kex_symbol_rec*)
{
    journalled_answers().clear();
    for (int i = 0; i < n; ++i)
        journalled_answers().push_back(*args[i].deref());
}

const kex_func_rec answer_functions[] = {
        {"part_to_list_answers", part_to_list_answers},
        {nullptr, nullptr},
};

// A line gathered into a text.
class Text_line : public Kex_textline {
public:
    void print(const char* text, int length) override { text_.append(text, static_cast<std::size_t>(length)); }
    std::string take()
    {
        flush_all();
        return std::move(text_);
    }

private:
    std::string text_;
};

// An object the dialog made from a value while the parameter was asked:
// made after the mark, without an action or by one without object
// parameters; its value, or null.
Zor_value* typed_value(Zor_par* p, uint32_t mark)
{
    Zor_object* o = p->is_objectpar() ? p->get_object() : nullptr;
    if (o == nullptr || o->get_unique_nr() <= mark)
        return nullptr;
    if (Zor_action* creator = o->get_is_created_by()) {
        if (creator->get_unique_nr() <= mark)
            return nullptr;
        for (Zor_par* q = creator->get_pars(); q != nullptr; q = q->get_next())
            if (!q->is_valuepar() && !q->is_enumpar())
                return nullptr;
    }
    return o->GET_OBJVAL(cdl_get_objvals_of_object(o->get_main_type()));
}

// Keeps the journal texts of the parameters answered; the objects they
// name are bound in the journal now.
void note_answers(const std::vector<Zor_par*>& answered, uint32_t mark)
{
    dbm_toggle_protocol(true);
    if (!dbm_protocol_on())
        return;
    for (Zor_par* p : answered) {
        Text_line text;
        if (Zor_value* typed = typed_value(p, mark); typed != nullptr && dbm_write_value_literal(typed, text)) {
            pending_answers().push_back(text.take());
            continue;
        }
        dbm_protocol_references(p, nullptr);
        if (Zor_object* o = p->is_objectpar() ? p->get_object() : nullptr)
            pending_answers().push_back(dbm_object_variable(o));
        else if (p->is_enumpar())
            pending_answers().push_back(dbm_kex_quote(dbm_node_name(p->get_enum())));
        else if (p->get_value() != nullptr && dbm_write_value_literal(p->get_value(), text))
            pending_answers().push_back(text.take());
        else
            pending_answers().push_back("nothing");
    }
    dbm_toggle_protocol(false);
}

// The replay's answers for the parameters still missing, in order, up to
// the first one refused.
void take_journalled_answers(Zor_action* entry)
{
    for (Zor_par* p : missing_parameters(entry)) {
        if (journalled_answers().empty())
            return;
        Kex_symbol_rec answer = journalled_answers().front();
        journalled_answers().pop_front();
        if (!pcl_edit_par_by_node(entry, nullptr, p->get_node(), &answer, false))
            return;
    }
}

}  // namespace

void v2uru_register_bom_journal()
{
    static const Kex_function_table table("v2uru_bom_journal_functions", answer_functions);
    (void)table;
}

void v2uru_end_bom_answers(bool journal)
{
    if (journal && dbm_protocol_on() && !pending_answers().empty()) {
        std::string statement = "part_to_list_answers (";
        for (std::size_t i = 0; i < pending_answers().size(); ++i)
            statement += (i == 0 ? "" : ", ") + pending_answers()[i];
        statement += ")\n";
        dbm_protocol_text(statement.c_str());
        dbm_protocol_end_statement();
    }
    pending_answers().clear();
    journalled_answers().clear();
}

std::string v2uru_bom_missing_text(Zor_action* entry, bool header)
{
    const std::vector<Zor_par*> missing = missing_parameters(entry);
    if (missing.empty())
        return {};
    return std::string("The parts list's ") + (header ? "header" : "line") + " \"" +
           dbm_node_name(entry->get_node()) + "\" lacks the parameters: " + names_of(missing);
}

bool v2uru_complete_bom_entry(Zor_action* entry, bool header, bool journalled)
{
    if (missing_parameters(entry).empty())
        return true;
    if (!can_ask()) {
        // Taken from a replayed journal, they go into this run's journal
        // again, so that its replay takes them too.
        const std::vector<Zor_par*> missing = missing_parameters(entry);
        const uint32_t mark = dbm_last_unique_number();
        take_journalled_answers(entry);
        std::vector<Zor_par*> taken;
        for (Zor_par* p : missing)
            if (p->is_set())
                taken.push_back(p);
        if (journalled && !taken.empty())
            note_answers(taken, mark);
        const std::string lacks = v2uru_bom_missing_text(entry, header);
        if (lacks.empty())
            return true;
        mes_report_error(v2uru_application(), 0, MES_ERROR, "%s", lacks.c_str());
        return false;
    }
    const std::vector<Zor_par*> asked = missing_parameters(entry);
    const uint32_t mark = dbm_last_unique_number();
    for (Zor_par* p : asked)
        if (!pcl_dialog().ask_parameter(p, p->get_node(), entry, nullptr) || !p->is_set())
            return false;
    if (journalled)
        note_answers(asked, mark);
    return true;
}
