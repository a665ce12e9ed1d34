// The sub-table ("tab_sub"): the lines of a source table for which a rule
// is true. The rule is one KEX expression over named arguments, each bound
// to a column of the source (its value line by line) or to a length,
// angle, text or number object. It is the model's text: it is evaluated in
// a restricted program area (arithmetic, comparisons and the mathematical
// built-ins only), in which "pi" and "e" (any letter case) are the
// constants and the other names are the arguments.

#include "actions/values/a_value_action.h"

#include "d23bs_core/d23bs_classes_actions_table.h"
#include "d23bs_core/o_column_name.h"
#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_tables.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/s_table_file.h"
#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/v_tab_instance_rec.h"

#include "basic_records/v_dynstring.h"
#include "dbm/zor_par.h"
#include "kex/kex_host.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/mes.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One argument of the rule. A column argument has column >= 0 and gets its value anew from
// take_line for each line; the others keep column at -1 and hold one constant value for the whole
// run. Which of integer, real and text counts depends on kind.
struct Argument {
    std::string name;
    int32_t column = -1;
    int kind = 0;  // 1 integer, 2 real, 3 text
    int32_t integer = 0;
    double real = 0.0;
    std::string text;
};

// The arguments of the rule being evaluated; the symbol source reads them.
std::vector<Argument>* current_arguments = nullptr;

// Called back by the interpreter for a name in the rule. The constants are tried first, so an
// argument bearing a constant's name is not reached. Argument names are compared exactly, case
// included, and the first match wins; for an unknown name the result is left untouched.
void resolve_identifier(const char* name, Kex_symbol_rec* result)
{
    if (current_arguments == nullptr || name == nullptr || kex_rule_constant(name, result))
        return;
    for (const Argument& a : *current_arguments)
        if (a.name == name) {
            if (a.kind == 1)
                result->set_integer(a.integer);
            else if (a.kind == 2)
                result->set_real(a.real);
            else
                result->set_string(a.text.c_str());
            return;
        }
}

Kex_symbol_source& rule_names()
{
    // One source serves all runs: it holds no arguments itself but goes through current_arguments
    // at each lookup.
    static Kex_symbol_source source("dummy_rule", resolve_identifier);
    return source;
}

// While the rule runs, the interpreter's errors become message 23.
class Rule_errors : public Kex_error_capture {
public:
    Rule_errors()
        : Kex_error_capture(
              [](const char* message, const char* detail) {
                  // The message and its detail, joined: a report takes one text.
                  const std::string text = std::string(message) + detail;
                  mes_report_error(d23bs_application(), 23, MES_INFO, "KEX: %s", text.c_str());
              },
              "tab_sub")
    {
    }
};

// Accepts a text object or a column name, as the rule and the argument names may be given by
// either; another kind of object gives an empty text.
std::string text_of(Zor_object* object)
{
    if (auto* text = zor_record_of<D23bs_blstring>(object))
        return text->data.content();
    if (auto* column = dynamic_cast<D23bs_column_name*>(object))
        return column->record()->data.content();
    return {};
}

// The list may hold the value alternative still unresolved or already replaced by one of its
// branches, so both forms have to be recognised.
bool is_value_node(const zor_node_rec* node)
{
    return node == &n_d23bs_tab_sub_args_argument_value || node == &n_d23bs_tab_sub_args_argument_value_col ||
           node == &n_d23bs_tab_sub_args_argument_value_len || node == &n_d23bs_tab_sub_args_argument_value_ang ||
           node == &n_d23bs_tab_sub_args_argument_value_str;
}

