// The text window's side of value input: the prompt with the current
// value, the quoting both ways, and reading a typed KEX expression back
// into a value.

#include "dialog/dia_value.h"
#include "value/dia_value_internal.h"

#include "dialog/dia_events.h"
#include "dialog/dia_layer.h"

#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "frame/win_startup.h"
#include "frame/zor_text_window.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_textline.h"
#include "runtime/mes.h"

#include <X11/Xlib.h>

#include <cstdio>

void dia_quote_text(Zor_dynstring* output, const char* text, zor_boolean for_display)
{
    if (output == nullptr || text == nullptr)
        return;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (!for_display) {
            if (c >= 1 && c <= 22) {
                char code[8];
                std::snprintf(code, sizeof code, "@%03d", c);
                *output += code;
            } else {
                *output += *p;
            }
        } else if (c == '\\') {
            *output += p[1] == '"' ? "\\" : "\\\\";
        } else if (c == '@') {
            *output += "@@";
        } else {
            *output += *p;
        }
    }
}

std::string dia_value_prompt_text(zor_node_rec* node, Zor_par* par, zor_boolean is_par, Zor_action* action,
                                  Zor_object* object, const char* title, zor_boolean use_title)
{
    std::string prompt;
    if (!dia_prompt_of(node, par, is_par, action, object, title, use_title, &prompt))
        return {};
    // The text window takes a prompt of at most 255 characters.
    prompt = prompt.substr(0, 255 - 3);
    prompt += " : ";
    return prompt;
}

bool dia_prompt_of(zor_node_rec* node, Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                   const char* title, zor_boolean use_title, std::string* out)
{
    std::string& prompt = *out;
    if (use_title && title != nullptr) {
        prompt = title;
    } else if (node == nullptr) {
        mes_report_error(nullptr, 11, MES_ERROR, "No valid 'node'");
        return false;
    } else if (par != nullptr && dbm_node_is_parameter(node) && dbm_node_has_attribute(node, att_par_own_prompt)) {
        const char* own = is_par ? par->GET_PROMPT_FOR_PAR(action) : par->GET_PROMPT_FOR_PROP(object);
        prompt = own != nullptr ? own : "";
    } else {
        switch (node->typ) {
        case appl_objvals_of_object:
        case appl_ref_object_of_par:
        case appl_ref_value_of_par:
        case appl_ref_enum_of_par:
        case 20: {
            const char* text = dbm_node_get_prompt(node);
            prompt = text != nullptr ? text : dbm_node_name(node);
            break;
        }
        case appl_values_of_application:
            prompt = dbm_node_name(node);
            break;
        default:
            mes_report_error(nullptr, 11, MES_ERROR, "No valid 'node'");
            return false;
        }
    }
    return true;
}

std::string dia_value_literal(Zor_value* value)
{
    Kex_symbol_rec cell;
    value->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_dialog);
    if (cell.type() == symbol_invalid)
        return {};
    Kex_dyn_textline line;
    line.print_symbol(&cell, 0, 0, 0, 1);
    int length = 0;
    const char* text = line.read(&length);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

Zor_dynstring dia_show_value_prompt(zor_node_rec* node, Zor_value* value, zor_boolean select, Zor_par* par,
                                    zor_boolean is_par, Zor_action* action, Zor_object* object, const char* title,
                                    zor_boolean use_title)
{
    const std::string prompt = dia_value_prompt_text(node, par, is_par, action, object, title, use_title);
    if (par != nullptr && par->get_node() != nullptr && par->get_node()->typ == appl_ref_object_of_par &&
        par->is_set())
        if (Zor_object* o = par->get_object())
            o->eval();
    Zor_dynstring result;
    const std::string literal = value != nullptr ? dia_value_literal(value) : std::string();
    if (glob_win_tw != nullptr)
        glob_win_tw->clear_text();
    // The interpreter's literal already escapes "@", backslashes and quotes:
    // quoting it again would change the value when the user confirms it.
    result = literal.c_str();
    if (glob_win_tw != nullptr)
        glob_win_tw->set_text(prompt.c_str(), result.content(), select);
    dia_focus_main_window();
    return result;
}

zor_boolean dia_event_text(Zor_event* event, std::string* text)
{
    Zor_value* carried = event != nullptr ? event->get_value() : nullptr;
    if (carried == nullptr)
        return false;
    Kex_symbol_rec cell;
    carried->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_dialog);
    const char* s = kex_get_string_readonly(&cell);
    if (s == nullptr)
        return false;
    *text = s;
    return true;
}

namespace {

// A value that a KEX string stands for: texts, names, rules.
bool is_text_value(Zor_value* value)
{
    Kex_symbol_rec cell;
    value->WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_dialog);
    return cell.type() == symbol_string;
}

bool quoted(const std::string& typed)
{
    const std::size_t first = typed.find_first_not_of(" \t");
    return first != std::string::npos && typed[first] == '"';
}

