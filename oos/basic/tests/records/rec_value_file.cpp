/*
 * Turns the module's values into a file image in memory and back, and supplies the values to do it
 * with. rec_value_nodes picks the value nodes whose values really write a record, and
 * rec_every_value makes one fresh value for each. rec_value_file writes such a list into a string
 * of bytes, which rec_read_value_file reads back into new values owned by the caller. Definitions
 * are made from script text by rec_definition_values instead.
 */
#include "rec_value_file.h"

#include "rec_fixture.h"

#include "basic_core/basic_values.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "model_file/fil_format.h"

#include "basic_core/v_ud_definition.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "kex/kex_program.h"
#include "pcl/pcl.h"
#include "kex/kex_symbol.h"
#include "dbm/zor_value.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/mem.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>

namespace {
// The classes the module does not have yet: their values are the
// generated stand-ins, which keep no record.
bool stands_in(const Zor_value& value)
{
    // Empty now, so the answer is false for every value; a class entered here by its type would be
    // left out of rec_value_nodes.
    static const std::unordered_set<std::type_index> placeholders{
    };
    return placeholders.count(typeid(value)) != 0;
}

// Every value node of the module: the schema's lists hang below its root,
// and parameters point at the value nodes of other modules too.
void collect(zor_node_rec* node, std::unordered_set<zor_node_rec*>* seen, std::vector<zor_node_rec*>* nodes)
{
    // Siblings are followed by the loop, children by recursion. A node seen before ends the loop,
    // which both stops cycles and loses nothing, since the visit that met it first goes on to its
    // siblings.
    for (; node != nullptr && seen->insert(node).second; node = node->right) {
        // Numbers that agree above their low 14 bits belong to one module: if the module's shifted
        // number were 5, it would own 81920 to 98303. Nodes of other modules are not collected,
        // but are still searched.
        if (node->typ == appl_values_of_application && (node->number >> 14) == (n_basic.number >> 14))
            nodes->push_back(node);
        collect(node->down, seen, nodes);
    }
}
}  // namespace

std::vector<zor_node_rec*> rec_value_nodes()
{
    std::vector<zor_node_rec*> all, own;
    std::unordered_set<zor_node_rec*> seen;
    collect(n_basic.down, &seen, &all);
    // The walk's order follows the links between nodes; sorting by number makes the list, and a
    // file written from it, independent of them.
    std::sort(all.begin(), all.end(), [](const zor_node_rec* a, const zor_node_rec* b) { return a->number < b->number; });
    for (zor_node_rec* node : all) {
        std::unique_ptr<Zor_value> value(dbm_new_value(node));
        // The user record belongs to a model's basket and is written with it.
        if (value == nullptr || stands_in(*value) || node == &n_basic_user_rec)
            continue;
        // Values that keep no record (their file slots are the stubs) are
        // never part of a file.
        bool written = false;
        {
            Rec_capture quiet;
            // A trial run made for `written` alone; the trial value is dropped with each pass,
            // which is why rec_every_value makes its own.
            rec_record(value.get(), false, &written);
        }
        if (written)
            own.push_back(node);
    }
    return own;
}

std::vector<std::unique_ptr<Zor_value>> rec_every_value()
{
    std::vector<std::unique_ptr<Zor_value>> values;
    for (zor_node_rec* node : rec_value_nodes())
        values.emplace_back(dbm_new_value(node));
    return values;
}

std::string rec_value_file(const std::vector<std::unique_ptr<Zor_value>>& values)
{
    Zor_fil_model_output_class writer(&n_basic_zor_blob_type_enum_tmp, nullptr, 0, "values", 1, 0,
                                      Zor_fil_model_output_class::mode_memory, 1);
    if (writer.ok())
        for (const auto& v : values)
            fil_write_file_value(v.get());
    // The block can be taken only from a finished writer; a failure answers an empty string.
    if (!writer.finish())
        return {};
    int32_t length = 0;
    char* block = writer.take_memory_block(&length);
    // The length is passed because the bytes may contain zeros, and the empty literal stands in
    // because a std::string must not be built from a null pointer. The string holds a copy, so the
    // block is freed right after.
    std::string bytes(block != nullptr ? block : "", static_cast<std::size_t>(block != nullptr ? length : 0));
    mem_free(block);
    return bytes;
}

bool rec_read_value_file(const std::string& bytes, std::vector<std::unique_ptr<Zor_value>>* values, bool* complete)
{
    values->clear();
    *complete = false;
    Zor_fil_model_input_class reader(&n_basic_zor_blob_type_enum_tmp, nullptr, "values", false,
                                     Zor_fil_model_input_class::source_image, bytes.data(), true,
                                     static_cast<int32_t>(bytes.size()));
    // False means that the image could not be opened. A value that fails later still returns true,
    // with *complete false and the values read so far.
    if (!reader.ok())
        return false;
    *complete = true;
    // The loop itself never advances: each value read has to leave the next word current, and the
    // first word that starts no value ends it.
    for (fil_read_next_word(); fil_code(fil_current_word()) == fil_code_value && !fil_load_aborted();) {
        Zor_value* value = nullptr;
        const bool read = fil_read_value_in_place(nullptr, value);
        // Taken over before `read` is looked at, so a value that was only partly read is still
        // owned and freed.
        if (value != nullptr)
            values->emplace_back(value);
        if (!read) {
            *complete = false;
            break;
        }
    }
    return true;
}

std::vector<std::unique_ptr<Zor_value>> rec_definition_values()
{
    static const char* const forms[] = {
        "{{0,0,0,201}, {0,0,0,202}, {}, {\"no_icon\"}, \"uda_result_node\", false, application.o_scalar, "
        "{{{0,0,0,203}, \"prop_or_par_alt\", {{{0,0,0,204}, \"prop_or_par_seq\", "
        "{{{0,0,0,205}, \"prop_or_par_node\", application.o_scalar, {}, \"x\", {\"no_icon\"}}, "
        "{{0,0,0,206}, \"prop_or_par_node\", application.v_int, {}, \"y\", {\"no_icon\"}}}, {}, \"s\", {\"no_icon\"}}}, "
        "{}, \"either\", {\"no_icon\"}}, "
        "{{0,0,0,207}, \"prop_or_par_star\", {{0,0,0,208}, \"prop_or_par_node\", application.o_group, {}, \"g\", "
        "{\"no_icon\"}}, {}, \"many\", {\"no_icon\"}}}, {}, \"seed_action\", true, {\"help\", \"\"}}",
        "{{0,0,0,211}, {0,0,0,212}, {}, {\"no_icon\"}, {}, {}, {}, \"seed_type\", 4, {\"help\", \"\"}}",
    };
    pcl_link_units();
    std::vector<std::unique_ptr<Zor_value>> values;
    for (const char* form : forms) {
        Kex_symbol_rec cell;
        // A form that does not evaluate, or that its value refuses, is left out without a message,
        // so callers may get fewer values than there are forms.
        if (kex_evaluate_expression(form, &cell) != 0)
            continue;
        // This compares pointers, not text: the first form is read as n_basic_uda_rec and any
        // other as n_basic_udot_rec, so the order of the array matters.
        std::unique_ptr<Zor_value> value(dbm_new_value(form == forms[0] ? &n_basic_uda_rec : &n_basic_udot_rec));
        if (!value->READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex))
            continue;
        auto* definition = dynamic_cast<Basic_ud_definition*>(value.get());
        definition->basket->file_name = form == forms[0] ? "seed_action.uda" : "seed_type.udo";
        values.push_back(std::move(value));
    }
    return values;
}