// The arguments in the order of "args"; false when one cannot be had (a
// column name that is no column ends the list at once).
bool build_arguments(Zor_action* action, const D23bs_table_rec& source, std::vector<Argument>* arguments,
                     int* columns)
{
    *columns = 0;
    Zor_par* star = action->find_par(&n_d23bs_tab_sub_args);
    bool ok = true;
    for (Zor_par* element = star != nullptr ? static_cast<Zor_par*>(star->get_content()) : nullptr; element != nullptr;
         element = element->get_next()) {
        Argument a;
        Zor_object* value = nullptr;
        bool resolved = false;
        // An argument is a sequence of members; the name and the value are picked out by their
        // nodes, not by position.
        for (Zor_par* m = element->kind() == typ_seq ? static_cast<Zor_par*>(element->get_content()) : nullptr;
             m != nullptr; m = m->get_next()) {
            if (m->get_node() == &n_d23bs_tab_sub_args_argument_argname)
                a.name = text_of(m->get_object()).substr(0, 255);
            else if (is_value_node(m->get_node())) {
                resolved = m->is_objectpar() && m->get_object() != nullptr;
                value = m->get_object();
            }
        }
        // A missing value fails the whole list, yet the loop goes on so that the column arguments
        // after it are still counted.
        if (!resolved) {
            ok = false;
            continue;
        }
        if (auto* column = dynamic_cast<D23bs_column_name*>(value)) {
            const int32_t index = source.find_column(column->record()->data.content());
            // INT_MIN is how find_column says that there is no such column; it must be caught
            // before the index is used on the column vector.
            if (index == INT_MIN)
                return false;
            a.column = index;
            const coltyp type = source.get_columns()[static_cast<std::size_t>(index)].effective_type();
            // The column's effective type fixes which cell getter take_line uses: tint gives kind
            // 1, tflt kind 2, and the remaining types are read as text, kind 3.
            a.kind = type == tint ? 1 : type == tflt ? 2 : 3;
            ++*columns;
        } else if (auto* length = zor_record_of<D23bs_length>(value)) {
            a.kind = 2;
            a.real = length->get_value();
        } else if (auto* angle = zor_record_of<D23bs_angle>(value)) {
            a.kind = 2;
            // The rule calculates in degrees while the angle object holds radians: a stored 1.5708
            // reaches the rule as about 90.
            a.real = angle->get_value() * 180.0 / 3.141592653589793;
        } else if (auto* text = zor_record_of<D23bs_blstring>(value)) {
            a.kind = 3;
            // Constant texts are cut to 255 characters just as take_line cuts the cells, so that a
            // long text still compares equal to its own copy in the table.
            a.text = std::string(text->data.content()).substr(0, 255);
        } else if (auto* number = zor_record_of<D23bs_number>(value)) {
            a.kind = 2;
            a.real = number->data;
        } else {
            // An object of another kind may still supply a number by answering the node event; no
            // answer, or one that is infinite or not a number, makes the list fail.
            double asked = 0.0;
            if (value == nullptr || !value->handle_node_event(&n_d23bs_tab_sub, &asked) || !std::isfinite(asked)) {
                ok = false;
                continue;
            }
            a.kind = 2;
            a.real = asked;
        }
        arguments->push_back(std::move(a));
    }
    return ok;
}

// Refreshes the column arguments in place. It must work on the very vector that current_arguments
// points to, since resolve_identifier reads the values from there during the evaluation that
// follows.
void take_line(const D23bs_table_rec& table, int32_t line, std::vector<Argument>& arguments)
{
    for (Argument& a : arguments) {
        if (a.column < 0)
            continue;
        if (a.kind == 1)
            table.get_int_cell(line, a.column, &a.integer);
        else if (a.kind == 2)
            table.get_flt_cell(line, a.column, &a.real);
        else
            a.text = table.get_str_cell(line, a.column).substr(0, 255);
    }
}

void report_empty()
{
    mes_report_error(d23bs_application(), 73, MES_WARNING, "The subtable built by this rule is empty");
}
}  // namespace

