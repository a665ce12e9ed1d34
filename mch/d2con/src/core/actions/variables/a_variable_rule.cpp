// The variable computed by a rule: a KEX expression over named arguments,
// each bound to a length, an angle (entering in degrees), another variable
// or a text. The rule is the model's text, so it runs in a restricted
// program area: arithmetic, comparisons, the mathematical built-ins, "pi"
// and "e" (any letter case), the arguments and the current-copy functions.
// A rule that calls anything else is refused before the variable is made.

#include "actions/common/a_action.h"
#include "actions/variables/a_variable_fill.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "kex/kex_host.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"
#include "d2con_core/d2con_classes_actions_variable.h"

#include <string>

namespace {

constexpr double degrees_per_radian = 180.0 / 3.141592653589793;

// The argument star of the rule being evaluated; the symbol source reads it.
Zor_par* current_arguments = nullptr;

std::string text_of(Zor_object* object)
{
    const Basic_dynstring* text = zor_record_of<D23bs_blstring>(object);
    return text != nullptr ? text->data.content() : std::string();
}

bool is_value_node(const zor_node_rec* node)
{
    return node == &n_d2con_variable_rule_args_argument_argwert ||
           node == &n_d2con_variable_rule_args_argument_argwert_l ||
           node == &n_d2con_variable_rule_args_argument_argwert_w ||
           node == &n_d2con_variable_rule_args_argument_argwert_v ||
           node == &n_d2con_variable_rule_args_argument_argwert_s;
}

// The value an argument's object gives the rule; false when it gives none.
bool argument_value(Zor_object* value, Kex_symbol_rec* result)
{
    if (const D23bs_len_rec* length = zor_record_of<D23bs_length>(value))
        result->set_real(length->get_value());
    else if (const D23bs_an_rec* angle = zor_record_of<D23bs_angle>(value))
        result->set_real(angle->get_value() * degrees_per_radian);
    else if (const D2con_var_rec* variable = zor_record_of<D2con_variable>(value))
        result->set_real(variable->value);
    else if (const Basic_dynstring* text = zor_record_of<D23bs_blstring>(value))
        result->set_string(text->data.content());
    else
        return value != nullptr && value->handle_node_event(&n_d2con_variable_rule, result);
    return true;
}

void resolve_identifier(const char* name, Kex_symbol_rec* result)
{
    if (name == nullptr || kex_rule_constant(name, result))
        return;
    // With several entries of one name the last one decides.
    for (Zor_par* entry = current_arguments != nullptr ? static_cast<Zor_par*>(current_arguments->get_content())
                                                       : nullptr;
         entry != nullptr; entry = entry->get_next()) {
        std::string argname;
        Zor_object* value = nullptr;
        for (Zor_par* m = entry->kind() == typ_seq ? static_cast<Zor_par*>(entry->get_content()) : nullptr;
             m != nullptr; m = m->get_next()) {
            if (m->get_node() == &n_d2con_variable_rule_args_argument_argname)
                argname = text_of(m->get_object());
            else if (is_value_node(m->get_node()) && m->is_objectpar() && m->get_object() != nullptr)
                value = m->get_object();
        }
        if (!argname.empty() && argname == name && value != nullptr) {
            Kex_symbol_rec given;
            if (argument_value(value, &given))
                *result = given;
        }
    }
}

Kex_symbol_source& rule_names()
{
    static Kex_symbol_source source("rule_variables", resolve_identifier);
    return source;
}

// The functions a rule may call besides the mathematical ones: those that
// let a variable follow the copy number of a group copy along a curve.
constexpr const char* copy_functions[] = {"current_copy_number", "current_copy_max_number", "current_copy_length",
                                          "current_copy_angle_abs", "current_copy_angle_rel"};

// The restricted area that rules are checked and evaluated in, made once.
Kex_program_area& restricted_area()
{
    static Kex_program_area area;
    static const bool prepared = [] {
        area.set_restricted(true);
        area.allow_symbol_source(&rule_names());
        for (const char* name : copy_functions)
            area.allow_function(name);
        return true;
    }();
    (void)prepared;
    return area;
}

// While a rule is checked or evaluated, the interpreter's errors become
// the rule's error text: the interpreter's two texts, a blank line and the
// formula, then "[Continue]". With a display the message shows in a popup.
class Rule_errors : public Kex_error_capture {
public:
    explicit Rule_errors(const std::string& formula)
        : Kex_error_capture(
              [formula](const char* message, const char* detail) {
                  const std::string text = std::string(message) + " " + detail + "\n\n" + formula + " [" +
                                           mes_translate_message(nullptr, 91, 5, "Continue") + "]";
                  mes_report_error(d2con_application(), 0, MES_ERROR, "%s", text.c_str());
              },
              "variable_rule")
    {
    }
};

// The text of the last formula the dialog checked, kept in the model as a
// string object of this name so that the next rule starts with it.
constexpr const char* remembered_name = "actual_formula";

Zor_object* remembered_formula()
{
    Zor_basket_rec* basket = dbm_get_active_basket();
    return basket != nullptr ? basket->find_object_by_name_of_type(remembered_name, &n_d23bs_string) : nullptr;
}

void set_text(Zor_object* object, const std::string& text)
{
    if (dynamic_cast<D23bs_blstring*>(object) != nullptr)
        d23bs_set_object_value(object, text.c_str());
}

// The formula becomes the remembered one: in the object of that name when
// it is another than the rule's own, else in a new free string object (the
// rule's own object gives the name up).
void remember(const std::string& formula, Zor_object* own)
{
    Zor_object* kept = remembered_formula();
    if (kept != nullptr && kept != own) {
        set_text(kept, formula);
        return;
    }
    if (kept != nullptr)
        kept->set_name("");
    if (Zor_object* made =
            d23bs_create_object_with_string(&n_d23bs_string, nullptr, 0, formula.c_str(), false, false, true))
        made->set_name(remembered_name);
}

// The formula's value as a number: an integer, a boolean (1 or 0) or a
// real; false for another result or a failed evaluation.
bool evaluate(const std::string& formula, Zor_par* arguments, double* value)
{
    Zor_par* previous = current_arguments;
    current_arguments = arguments;
    Kex_symbol_rec result;
    int status = 0;
    {
        Rule_errors errors(formula);
        status = restricted_area().kex_evaluate_expression(formula.c_str(), &result);
    }
    current_arguments = previous;
    if (status != 0)
        return false;
    int32_t integer = 0;
    bool truth = false;
    double real = 0.0;
    if (result.type() == symbol_integer && kex_read_integer(&result, &integer))
        *value = integer;
    else if (result.type() == symbol_boolean && kex_read_boolean(&result, &truth))
        *value = truth ? 1.0 : 0.0;
    else if (result.type() == symbol_real && kex_read_real(&result, &real))
        *value = real;
    else
        return false;
    return true;
}

}  // namespace

