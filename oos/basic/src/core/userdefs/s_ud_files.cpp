/*
 * Saves user definitions as model files of their own and reads them back into records. Saving
 * picks a writer by the kind of record; its constructor settles the number in the file header,
 * write_contents puts out the model and then the definition's value, and finish decides whether it
 * worked. With renumbering, the record's renumbered_as carries the new number from the constructor
 * to write_definition_node, so header and definition node agree. Reading fills a new or an
 * existing record and attaches a new one to its node, which then keeps it.
 */
#include "basic_core/s_ud_files.h"
#include "basic_core/s_ud_forms.h"

#include "basic_core/v_uda_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_schema/basic_nodes_values.h"

#include "basic_records/v_dynstring.h"
#include "basic_records/v_pattern.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mif_buffer.h"

#include <sys/stat.h>

namespace {
constexpr uint32_t value_tag = 0x70000000u;

// A null record counts as the udot kind.
zor_node_rec* record_node(Basic_ud_definition* record)
{
    return record != nullptr && record->is_uda() ? &n_basic_uda_rec : &n_basic_udot_rec;
}

// The file's number: the definition's own, or for a copy with fresh
// numbers the one its definition node takes there (a reader finds the
// definition it read by the header's number).
uint32_t file_number(Basic_ud_definition* record, bool renumber)
{
    if (record == nullptr || record->node == nullptr)
        return 0;
    // Noting the number in the record is a needed side effect: write_definition_node later writes
    // this same number. Without renumbering the field becomes 0, so no number from an earlier copy
    // can be picked up.
    record->renumbered_as = renumber ? glob_id_manager.new_marked_id() : 0;
    return static_cast<uint32_t>(renumber ? record->renumbered_as : record->node->number);
}
}  // namespace

// The noted number is used only while renumber_flag is raised, which write_contents does just
// around the writing of the value. Otherwise the node's own reference is written.
void Basic_ud_definition::write_definition_node() const
{
    if (renumber_flag && renumbered_as != 0)
        fil_write_node_reference(renumbered_as);
    else
        basic_ud_write_node(node, false);
}

uda_model_output_class::uda_model_output_class(Basic_ud_definition* record, const char* path, uint8_t model_flag,
                                               bool renumber)
    : uda_model_output_class("uda", record, path, model_flag, renumber)
{
}

// The base class is constructed before record_ is set, so its arguments come from the parameter
// and are tested for null there. A renumbering writer therefore draws its new id on construction,
// even if nothing is written afterwards.
uda_model_output_class::uda_model_output_class(const char* kind, Basic_ud_definition* record, const char* path,
                                               uint8_t model_flag, bool renumber)
    : Zor_fil_model_output_class(dbm_blob_kind(kind), record != nullptr ? record->basket : nullptr,
                                 file_number(record, renumber), path, 1, 0, mode_file, 1),
      record_(record), renumber_(renumber)
{
    if (ok_ && record_ != nullptr)
        record_->model_flag = model_flag;
}

udot_model_output_class::udot_model_output_class(Basic_ud_definition* record, const char* path, uint8_t model_flag,
                                                 bool renumber)
    : uda_model_output_class("udot", record, path, model_flag, renumber)
{
}

// Does nothing when construction failed or the record has no basket; the caller learns of a
// failure through finish. The record's flag, number and file name are changed only for the time of
// writing.
void uda_model_output_class::write_contents()
{
    if (!ok_ || record_ == nullptr || record_->basket == nullptr)
        return;
    // The file is the definition's own: the record is in its external form.
    const Zor_dynstring saved_name = record_->basket->file_name;
    // The copy taken above is needed because this replaces the basket's file name, which is put
    // back at the end.
    record_->basket->file_name = file_name_;
    Zor_value* value = record_->as_value();
    // The value's objects are walked before the base class writes, as the value itself follows
    // only after that part.
    value->FIND_OBJECT(fil_collect_referenced_object, nullptr);
    Zor_fil_model_output_class::write_contents();
    buffer()->put_int(0);
    record_->renumber_flag = renumber_;
    fil_write_value(value, record_node(record_), value_tag, &dbm_read_write_for_file_value);
    // Flag and number are cleared together, so a later write of the same record uses its own
    // number again.
    record_->renumber_flag = false;
    record_->renumbered_as = 0;
    record_->basket->file_name = saved_name;
}

