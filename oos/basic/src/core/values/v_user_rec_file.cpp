// The model-file record of a user object's content.

#include "basic_core/v_user_rec.h"

#include "basic_records/v_pattern.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/mif_buffer.h"

namespace {

constexpr uint32_t bit_locked = 1u << 31;
constexpr uint32_t bit_extended = 1u << 30;
constexpr uint32_t bit_object_only = 1u << 29;
constexpr uint32_t bit_external = 1u << 27;
constexpr uint32_t bit_pick_through = 1u << 26;
constexpr uint32_t bit_unevaluated = 1u << 24;
constexpr uint32_t bit_hidden_default = 1u << 20;

// Whether the record writes more than its colour: a user object inside a
// model, not the instance that is being dissolved.
bool writes_body(const Basic_user_rec& record)
{
    Zor_object* owner = record.get_owner();
    return owner != nullptr && owner->get_basket() != dbm_global_basket() && owner != fil_get_dissolved_object();
}

zor_node_rec* node_of_word(uint32_t word)
{
    uint32_t number = 0;
    if (!fil_read_type_number(&number, word))
        return nullptr;
    if (zor_node_rec* node = nod_find_node(static_cast<int32_t>(number)))
        return node;
    return dbm_load_udo_by_number(number);
}

}  // namespace

uint32_t Basic_user_rec::write_flags() const
{
    uint32_t word = 0;
    if (locked)
        word |= bit_locked;
    if (extended)
        word |= bit_extended;
    if (object_only)
        word |= bit_object_only;
    if (external)
        word |= bit_external;
    if (pick_through)
        word |= bit_pick_through;
    if (!fil_save_evaluated())
        word |= bit_unevaluated;
    if (hidden_default)
        word |= bit_hidden_default;
    return word;
}

zor_boolean Basic_user_rec::read_flags(uint32_t word)
{
    Zor_object* owner = get_owner();
    if (owner == nullptr || !owner->first_eval_on())
        return false;
    locked = (word & bit_locked) != 0;
    extended = (word & bit_extended) != 0;
    object_only = (word & bit_object_only) != 0;
    external = (word & bit_external) != 0;
    // A layer belongs to the model of the basket that holds it: the model
    // of a basket follows from its flag.
    pick_through = (word & bit_pick_through) != 0;
    hidden_default = (word & bit_hidden_default) != 0;
    return (word & bit_unevaluated) != 0;
}

zor_boolean Basic_user_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr || !out->put_int(static_cast<int32_t>(colour)))
        return false;
    if (!writes_body(*this))
        return true;
    out->put_int(static_cast<int32_t>(write_flags()));
    out->put_char(entries_ != nullptr ? 1 : 0);
    if (entries_ != nullptr) {
        for (Node_entry* e = entries_; e != nullptr; e = e->next) {
            fil_write_node_reference_of(e->node);
            fil_write_par_list(e->pars, nullptr, e->node);
        }
        out->put_int(0);
    }
    // The basket's objects, ended by a zero word (their actions go with the
    // model's).
    fil_write_user_basket(this);
    return true;
}

zor_boolean Basic_user_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 2);
    if (in == nullptr)
        return false;
    // An empty record: the default content.
    if (in->would_pass_end(1))
        return true;
    colour = static_cast<uint32_t>(in->get_int());
    if (in->read_error())
        return false;
    // Without owner this is the top record of the model in the file: its
    // colour goes to the basket being filled.
    if (get_owner() == nullptr) {
        if (auto* filled = dynamic_cast<Basic_user_rec*>(fil_get_current_basket()); filled != nullptr && filled != this)
            filled->colour = colour;
        return true;
    }
    if (in->would_pass_end(1))
        return true;
    const uint32_t flags = static_cast<uint32_t>(in->get_int());
    const zor_boolean unevaluated = read_flags(flags);
    const char has_entries = in->get_char();
    if (in->read_error())
        return false;
    if (has_entries != 0) {
        uint32_t word = fil_read_next_word();
        while (word != 0 && !in->read_error()) {
            zor_node_rec* node = node_of_word(word);
            if (node == nullptr)
                return false;
            dbm_node_set_attribute(node, att_object_edit_not_allowed, true);
            Node_entry* entry = get_node_entry(node);
            fil_read_next_word();
            if (fil_read_par_list(entry->pars, node, nullptr, get_owner()) != nullptr)
                return false;
            word = fil_current_word();
        }
    }
    if (unevaluated && !object_only)
        object_only = true;
    return fil_read_basket(this);
}