// Copies the source table into the result and then deletes the lines for which the rule is false.
// The rule is compiled once and evaluated per line, with take_line supplying the cell values
// beforehand. A rule without a column argument is refused, as its answer could not differ from
// line to line.
void D23bs_tab_sub::EXECUTE(zor_boolean& ok)
{
    Zor_object* source_object = select_obj_par(&n_d23bs_tab_sub_table);
    Zor_object* rule_object = select_obj_par(&n_d23bs_tab_sub_rule);
    zor_boolean found = false;
    const auto* name = dynamic_cast<const Basic_dynstring*>(select_value_par(&n_d23bs_tab_sub_name, found));
    if (!ok)
        return;
    D23bs_table_rec* source = d23bs_table_of_object(source_object);
    if (source == nullptr || rule_object == nullptr || select_result() == nullptr) {
        ok = false;
        return;
    }
    const bool database = D23bs_table_rec::is_database(source->get_storage_type());
    // The lines of a database table are fetched for this run and dropped again afterwards with
    // clear_contents; build_arguments and the copy below come after the load.
    if (database)
        d23bs_load_database_table(source_object, false);
    std::vector<Argument> arguments;
    int columns = 0;
    // No return yet: the test for missing columns and the renaming below still take place when an
    // argument has failed.
    if (!build_arguments(this, *source, &arguments, &columns))
        ok = false;
    if (columns == 0) {
        mes_report_error(d23bs_application(), 82, MES_WARNING,
                         "Formula does not contain any column name.\nThis is a trivial formula.\nAll lines or no lines "
                         "would be contained in subtable");
        ok = false;
    }
    // Done before the failure test, so a new name reaches the result even if the arguments are
    // unusable.
    if (name != nullptr && !name->data.is_empty())
        select_result()->set_name(name->data.content());
    if (!ok) {
        if (database)
            source->clear_contents();
        return;
    }
    const std::string rule = text_of(rule_object);
    {
        Rule_errors errors;
        D23bs_result<D23bs_tab> result{this};
        if (!result) {
            ok = false;
            return;
        }
        // The order matters: the copy may share its contents with the source, so they are
        // separated before delete_lines touches them. The storage type becomes internal because
        // the result keeps its own lines, even when the source is a database table.
        result->COPY(source, 0);
        result->unshare_contents();
        result->set_storage_type(D23bs_table_rec::intern_storage);
        Kex_program_area area;
        area.set_restricted(true);
        area.allow_symbol_source(&rule_names());
        // A precision attribute on the source table also governs the evaluation; without one the
        // area keeps its default.
        if (double precision = 0.0; d23bs_table_precision_attribute(source_object, &precision))
            area.set_precision(precision);
        // Set before compiling, so that the arguments can be looked up from here on.
        current_arguments = &arguments;
        // A rule that does not compile gives null here, which the loop reports at its first line
        // together with evaluation errors.
        Kex_expression* compiled = area.kex_precompile_expression(rule.c_str(), kex_precompile_evaluate, nullptr, 1);
        int32_t run_start = -1, run_length = 0;
        for (int32_t o = 0; o < result->get_lines() && ok; ++o) {
            // Read from the result, not the source, because o counts the lines left after the
            // deletions. The column indexes found in the source hold here as the result is its
            // copy.
            take_line(*result.get(), o, arguments);
            Kex_symbol_rec value;
            bool keep = false;
            // An answer that cannot be read as true or false counts as a failure of the rule, not
            // as a rejected line.
            if (compiled == nullptr || area.kex_evaluate_expression(compiled, &value) != 0 ||
                !kex_read_boolean(&value, &keep)) {
                mes_report_error(d23bs_application(), 83, MES_WARNING,
                                 "Formula can't be parsed correctly at least once.\nSee message area for the last "
                                 "error occured.\nSub-table failed");
                ok = false;
                break;
            }
            if (!keep) {
                if (run_length == 0)
                    run_start = o;
                ++run_length;
                continue;
            }
            if (run_length > 0) {
                // A refused deletion is taken to mean that no line would remain; the action then
                // fails with the message about an empty sub-table.
                if (!result->delete_lines(run_start, run_length)) {
                    report_empty();
                    ok = false;
                    break;
                }
                o -= run_length;
                run_length = 0;
            }
        }
        // A run that reaches the last line has no kept line after it to trigger its deletion, so
        // it is removed here. If all five lines of a table are rejected, this is the call with
        // start 0 and length 5.
        if (ok && run_length > 0 && !result->delete_lines(run_start, run_length)) {
            report_empty();
            ok = false;
        }
        // The vector is local to this call, so the pointer must not outlive it. The loop leaves by
        // break rather than return so that this line is reached.
        current_arguments = nullptr;
    }
    // The result no longer depends on these lines, having its own since unshare_contents.
    if (database)
        source->clear_contents();
}

// An entry started, completed, abandoned or deleted in the dialog changes
// nothing here: the entries are read when the action runs again.
void D23bs_tab_sub_args::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