// The basket takes the new path only after finish has succeeded; a failed save leaves the old file
// name in place.
bool basic_ud_save_file(Basic_ud_definition* record, const char* path, bool renumber)
{
    if (record == nullptr || record->basket == nullptr || path == nullptr)
        return false;
    bool ok = false;
    {
        // The inner block destroys the writer before the file name of the basket is changed.
        std::unique_ptr<uda_model_output_class> writer;
        if (record->is_uda())
            writer = std::make_unique<uda_model_output_class>(record, path, 0, renumber);
        else
            writer = std::make_unique<udot_model_output_class>(record, path, 0, renumber);
        writer->write_contents();
        ok = writer->finish();
    }
    if (ok)
        record->basket->file_name = path;
    return ok;
}

// A reload reads into the existing record; otherwise a new one is made and, on success, attached
// to its node. False means that the value could not be read or brought no node.
zor_boolean basic_ud_read_definition_record(zor_node_rec* kind, Zor_basket_rec* basket, zor_boolean reload,
                                            void* existing_record, uint32_t)
{
    const bool uda = kind != nullptr && kind->name != nullptr && std::string(kind->name) == "uda";
    Basic_ud_current& current = uda ? basic_current_uda() : basic_current_udot();
    // The current state is copied and put back after reading, whether or not the reading worked,
    // so a definition being read further out finds its own state again.
    const Basic_ud_current saved = current;
    // The untyped pointer must be cast to the same base class under which the record was stored on
    // the node; only then can the dynamic cast find the full record.
    auto* existing = dynamic_cast<Basic_ud_definition*>(static_cast<Zor_user_definition_rec*>(existing_record));
    Basic_ud_definition* record = reload ? existing : nullptr;
    // Owns the new record until it is attached to its node, so each earlier return frees it.
    std::unique_ptr<Zor_value> made;
    if (record == nullptr) {
        made.reset(dbm_new_value(uda ? &n_basic_uda_rec : &n_basic_udot_rec));
        record = dynamic_cast<Basic_ud_definition*>(made.get());
    }
    if (record == nullptr)
        return false;
    current.basket = basket;
    record->basket = basket;
    record->reloading = reload;
    Zor_value* value = record->as_value();
    // Success also requires that value still points to this record, not to another one put in its
    // place by the reader.
    const zor_boolean ok = fil_read_next_value(uda ? &n_basic_uda_rec : &n_basic_udot_rec, value) && value == record->as_value();
    record->reloading = false;
    current = saved;
    if (!ok || record->node == nullptr)
        return false;
    if (!reload && basic_ud_definition_of(record->node) != nullptr) {
        // The file's definition is loaded already: the load answers it, and
        // the model made for this reading is given up.
        if (basket != nullptr && basket->get_owner() != nullptr) {
            basket->get_owner()->set_flag(flag_deleted, true);
            basket->unloaded = true;
        }
        return true;
    }
    if (!reload) {
        // The cast fixes which base address is stored, matching the cast back at the start. After
        // the release the record lives on through the node's info.
        dbm_add_info_to_node(record->node, glob_udot_or_uda_info_id, static_cast<Zor_user_definition_rec*>(record));
        dbm_register_user_definition(record->node);
        made.release();
    }
    return true;
}

// Null when the node has no definition or its record has no basket.
const char* basic_ud_definition_file(zor_node_rec* node)
{
    Basic_ud_definition* record = basic_ud_definition_of(node);
    return record != nullptr && record->basket != nullptr ? record->basket->file_name.content() : nullptr;
}

// ---- the program of an action with KEX ------------------------------------------------------------

bool Basic_uda_rec::write_kex_program(const char* path)
{
    // True means that the program is in the file at path, either written now or there before.
    // Actions without KEX and empty paths give false.
    if (!with_kex || path == nullptr || *path == 0)
        return false;
    struct stat info {};
    const bool exists = ::stat(path, &info) == 0;
    if (source.is_empty())
        return exists;  // the program lives in its file already
    // The whole file is replaced by the text: a shorter program never
    // leaves the end of a longer one behind.
    if (!basic_write_text_file(path, source))
        return false;
    // Emptying the source marks the file as the place of the program, so the next call only checks
    // that it exists. After a failed write the source is kept and can be written again.
    source = "";
    return true;
}