// The string that a quoted line evaluates to; errors are kept quiet, since
// a line that is no expression is then taken as the text itself.
bool string_of_expression(const std::string& typed, std::string* text)
{
    Zor_dynstring expression;
    dia_quote_text(&expression, typed.c_str(), false);
    Kex_symbol_rec cell;
    Kex_program_area area;
    if (area.kex_evaluate_expression(expression.content(), &cell, 1, 0, 0) != 0)
        return false;
    const char* s = kex_get_string_readonly(&cell);
    if (s == nullptr)
        return false;
    *text = s;
    return true;
}

// The text that a line typed for a text value says, when it says one
// without the interpreter: the line as it stands unless it is quoted, a
// quoted line's string. False leaves the line to the evaluation that
// reports what is wrong with it.
bool text_as_typed(const std::string& typed, std::string* text)
{
    // A draughtsman types the text itself ("M10 x 1", 1/2, 10-2), which is
    // no expression; a quoted line is one, as the offered value shows it.
    if (!quoted(typed)) {
        *text = typed;
        return true;
    }
    if (string_of_expression(typed, text))
        return true;
    // The text window offers an empty text as "" with the cursor between
    // the quotes: quotes typed there, or the text typed after them, leave
    // that pair around what was meant.
    std::string rest = typed;
    if (rest.rfind("\"\"", 0) == 0)
        rest.erase(0, 2);
    if (rest.size() >= 2 && rest.compare(rest.size() - 2, 2, "\"\"") == 0)
        rest.erase(rest.size() - 2);
    if (rest == typed)
        return false;
    if (!quoted(rest)) {
        *text = rest;
        return true;
    }
    return string_of_expression(rest, text);
}

} // namespace

zor_boolean dia_read_value_from_text(Zor_value* value, zor_boolean* ok)
{
    *ok = false;
    dia_focus_main_window();
    Zor_event* event = dia_get_next_event();
    std::string typed;
    if (event == nullptr || event->get_node() != search_event("text_event") || !dia_event_text(event, &typed))
        return false;
    dia_accept_event();
    Kex_symbol_rec cell;
    std::string text;
    if (is_text_value(value) && text_as_typed(typed, &text)) {
        cell.set_string(text.c_str());
        *ok = dbm_read_value_from_symbol(value, &cell, &dbm_read_write_for_dialog);
    } else {
        Zor_dynstring expression;
        dia_quote_text(&expression, typed.c_str(), false);
        Kex_program_area area;
        const int status = area.kex_evaluate_expression(expression.content(), &cell, 1, 1, 0);
        *ok = status == 0 && dbm_read_value_from_symbol(value, &cell, &dbm_read_write_for_dialog);
    }
    if (!*ok)
        mes_report_error(nullptr, 25, MES_ERROR, "Invalid text input");
    else
        dia_clear_status_message(); // a good input ends the report of a bad one
    return *ok;
}

void dia_focus_main_window()
{
    if (glob_display == nullptr || glob_app_shell == nullptr || !XtIsRealized(glob_app_shell))
        return;
    XWindowAttributes attributes;
    // Focus on an unmapped window is an X error.
    if (XGetWindowAttributes(glob_display, XtWindow(glob_app_shell), &attributes) != 0 &&
        attributes.map_state == IsViewable)
        XSetInputFocus(glob_display, XtWindow(glob_app_shell), RevertToParent, CurrentTime);
}

Dia_text_window_saver::Dia_text_window_saver()
{
    if (glob_win_tw != nullptr)
        saved_ = glob_win_tw->get_text(prompt_, text_, &input_);
    if (glob_win_tw != nullptr)
        glob_win_tw->clear_text();
}

Dia_text_window_saver::~Dia_text_window_saver()
{
    if (saved_ && glob_win_tw != nullptr)
        glob_win_tw->set_text(prompt_, text_, input_);
}

Dia_pick_prompt::Dia_pick_prompt(bool on, zor_node_rec* node, Zor_par* par, zor_boolean action_mode,
                                 Zor_action* action, Zor_object* object)
{
    if (!on || glob_win_tw == nullptr || node == nullptr)
        return;
    char prompt[256] = {};
    char text[256] = {};
    zor_boolean input = false;
    if (glob_win_tw->get_text(prompt, text, &input))
        return;
    // Alternatives and repetitions have a prompt of their own too.
    std::string named;
    if (par != nullptr && dbm_node_is_parameter(node) && dbm_node_has_attribute(node, att_par_own_prompt)) {
        if (!dia_prompt_of(node, par, action_mode, action, object, nullptr, false, &named))
            return;
    } else {
        const char* text = dbm_node_get_prompt(node);
        named = text != nullptr ? text : dbm_node_name(node);
    }
    if (named.empty())
        return;
    shown_ = named.substr(0, 255 - 3) + " : ";
    glob_win_tw->set_text(shown_.c_str(), "", false);
}

Dia_pick_prompt::~Dia_pick_prompt()
{
    if (shown_.empty() || glob_win_tw == nullptr)
        return;
    char prompt[256] = {};
    char text[256] = {};
    zor_boolean input = false;
    if (glob_win_tw->get_text(prompt, text, &input) && !input && shown_ == prompt && text[0] == 0)
        glob_win_tw->clear_text();
}

Dia_mask_saver::Dia_mask_saver() { dia_get_input_mask(&mask_); }
Dia_mask_saver::~Dia_mask_saver() { dia_set_input_mask(&mask_); }
