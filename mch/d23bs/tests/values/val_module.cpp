/*
 * Sets up the modules for the tests and carries lists of values to file bytes in memory and back.
 * The node table ties each value node to the class name used by the layouts, and val_every_value
 * uses both to make its list. The file functions build a writer or reader first and then call fil_
 * functions that do not take it as an argument, so those calls belong within that object's
 * lifetime.
 */
#include "val_module.h"

#include "val_fixture.h"

#include "d23_register.h"

#include "basic_schema/basic_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_values.h"

#include "model_file/fil_format.h"

#include "dbm/zor_application.h"
#include "dbm/zor_value.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_userdefs.h"
#include "runtime/mem.h"

#include <cstring>

void val_register_modules()
{
    // The initialiser of a function static runs on the first call only, so later calls cost
    // nothing and the three steps keep their order.
    static const bool connected = [] {
        d23_register_modules();
        fil_connect_object_system();
        val_register();
        return true;
    }();
    (void)connected;
}

const std::vector<Val_node_class>& val_node_classes()
{
    static const std::vector<Val_node_class> all = {
        {&n_d23bs_coord_rec, "coord_rec"},         {&n_d23bs_len_rec, "len_rec"},
        {&n_d23bs_an_rec, "an_rec"},               {&n_d23bs_digits_rec, "digits_rec"},
        {&n_d23bs_prop_rec, "prop_rec"},           {&n_d23bs_styletype_rec, "styletype_rec"},
        {&n_d23bs_fillstyle_rec, "fillstyle_rec"}, {&n_d23bs_font_rec, "font_rec"},
        {&n_d23bs_format_rec, "format_rec"},       {&n_d23bs_att_list, "att_list"},
        {&n_d23bs_mkm_symb_name, "mkm_symb_name"}, {&n_d23bs_table_rec, "table_rec"},
        {&n_d23bs_tab_instance_rec, "tab_instance_rec"}, {&n_d23bs_column_index, "column_index"},
        {&n_d23bs_database_rec, "database_rec"},     {&n_d23bs_tablelist, "tablelist"},
        {&n_d23bs_size_rec, "size_rec"},
    };
    return all;
}

// Answers null for a name not in the table. val_every_value passes the answer straight on to
// dbm_new_value, so the class name of every layout needs an entry in val_node_classes.
zor_node_rec* val_node_of(const char* name)
{
    for (const Val_node_class& n : val_node_classes())
        if (std::strcmp(n.name, name) == 0)
            return n.node;
    return nullptr;
}

std::string val_value_file(const std::vector<std::unique_ptr<Zor_value>>& values)
{
    Zor_fil_model_output_class writer(&n_basic_zor_blob_type_enum_tmp, nullptr, 0, "values", 1, 0,
                                      Zor_fil_model_output_class::mode_memory, 1);
    // A writer that did not start gets no values but is still finished; a failed finish gives an
    // empty string.
    if (writer.ok())
        for (const auto& v : values)
            fil_write_file_value(v.get());
    if (!writer.finish())
        return {};
    int32_t length = 0;
    char* block = writer.take_memory_block(&length);
    // The length is given explicitly, so zero bytes inside the file are kept. The block is copied
    // before it is freed, and a null block gives an empty string.
    std::string bytes(block != nullptr ? block : "", static_cast<std::size_t>(block != nullptr ? length : 0));
    mem_free(block);
    return bytes;
}

bool val_read_value_file(const std::string& bytes, std::vector<std::unique_ptr<Zor_value>>* values)
{
    Zor_fil_model_input_class reader(&n_basic_zor_blob_type_enum_tmp, nullptr, "values", false,
                                     Zor_fil_model_input_class::source_image, bytes.data(), true,
                                     static_cast<int32_t>(bytes.size()));
    if (!reader.ok())
        return false;
    // The loop header has no step of its own: the first word is read here, and after that the loop
    // relies on reading a value to move the current word on. It ends at the first word that does
    // not begin a value.
    for (fil_read_next_word(); fil_code(fil_current_word()) == fil_code_value && !fil_load_aborted();) {
        Zor_value* value = nullptr;
        const bool read = fil_read_value_in_place(nullptr, value);
        // Ownership is taken before the result is checked, so a value that failed halfway is still
        // freed with the list.
        if (value != nullptr)
            values->emplace_back(value);
        if (!read)
            return false;
    }
    return true;
}

std::vector<std::unique_ptr<Zor_value>> val_every_value()
{
    val_register_modules();
    std::vector<std::unique_ptr<Zor_value>> values;
    for (const Val_node_class& n : val_node_classes())
        values.emplace_back(dbm_new_value(n.node));
    for (const Val_layout& l : val_layouts()) {
        // The new value is owned by the list before it is filled, and back() is that same value.
        values.emplace_back(dbm_new_value(val_node_of(l.class_name)));
        l.fill(values.back().get());
    }
    return values;
}
