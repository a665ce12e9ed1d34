// The string actions: concatenation, substring, the text of a file name and
// the name or the content of a file. A file whose content cannot be had is
// a failure, never an empty text taken for the file's content: the first
// execution fails, a later one keeps the text it had.

#include "actions/values/a_value_action.h"

#include "d23bs_core/a_string.h"
#include "d23bs_core/d23bs_classes_actions_string.h"
#include "d23bs_core/s_file_defaults.h"
#include "d23bs_core/s_value_text.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_string.h"

#include "basic_records/v_dreal.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "dbm/zor_par.h"
#include "file_io/loc_blob.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <memory>
#include <string>

// Builds the text of string results: joined list entries, a part cut out of a text, the full path
// of a file name, or what a file holds. Each EXECUTE reads its parameters first, leaves if ok is
// false, and only then opens the D23bs_result it stores into. The file name parameters get their
// defaults in INIT_VAL_PAR and are written back through the key that gave access to them. The
// check of the url parameter and the reading of the file share one access test, and a failed later
// execution falls back on the text saved at its start.
void D23bs_string_concat::EXECUTE(zor_boolean& ok)
{
    // Elements that cannot be evaluated are left out.
    Zor_dynstring joined;
    if (auto* star = dynamic_cast<Zor_star*>(find_par(&n_d23bs_string_concat_s)))
        for (Zor_par* element = star->first(); element != nullptr; element = element->get_next()) {
            Zor_object* object = element->get_object();
            // The null test has to come first, since eval() is called through the pointer. Entries
            // "ab", one that fails and "cd" give "abcd": no separator, no gap and no failure.
            if (object == nullptr || !object->eval())
                continue;
            if (const Basic_dynstring* text = zor_record_of<D23bs_blstring>(object))
                joined += text->data;
        }
    // The text was gathered in a local, so leaving here does not touch the stored result.
    if (!ok)
        return;
    if (D23bs_result<D23bs_blstring> result{this})
        result->data = joined;
}

void D23bs_string_ofstring::EXECUTE(zor_boolean& ok)
{
    const Basic_dynstring* text = zor_par_record<D23bs_blstring>(this, &n_d23bs_string_ofstring_si);
    const Basic_dreal* start = zor_par_record<D23bs_number>(this, &n_d23bs_string_ofstring_start);
    const Basic_dreal* nr = zor_par_record<D23bs_number>(this, &n_d23bs_string_ofstring_nr);
    if (!ok)
        return;
    if (text == nullptr || start == nullptr || nr == nullptr) {
        ok = false;
        return;
    }
    // Start and count go in as the stored reals; d23bs_substring settles what fractions or
    // positions past the end mean.
    const std::string part = d23bs_substring(text->data.content(), start->data, nr->data);
    if (D23bs_result<D23bs_blstring> result{this})
        result->data = part.c_str();
}

namespace {

// The cast gives null both for a missing value and for a value of another type, so callers need a
// single null test and found is not looked at.
Basic_filename* filename_par(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return dynamic_cast<Basic_filename*>(action->select_value_par(node, found));
}

}  // namespace

void D23bs_string_filename::EXECUTE(zor_boolean& ok)
{
    const Basic_filename* name = filename_par(this, &n_d23bs_string_filename_filename);
    if (!ok)
        return;
    if (name == nullptr) {
        ok = false;
        return;
    }
    if (D23bs_result<D23bs_blstring> result{this})
        result->data = name->full_path();
}

void D23bs_string_filename::PRE_ACTION(const Dbm_reason*) {}
void D23bs_string_filename::POST_ACTION(const Dbm_reason*) {}

void D23bs_string_filename_filename::INIT_VAL_PAR(Zor_action* action)
{
    Zor_key key;
    if (auto* value = dynamic_cast<Basic_filename*>(access_value(key)))
        d23bs_set_filename_defaults(value, action);
    // The test is on the key, not on value: once access_value has set key.par, the update follows
    // even if the cast gave null.
    if (key.par != nullptr)
        update_value(key);
}

void D23bs_string_filename_filename::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    // Reasons are told apart by address. Outside the dialog the value is not accessed, so its
    // preview flag stays as it was.
    if (reason != &dbm_pre_or_post_for_dialog)
        return;
    Zor_key key;
    if (auto* value = dynamic_cast<Basic_filename*>(access_value(key)))
        value->preview = true;
    if (key.par != nullptr)
        update_value(key);
}

void D23bs_string_filename_filename::POST_ACTION(Zor_action*, const Dbm_reason*) {}

