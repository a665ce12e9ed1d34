// Editing the KEX program of a user-defined action: the program lives in a
// file of its own beside the definition (a blob of the script kind) or, for
// a definition not saved yet, in the definition's text. Either way the
// editing script "#/basic/kex/edit.kex" gets the file to edit; a new
// program is first written from the template "#/basic/kex/uda_def.kex".
// The form program of a user-defined value type is edited the same way:
// in its file beside the type's file, or, for a type of a model, in the
// type's text; a new one is first written by the type's form generator.
//
// The text of a definition is edited in a temporary file made exclusively
// (mode 0600) in a private directory, and removed afterwards whatever
// happened. The event tells whether anything was edited.

#include "basic_core/basic_classes_events.h"
#include "basic_core/s_ud_program_files.h"
#include "basic_core/v_uda_rec.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_ud_frm_dta.h"
#include "basic_records/v_udv_def.h"
#include "basic_schema/basic_nodes_tree.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"

#include <functional>
#include <memory>
#include <string>

namespace {
constexpr const char* template_script = basic_uda_template_script;
constexpr const char* edit_script = "#/basic/kex/edit.kex";

zor_node_rec* kex_kind() { return basic_kex_blob_kind(); }

bool run_script(const char* script, const char* file, int access_flag)
{
    return basic_ud_run_script(script, file, access_flag);
}

// The program in its own file: checked out, edited and checked in again.
bool edit_program_file(Basic_uda_rec* uda)
{
    Zor_value* raw = nullptr;
    loc_get_node_symb_name(&raw, uda->node->number, kex_kind(), nullptr);
    std::unique_ptr<Zor_value> name(raw);
    if (!name)
        return false;
    Zor_dynstring path;
    bool ok = false;
    if (loc_exists_zor_blob(false, name.get(), uda->node->number, kex_kind())) {
        ok = loc_checkout_zor_blob(false, name.get(), uda->node->number, &path, kex_kind());
    } else if (loc_create_zor_blob(name.get(), &path, kex_kind())) {
        loc_set_access(name.get(), kex_kind(), nullptr, 0);
        basic_set_this_action_node(uda->node);
        ok = run_script(template_script, path.content(), 0);
        loc_unset_access(name.get(), kex_kind(), 0);
    }
    if (!ok)
        return false;
    loc_set_access(name.get(), kex_kind(), nullptr, 1);
    const bool edited = run_script(edit_script, path.content(), 0);
    loc_unset_access(name.get(), kex_kind(), 1);
    if (edited)
        loc_checkin_zor_blob(path.content(), name.get(), kex_kind());
    else
        loc_uncheckout_zor_blob(path.content(), name.get(), kex_kind());
    return edited;
}

// A program held in a definition's text, edited in a private file: the
// text is written there (a new program by `write_new`), edited, and read
// back into the text.
bool edit_text_in_private_file(Zor_dynstring* text, const std::function<bool(const char* path)>& write_new)
{
    Basic_private_file file;
    if (file.path().empty())
        return false;
    const bool ok = text->is_empty() ? write_new(file.path().c_str()) : file.write(*text);
    if (!ok || !run_script(edit_script, file.path().c_str(), 0))
        return false;
    Zor_dynstring edited;
    if (!basic_read_text_file(file.path().c_str(), &edited))
        return false;
    *text = edited;
    return true;
}

// The program in the definition's text.
bool edit_program_text(Basic_uda_rec* uda)
{
    return edit_text_in_private_file(&uda->source, [&](const char* path) {
        basic_set_this_action_node(uda->node);
        return run_script(template_script, path, 0);
    });
}

// The form program of a value type.
bool edit_form_program(Basic_udv_def* udv)
{
    if (!udv->file_name.is_empty()) {
        // A pending text goes into the file first: the edit starts from
        // the newest program.
        const std::string path = basic_udv_form_file(*udv);
        return !path.empty() && udv->write_form_file(true) && run_script(edit_script, path.c_str(), 0);
    }
    return edit_text_in_private_file(
        &udv->form_text, [&](const char* path) { return basic_udv_generate_form(udv->node, path); });
}
}  // namespace

void Basic_edit_KEX_file_even::EXECUTE()
{
    auto* d = dynamic_cast<Basic_ud_frm_dta*>(get_value());
    auto* uda = d != nullptr ? dynamic_cast<Basic_uda_rec*>(d->definition) : nullptr;
    if (d == nullptr)
        return;
    bool edited = false;
    if (uda != nullptr && uda->node != nullptr) {
        const bool own_file = uda->basket != nullptr && !uda->basket->file_name.is_empty();
        edited = own_file ? edit_program_file(uda) : edit_program_text(uda);
    } else if (auto* udv = dynamic_cast<Basic_udv_def*>(d->definition); udv != nullptr && udv->node != nullptr) {
        edited = edit_form_program(udv);
    }
    basic_set_this_action_node(nullptr);
    d->event_ok = edited;
    (void)take_value();
}