void D2con_variable_rule::EXECUTE(zor_boolean& ok)
{
    const std::string formula = text_of(select_obj_par(&n_d2con_variable_rule_rule));
    Zor_par* arguments = find_par(&n_d2con_variable_rule_args);
    if (!ok)
        return;
    double value = 0.0;
    // A value that is not a number fails the rule; the variable is still
    // filled, with 0.
    const bool computed = evaluate(formula, arguments, &value);
    d2con_fill_variable(this,
                        {&n_d2con_variable_rule_scale, &n_d2con_variable_rule_point, &n_d2con_variable_rule_name},
                        'l', computed ? value : 0.0, formula.c_str(), ok);
    if (!computed)
        ok = false;
}

// A formula that does not compile in the restricted area (a syntax error,
// or a call of a function a rule may not call) is refused.
void D2con_variable_rule_rule::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    ok = true;
    if (reason != &dbm_check_for_dialog && reason != &dbm_check_for_kex)
        return;
    const std::string formula = text_of(get_object());
    {
        Rule_errors errors(formula);
        if (restricted_area().kex_precompile_expression(formula.c_str()) == nullptr)
            ok = false;
    }
    // Refused or not, the dialog offers the formula again for the next rule.
    if (reason == &dbm_check_for_dialog)
        remember(formula, get_object());
}

// A new formula starts as the remembered one.
void D2con_variable_rule_rule::INIT_OBJ_PAR(Zor_action*)
{
    if (Zor_object* kept = remembered_formula(); kept != nullptr && kept != get_object())
        set_text(get_object(), text_of(kept));
}

// A rule made in the dialog clears the remembered formula: the next rule
// starts empty.
void D2con_variable_rule::POST_ACTION(const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog && valid_on())
        set_text(remembered_formula(), "");
}

// An entry started, completed, abandoned or deleted in the dialog changes
// nothing here: the entries are read when the action runs again.
void D2con_variable_rule_args::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