namespace {

// The content of the file; false when it cannot be opened or read, or is
// empty.
bool file_content(const char* path, Zor_dynstring& text)
{
    if (!loc_check_file_access(path, 'r', true))
        return false;
    char* buffer = nullptr;
    int32_t length = 0;
    const bool read = fut_read_file(path, &buffer, &length);
    // Ownership is taken before the outcome is tested, so a buffer handed out by a failed read is
    // freed on the early return too.
    std::unique_ptr<char[]> owned(buffer);
    if (!read || owned == nullptr || length <= 0)
        return false;
    // Text is assigned only here; after a false return it still holds what the caller passed in.
    text = owned.get();
    return true;
}

}  // namespace

void D23bs_string_of_url::EXECUTE(zor_boolean& ok)
{
    zor_node_rec* spec = select_enum_par(&n_d23bs_string_of_url_spec);
    const Basic_filename* url = filename_par(this, &n_d23bs_string_of_url_url);
    if (!ok)
        return;
    D23bs_result<D23bs_blstring> result{this};
    // This return comes before the fallback below, so a missing url is a failure on later
    // executions as well.
    if (!result || url == nullptr) {
        ok = false;
        return;
    }
    // A copy is needed because the next statement empties the result; the fallback at the end
    // restores from it.
    const Zor_dynstring old = result->data;
    result->data = "";
    const Zor_dynstring path = url->full_path();
    // Any other field, or none, stores the path itself and does not touch the file.
    if (spec == &n_d23bs_url_spec_content) {
        if (!file_content(path.content(), result->data)) {
            ok = false;
            mes_printf("ERROR: D23bs_string_of_url::execute - failed to read file '%s'.\n", path.content());
        }
    } else {
        result->data = path;
    }
    // If the result held "abc" and the file has since gone, a later execution ends with ok true
    // and "abc" again. In the first execution there is nothing to fall back on, so ok stays false
    // and the text empty.
    if (!ok && !first_exec_on()) {
        ok = true;
        result->data = old;
        mes_printf("WARNING: D23bs_string_of_url::execute - something failed, reused old value.\n");
    }
}

void D23bs_string_of_url::PRE_ACTION(const Dbm_reason*) {}
void D23bs_string_of_url::POST_ACTION(const Dbm_reason*) {}

bool d23bs_string_of_url_check_url(Zor_action* action, Zor_value* value)
{
    auto* url = dynamic_cast<Basic_filename*>(value);
    if (action == nullptr || url == nullptr)
        return false;
    // Stays null for an action of another type, which then passes the check below after the
    // message, without a look at the file.
    zor_node_rec* spec = nullptr;
    if (action->get_node() != &n_d23bs_string_of_url)
        mes_printf("ERROR: d23bs_string_of_url_check_url - unexpected action %s\n", dbm_action_type_name(action));
    else
        spec = action->select_enum_par(&n_d23bs_string_of_url_spec);
    if (spec != &n_d23bs_url_spec_content)
        return true;
    // Tests access only and reads nothing, so an empty file passes here and fails in EXECUTE,
    // where file_content wants a length above 0.
    return loc_check_file_access(url->full_path().content(), 'r', true);
}

void D23bs_string_of_url_url::CHECK_PAR(Zor_action* action, const Dbm_reason*, zor_boolean& ok)
{
    ok = d23bs_string_of_url_check_url(action, get_value());
}

void D23bs_string_of_url_url::INIT_VAL_PAR(Zor_action* action)
{
    Zor_key key;
    if (auto* value = dynamic_cast<Basic_filename*>(access_value(key)))
        d23bs_set_filename_defaults(value, action);
    if (key.par != nullptr)
        update_value(key);
}

void D23bs_string_of_url_url::PRE_ACTION(Zor_action*, const Dbm_reason*) {}
void D23bs_string_of_url_url::POST_ACTION(Zor_action*, const Dbm_reason*) {}

void D23bs_string_of_url_spec::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    // For other reasons ok keeps the value it came in with.
    if (reason == &dbm_check_for_dialog || reason == &dbm_check_for_kex)
        ok = true;
}

void D23bs_string_of_url_spec::PRE_ACTION(Zor_action*, const Dbm_reason*) {}
void D23bs_string_of_url_spec::POST_ACTION(Zor_action*, const Dbm_reason*) {}

zor_boolean D23bs_string_table::handle_node_event(zor_node_rec* node, void*)
{
    // The duplication tool may not make a text from a table absolute.
    return node != nullptr && node->number == (1 << 14) + 1253;
}

// An entry started, completed, abandoned or deleted in the dialog changes
// nothing here: the entries are read when the action runs again.
void D23bs_string_concat_s::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
