// Tables and table instances in a model of the basic application: their
// values, parameter events and state changes, the requests after a read
// and the upgrade of a version-10 model.

#include "v3_basic_fixture.h"
#include "v3_table_text.h"

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_table.h"
#include "v3_basic/v3_table_units.h"
#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_rule_builder.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_kex_cell.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

v3_rule_node* node(int number) { return v3_type_node(0, number); }

class V3_tables_in_a_model : public V3_basic_model {
protected:
    void SetUp() override
    {
        V3_basic_model::SetUp();
        language_switch("english");
        sizes_ = path("sizes.tab");
        const std::string text =
            v3_table_text({{"flt", "d", 10}, {"str", "name", 12}}, {{"3", "three"}, {"5", "five"}, {"8", "eight"}});
        ASSERT_TRUE(fut_write_file(sizes_.c_str(), text.data(), static_cast<int32_t>(text.size())));
    }

    // A new model is empty (1), an existing one read (0).
    void open(const char* name, int result = 1)
    {
        std::string model = path(name);
        Mes_print_capture quiet;
        ASSERT_EQ(v3_open_model(model), result);
    }
    v3_element* table(const std::string& file, bool attached = true)
    {
        v3_element* t = nullptr;
        EXPECT_EQ(tab_new_element(file.c_str(), &t), attached) << file;
        return t;
    }
    // An instance of definition 151 keyed on column d.
    v3_element* instance(v3_element* on_table, const char* name, int mode, float key, v3_element* reference = nullptr)
    {
        v3_element* e = nullptr;
        v3_new_element(&e, v3_special().table_instance, node(151), false, nullptr);
        v3_set_par_element_and_depend(e, 153, on_table);
        tab_set_par_text(e, 152, name);
        auto* record = new (v3_new_typed_value(node(81))) v3_row_index;
        std::snprintf(record->key_name, sizeof record->key_name, "d");
        record->mode = mode;
        record->value.number = key;
        record->reference_depth = -1;
        record->reference = reference;
        v3_set_par_value(e, 154, record, 408);
        v3_set_par_element_and_depend(e, 158, reference ? reference : v3_basic_nil_element());
        v3_element_attach(v3_top_layer, e, true, 0, false);
        return e;
    }
    // A table instance of the first version's definition, on the table
    // of that file name.
    v3_element* old_instance(const char* file, int mode, float key)
    {
        v3_element* e = nullptr;
        v3_new_element(&e, v3_special().table_instance, node(65), false, nullptr);
        auto* r = static_cast<v3_row_index*>(e->value);
        std::snprintf(r->file_name, sizeof r->file_name, "%s", file);
        std::snprintf(r->key_name, sizeof r->key_name, "d");
        r->mode = mode;
        r->reference_number = 12;
        r->reference_depth = 3;
        r->value.number = key;
        v3_element_attach(v3_top_layer, e, true, 0, false);
        return e;
    }
    // Writes the model as the first version did: its table without the
    // file path, the application's version 1.0.
    void write_as_version_ten(v3_element* t, const char* name)
    {
        v3_rule_node* header = node(68)->sub2;
        ASSERT_EQ(header->next2, node(155));
        v3_value_slot* path_slot = t->parameters;
        t->parameters = path_slot->next;
        header->next2 = node(155)->next2;
        const bool written = fil_write_all(v3_top_layer, path(name).c_str());
        header->next2 = node(155);
        t->parameters = path_slot;
        ASSERT_TRUE(written);
        const std::string file = path(std::string(name) + ".top");
        std::string bytes = v3_file_bytes(file);
        const std::size_t at = bytes.find("basic_2.1");
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, 9, "basic_1.0");
        ASSERT_TRUE(fut_write_file(file.c_str(), bytes.data(), static_cast<int32_t>(bytes.size())));
    }
    static v3_row_index* record_of(v3_element* e) { return static_cast<v3_row_index*>(v3_get_par_element(e, 154)); }
    static uint8_t evaluate(v3_element* e)
    {
        v3_clear_computed(e);
        uint8_t status = 0;
        appl_evaluate(e, &status);
        return status;
    }
    // The name column of the row the instance's value picks.
    static std::string picked(v3_element* e)
    {
        v3_row_index result;
        result.kind = 2;
        v3_row_index key = *static_cast<v3_row_index*>(e->value);
        return tab_lookup(key, "name", result, e) == 0 ? result.value.text : "";
    }

    std::string sizes_;
};

TEST_F(V3_tables_in_a_model, ATableTakesItsNameAndColumnsFromItsFile)
{
    open("plant");
    v3_element* t = table(sizes_);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(tab_par_text(t, 155), sizes_);
    EXPECT_EQ(tab_par_text(t, 69), "sizes");
    ASSERT_NE(t->name, nullptr);
    EXPECT_STREQ(t->name->text, "sizes");
    EXPECT_FALSE(v3_is_deleted(t));
    std::string columns;
    for (v3_value_slot* entry = v3_get_par_slot(t, 70)->sub(); entry; entry = entry->next) {
        v3_value_slot* s = entry->sub();
        ASSERT_TRUE(s && s->next && s->next->next);
        columns += std::string(static_cast<const char*>(s->content)) + ":" +
                   std::to_string(*static_cast<int16_t*>(s->next->content)) + ":" +
                   std::to_string(*static_cast<int16_t*>(s->next->next->content)) + " ";
    }
    EXPECT_EQ(columns, "d:0:10 name:2:12 ");
    EXPECT_EQ(evaluate(t), 255);

    // A file that does not exist yet: refused for reading; for writing the
    // name comes from the path, without columns.
    v3_element* fresh = table(path("none.tab"), false);
    EXPECT_EQ(tab_par_text(fresh, 155), "");
    std::string given;
    EXPECT_EQ(tab_set_file(path("new").c_str(), fresh, given, 'r'), 2);
    EXPECT_EQ(tab_set_file(path("new").c_str(), fresh, given, 'w'), 1);
    EXPECT_EQ(given, path("new.tab"));
    EXPECT_EQ(tab_par_text(fresh, 155), path("new.tab"));
    EXPECT_EQ(tab_par_text(fresh, 69), "new");
    EXPECT_EQ(v3_get_par_slot(fresh, 70)->content, nullptr);
}

TEST_F(V3_tables_in_a_model, AnInstanceIsTheRowItsKeyPicks)
{
    open("plant");
    v3_element* t = table(sizes_);
    v3_element* larger = instance(t, "larger", 2, 4);
    ASSERT_EQ(evaluate(larger), 255);
    EXPECT_STREQ(static_cast<v3_row_index*>(larger->value)->file_name, sizes_.c_str());
    ASSERT_NE(larger->name, nullptr);
    EXPECT_STREQ(larger->name->text, "larger");
    EXPECT_EQ(picked(larger), "five");
    EXPECT_EQ(v3_table_state_change(larger, 15), 0);
    EXPECT_FALSE(v3_is_deleted(larger));

    // On a table that is not valid: no value, no name, deleted.
    v3_element* broken = instance(t, "broken", 0, 3);
    t->state = static_cast<uint8_t>((t->state | v3_state_computed) & ~v3_state_valid);
    broken->state &= static_cast<uint8_t>(~v3_state_computed);
    uint8_t status = 1;
    appl_evaluate(broken, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(broken->name, nullptr);
    EXPECT_TRUE(v3_is_deleted(broken));
    EXPECT_EQ(v3_table_state_change(broken, 15), 0);
    EXPECT_TRUE(v3_is_deleted(broken)) << "an instance without a name stays deleted when attached";
}

TEST_F(V3_tables_in_a_model, AReferenceGivesTheKeyAndIsFoundAgainByItsNumber)
{
    open("plant");
    v3_element* t = table(sizes_);
    // The key comes from the referenced element's value as the user
    // attributes evaluate its path.
    static std::string asked;
    v3_table_attribute_value = [](const std::string& p, v3_kex_symbol* value) {
        asked = p;
        value->kind = v3_kex_integer;
        value->integer = 8;
        return true;
    };
    v3_element* source = table(sizes_);
    v3_element* e = instance(t, "by reference", 0, 3, source);
    ASSERT_EQ(evaluate(e), 255);
    EXPECT_EQ(asked, "top.el_" + std::to_string(source->number) + ".value");
    EXPECT_EQ(picked(e), "eight");
    EXPECT_EQ(record_of(e)->reference_number, source->number);
    EXPECT_EQ(record_of(e)->reference_depth, 0);

    // The reference slot lost its element: found again by number.
    v3_get_par_slot(e, 158)->content = v3_basic_nil_element();
    ASSERT_EQ(evaluate(e), 255);
    EXPECT_EQ(v3_get_par_element(e, 158), source);

    // A number that names nothing: not valid, with the error text.
    record_of(e)->reference_number = 999;
    v3_get_par_slot(e, 158)->content = v3_basic_nil_element();
    Mes_print_capture capture;
    EXPECT_EQ(evaluate(e), 0);
    EXPECT_NE(capture.text().find(v3_error_text(176)), std::string::npos) << capture.text();
    EXPECT_TRUE(v3_is_deleted(e));

    // The nil element as reference keeps the instance's own key.
    v3_element* own = instance(t, "own", 0, 5);
    asked.clear();
    ASSERT_EQ(evaluate(own), 255);
    EXPECT_EQ(picked(own), "five");
    EXPECT_TRUE(asked.empty());
}

TEST_F(V3_tables_in_a_model, ParameterEventsAndStateChanges)
{
    open("plant");
    v3_element* t = table(sizes_);
    v3_value_slot* entry = v3_get_par_slot(t, 70)->sub();
    v3_value_slot* kind = entry->sub()->next;
    v3_value_slot* width = kind->next;
    auto width_after = [&](int code, int16_t before) {
        *static_cast<int16_t*>(width->content) = before;
        Mes_print_capture capture;
        v3_table_param_event(code, node(74), t, width);
        return *static_cast<int16_t*>(width->content);
    };
    struct Case {
        int16_t before, after;
    } widths[] = {{9, 20}, {10, 10}, {79, 79}, {80, 20}};
    for (const Case& c : widths)
        EXPECT_EQ(width_after(1, c.before), c.after) << c.before;
    // A typed width is truncated; outside 10 to 79.01 it becomes 20.
    struct Typing : V3_dialog {
        double typed = 0;
        int ask_number(const std::string&, double* value) override
        {
            *value = typed;
            return 1;
        }
    } dialog;
    v3_install_dialog(&dialog, "test");
    struct Typed {
        double typed;
        int16_t stored;
    } typed[] = {{79.005, 79}, {80, 20}, {9.5, 20}, {10, 10}, {42.9, 42}};
    for (const Typed& c : typed) {
        dialog.typed = c.typed;
        EXPECT_EQ(width_after(2, 30), c.stored) << c.typed;
    }
    v3_install_dialog(nullptr, "test");
    *static_cast<int16_t*>(kind->content) = v3_tab_int;
    v3_table_param_event(4, node(73), t, kind);
    EXPECT_EQ(*static_cast<int16_t*>(kind->next->content), 15);

    v3_table_param_event(3, node(69), t, v3_get_par_slot(t, 69));
    EXPECT_EQ(tab_par_text(t, 69), "dummy");
    tab_set_par_text(t, 69, "bolts");
    v3_table_param_event(2, node(69), t, v3_get_par_slot(t, 69));
    EXPECT_STREQ(t->name->text, "bolts");
    v3_table_param_event(0, node(69), t, v3_get_par_slot(t, 69));
    tab_set_par_text(t, 69, "");
    Mes_print_capture capture;
    v3_table_param_event(2, node(69), t, v3_get_par_slot(t, 69));
    EXPECT_NE(capture.text().find(v3_error_text(70)), std::string::npos) << capture.text();
    EXPECT_EQ(tab_par_text(t, 69), "bolts") << "the remembered name returns";

    // Created and attached: the table is shown, the new mark goes.
    t->display |= v3_display_deleted;
    t->state |= v3_state_new;
    v3_table_state_change(t, 14);
    EXPECT_FALSE(v3_is_deleted(t));
    EXPECT_TRUE(t->state & v3_state_new);
    v3_table_state_change(t, 15);
    EXPECT_FALSE(t->state & v3_state_new);
}

// A model with a table and an instance reads back and writes the same
// bytes with the requests after a read in force; the table's columns are
// read again from its file.
TEST_F(V3_tables_in_a_model, AModelWithTablesWritesBackTheSameBytes)
{
    open("plant");
    v3_element* t = table(sizes_);
    instance(t, "m5", 0, 5);
    table(path("gone"), false);
    ASSERT_TRUE(fil_write_all(v3_top_layer, path("plant").c_str()));
    const std::string written = v3_file_bytes(path("plant.top"));
    open("plant", 0);
    ASSERT_TRUE(fil_write_all(v3_top_layer, path("copy").c_str()));
    EXPECT_EQ(v3_file_bytes(path("copy.top")), written);

    v3_element* read = nullptr;
    v3_element* read_instance = nullptr;
    v3_traverse(v3_top_layer, v3_tables().all_types, nullptr, 2, 0, false, [&](v3_element* e) {
        if (e->primitive == v3_special().table && tab_par_text(e, 69) == "sizes")
            read = e;
        if (e->primitive == v3_special().table_instance)
            read_instance = e;
    });
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read_instance, nullptr);
    ASSERT_EQ(evaluate(read_instance), 255);
    EXPECT_EQ(picked(read_instance), "five");
    v3_element* nil = v3_basic_nil_element();
    EXPECT_EQ(nil, v3_get_par_element(read_instance, 158)) << "the file's nil element is the model's";
    ASSERT_NE(nil->value, nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(nil->value), 0);

    // The file changed: its columns replace the list on the next read.
    const std::string text = v3_table_text({{"int", "nr", 10}}, {{"1"}});
    ASSERT_TRUE(fut_write_file(sizes_.c_str(), text.data(), static_cast<int32_t>(text.size())));
    open("copy", 0);
    v3_traverse(v3_top_layer, nullptr, v3_special().table, 2, 0, false, [&](v3_element* e) {
        if (tab_par_text(e, 69) == "sizes")
            read = e;
    });
    v3_value_slot* entry = v3_get_par_slot(read, 70)->sub();
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(static_cast<const char*>(entry->sub()->content), "nr");
    EXPECT_EQ(entry->next, nullptr);
}

// An instance on another instance's tab column is the row of the
// sub-table that the other instance's row names.
TEST_F(V3_tables_in_a_model, AnInstanceOnATabColumnIsItsSubTableRow)
{
    open("plant");
    const std::string bolts = path("bolts.tab");
    const std::string text = v3_table_text({{"int", "d", 8}, {"flt", "head", 10}}, {{"6", "10"}, {"7", "11.5"}});
    ASSERT_TRUE(fut_write_file(bolts.c_str(), text.data(), static_cast<int32_t>(text.size())));
    const std::string parts = path("parts.tab");
    const std::string main =
        v3_table_text({{"flt", "d", 10}, {"tab", "bolt", 22, "!/bolts.tab", "int d"}}, {{"1", "6"}, {"2", "7"}});
    ASSERT_TRUE(fut_write_file(parts.c_str(), main.data(), static_cast<int32_t>(main.size())));
    v3_element* two = instance(table(parts), "two", 0, 2);
    v3_element* e = nullptr;
    v3_new_element(&e, v3_special().table_instance, node(106), false, nullptr);
    v3_set_par_element_and_depend(e, 107, two);
    tab_set_par_text(e, 108, "bolt");
    v3_element_attach(v3_top_layer, e, true, 0, false);
    ASSERT_EQ(evaluate(e), 255);
    const auto* row = static_cast<v3_row_index*>(e->value);
    EXPECT_EQ(std::string(row->file_name), bolts);
    EXPECT_STREQ(row->key_name, "d");
    EXPECT_FLOAT_EQ(row->value.number, 7);
    v3_row_index key = *row;
    v3_row_index result;
    result.kind = 0;
    ASSERT_EQ(tab_lookup(key, "head", result, e), 0);
    EXPECT_FLOAT_EQ(result.value.number, 11.5);

    // Through the tab column at once: the sub-table gets its table
    // element in the model.
    v3_row_index through = *static_cast<v3_row_index*>(two->value);
    result.kind = 0;
    ASSERT_EQ(tab_lookup(through, "bolt\nhead", result, two), 0);
    EXPECT_FLOAT_EQ(result.value.number, 11.5);
    v3_element* found = nullptr;
    ASSERT_TRUE(tab_find_element(bolts.c_str(), &found));
    EXPECT_EQ(tab_par_text(found, 155), bolts);
    int tables = 0;
    v3_traverse(v3_top_layer, nullptr, v3_special().table, 2, 0, false, [&](v3_element*) { ++tables; });
    EXPECT_EQ(tables, 2) << "the sub-table's element is made once";

    // A column that is not a tab column gives no table.
    tab_set_par_text(e, 108, "d");
    EXPECT_EQ(evaluate(e), 0);

    // The column given (event 9) or chosen (8) names the element after
    // its sub-table; one without a sub-table leaves it unnamed.
    Mes_print_capture capture;
    v3_table_param_event(9, node(108), e, v3_get_par_slot(e, 108));
    EXPECT_STREQ(e->name->text, "");
    EXPECT_NE(capture.text().find(v3_error_text(80)), std::string::npos) << capture.text();
    struct Choosing : V3_dialog {
        bool choose_table_column(const std::string&, int wanted, std::string& column, std::size_t) override
        {
            column = wanted == 3 ? "bolt" : "";
            return true;
        }
    } dialog;
    v3_install_dialog(&dialog, "test");
    e->display |= v3_display_deleted;
    v3_table_param_event(8, node(108), e, v3_get_par_slot(e, 108));
    v3_install_dialog(nullptr, "test");
    EXPECT_EQ(tab_par_text(e, 108), "bolt");
    EXPECT_STREQ(e->name->text, "!/bolts");
    EXPECT_FALSE(v3_is_deleted(e));
}

// The row dialog: a reference chosen there becomes parameter 158 with its
// number in the record; nothing chosen goes back to the nil element.
TEST_F(V3_tables_in_a_model, TheRowDialogSetsTheReference)
{
    open("plant");
    v3_element* t = table(sizes_);
    v3_element* source = table(sizes_);
    v3_element* e = instance(t, "m", 0, 5);
    struct Choosing : V3_dialog {
        v3_element* reference = nullptr;
        bool choose_table_row(v3_element*, void* record) override
        {
            static_cast<v3_row_index*>(record)->reference = reference;
            return true;
        }
    } dialog;
    dialog.reference = source;
    v3_install_dialog(&dialog, "test");
    v3_table_param_event(8, node(154), e, v3_get_par_slot(e, 154));
    EXPECT_EQ(v3_get_par_element(e, 158), source);
    EXPECT_EQ(record_of(e)->reference_number, source->number);
    v3_install_dialog(nullptr, "test");
    v3_table_param_event(8, node(154), e, v3_get_par_slot(e, 154));
    EXPECT_EQ(v3_get_par_element(e, 158), v3_basic_nil_element());
    EXPECT_EQ(record_of(e)->reference_number, 0);
}

// Rewriting keeps the data of the columns that keep their name and kind
// and leaves twelve empty rows; renaming writes into the header.
TEST_F(V3_tables_in_a_model, ATableFileIsRewrittenFromItsColumns)
{
    open("plant");
    const std::string file = path("parts.tab");
    const std::string old = v3_table_text({{"flt", "d", 10}, {"str", "name", 14}, {"str", "code", 10}},
                                          {{"3", "three", "c"}, {"", "", ""}, {"12.5", "a long name", "x"}});
    ASSERT_TRUE(fut_write_file(file.c_str(), old.data(), static_cast<int32_t>(old.size())));
    v3_element* t = table(file);
    // d narrower, name as wide as its longest text, code now a number,
    // and a new column.
    v3_value_slot* d = v3_get_par_slot(t, 70)->sub();
    v3_value_slot* name = d->next;
    v3_value_slot* code = name->next;
    *static_cast<int16_t*>(d->sub()->next->next->content) = 6;
    *static_cast<int16_t*>(name->sub()->next->next->content) = 11;
    *static_cast<int16_t*>(code->sub()->next->content) = v3_tab_int;
    V3_table_column extra;
    extra.name = "extra";
    extra.kind = v3_tab_sym;
    extra.width = 8;
    tab_append_column(t, extra);
    std::string written;
    ASSERT_TRUE(tab_rewrite(t, written));
    EXPECT_EQ(written, file);
    const std::string text = v3_file_bytes(file);
    const std::size_t length = 2 + 7 + 12 + 11 + 9;
    ASSERT_EQ(text.find('\n'), length - 1);
    auto line = [&](std::size_t n) { return text.substr(n * length, length); };
    EXPECT_EQ(line(0), std::string(length - 1, '-') + "\n");
    EXPECT_EQ(line(1), "| flt d| str name  | int code | sym ext|\n");
    EXPECT_EQ(line(5), "|    3 | three     |          |        |\n");
    EXPECT_EQ(line(6), "|      |           |          |        |\n");
    EXPECT_EQ(line(7), "| 12.5 |a long name|          |        |\n");
    EXPECT_EQ(line(8), line(6));
    EXPECT_EQ(text.size(), (5 + 3 + 11 + 1) * length) << "three rows, one of them empty, and eleven more";

    // A name written into the header is cut to its cell.
    std::snprintf(static_cast<char*>(code->sub()->content), 32, "a_much_longer_name");
    ASSERT_TRUE(tab_rename_column(t, code));
    EXPECT_EQ(v3_file_bytes(file).substr(length, length), "| flt d| str name  | int a_mu | sym ext|\n");
    EXPECT_STREQ(static_cast<const char*>(code->sub()->content), "a_mu");
}

// While a table is edited its columns keep distinct names and their
// kinds, a renamed column is renamed in the file, and the edit step
// widens narrow columns and rewrites the file.
TEST_F(V3_tables_in_a_model, EditingATable)
{
    open("plant");
    v3_element* t = table(sizes_);
    v3_value_slot* d = v3_get_par_slot(t, 70)->sub()->sub();
    auto* d_name = static_cast<char*>(d->content);
    v3_table_state_change(t, 10);
    Mes_print_capture capture;
    v3_table_param_event(0, node(72), t, d);
    std::snprintf(d_name, 32, "name");
    v3_table_param_event(2, node(72), t, d);
    EXPECT_NE(capture.text().find(v3_error_text(68)), std::string::npos) << capture.text();
    EXPECT_STREQ(d_name, "d") << "the other column's name is refused";
    std::snprintf(d_name, 32, "dia");
    v3_table_param_event(2, node(72), t, d);
    v3_table_param_event(1, node(72), t, d);
    const std::string renamed = v3_file_bytes(sizes_);
    EXPECT_EQ(renamed.substr(renamed.find('\n') + 1, 12), "| flt dia  |") << "the name behind the kind word";

    v3_value_slot* kind = d->next;
    v3_table_param_event(0, node(73), t, kind);
    *static_cast<int16_t*>(kind->content) = v3_tab_str;
    v3_table_param_event(1, node(73), t, kind);
    EXPECT_NE(capture.text().find(v3_error_text(72)), std::string::npos);
    EXPECT_EQ(*static_cast<int16_t*>(kind->content), v3_tab_flt);
    v3_table_state_change(t, 11);

    v3_value_slot* edit = v3_get_par_slot(t, 75);
    v3_table_param_event(8, node(75), t, edit);
    EXPECT_EQ(*static_cast<int16_t*>(d->next->next->content), 10) << "dia fits in 10";
    const std::string text = v3_file_bytes(sizes_);
    EXPECT_NE(text.find("| flt dia  | str name   |"), std::string::npos) << text;
    EXPECT_NE(text.find("|        3 | three      |"), std::string::npos) << text;

    tab_set_par_text(t, 69, "");
    v3_table_param_event(8, node(75), t, edit);
    EXPECT_NE(capture.text().find(v3_error_text(90)), std::string::npos);
}

// The file path chosen through the dialog: a file of the same columns
// or a new one (a copy of the current file); another layout is refused.
TEST_F(V3_tables_in_a_model, AnotherFileForATable)
{
    struct Choosing : V3_dialog {
        std::string answer, status;
        std::string ask_file_name(const std::string&, char) override { return answer; }
        void show_status_text(const std::string& text) override { status = text; }
    } dialog;
    v3_install_dialog(&dialog, "test");
    open("plant");
    v3_element* t = table(path("none.tab"), false);
    dialog.answer = sizes_;
    v3_table_param_event(8, node(155), t, v3_get_par_slot(t, 155));
    EXPECT_EQ(tab_par_text(t, 155), sizes_);
    EXPECT_STREQ(t->name->text, "sizes");
    EXPECT_NE(v3_get_par_slot(t, 70)->content, nullptr);
    EXPECT_EQ(dialog.status, v3_prompt_text(142));

    const std::string other = path("other.tab");
    const std::string text = v3_table_text({{"int", "nr", 10}}, {{"1"}});
    ASSERT_TRUE(fut_write_file(other.c_str(), text.data(), static_cast<int32_t>(text.size())));
    dialog.answer = other;
    Mes_print_capture capture;
    v3_table_param_event(9, node(155), t, v3_get_par_slot(t, 155));
    EXPECT_NE(capture.text().find(v3_error_text(134)), std::string::npos) << capture.text();
    EXPECT_EQ(tab_par_text(t, 155), sizes_);

    dialog.answer = path("copy");
    v3_table_param_event(9, node(155), t, v3_get_par_slot(t, 155));
    EXPECT_EQ(tab_par_text(t, 155), path("copy.tab"));
    EXPECT_EQ(v3_file_bytes(path("copy.tab")), v3_file_bytes(sizes_));
    v3_install_dialog(nullptr, "test");
}

// Requests 20 and 21 on every instance of the model.
TEST_F(V3_tables_in_a_model, InstancesAreEvaluatedAndUpdatedOnRequest)
{
    open("plant");
    v3_element* t = table(sizes_);
    v3_element* e = instance(t, "m5", 0, 5);
    EXPECT_FALSE(e->state & v3_state_computed);
    appl_request(0, v3_top_layer, 20);
    EXPECT_TRUE(e->state & v3_state_computed);
    EXPECT_TRUE(e->state & v3_state_valid);
    v3_element* source = table(sizes_);
    v3_get_par_slot(e, 158)->content = source;
    record_of(e)->reference_depth = 7;
    appl_request(0, v3_top_layer, 21);
    EXPECT_EQ(record_of(e)->reference_number, source->number);
    EXPECT_EQ(record_of(e)->reference_depth, 0);
    EXPECT_EQ(static_cast<v3_row_index*>(e->value)->reference_number, source->number);
}

} // namespace

namespace {

// A model written by the first version of the basic application: its
// tables had no file path (their name held the file name) and its table
// instances the old definition. After the read the tables have their
// path, base name and columns, and the instances are instances on them.
TEST_F(V3_tables_in_a_model, AVersionTenModelIsReadAndItsInstancesUpgraded)
{
    v3_logical_dirs().plus = scratch_.path().string();
    open("ten");
    v3_element* t = table(sizes_);
    tab_set_par_text(t, 69, "+sizes.tab");
    std::snprintf(static_cast<char*>(v3_get_par_slot(t, 70)->sub()->sub()->content), 32, "old");
    const int32_t kept = old_instance("+sizes.tab", 4, 4)->number;
    const int32_t lost = old_instance("missing.tab", 0, 1)->number;
    ASSERT_NO_FATAL_FAILURE(write_as_version_ten(t, "ten"));

    open("ten", 0);
    v3_element* upgraded = v3_find_element_in_layer(kept, v3_top_layer);
    v3_element* deleted = v3_find_element_in_layer(lost, v3_top_layer);
    ASSERT_NE(upgraded, nullptr);
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(upgraded->definition->number, 151);
    EXPECT_FALSE(v3_is_deleted(upgraded));
    auto* table_read = static_cast<v3_element*>(v3_get_par_element(upgraded, 153));
    ASSERT_NE(table_read, nullptr);
    EXPECT_EQ(tab_par_text(table_read, 155), "+sizes.tab");
    EXPECT_EQ(tab_par_text(table_read, 69), "+sizes");
    EXPECT_STREQ(table_read->name->text, "+sizes");
    v3_value_slot* column = v3_get_par_slot(table_read, 70)->sub();
    ASSERT_NE(column, nullptr) << "the columns were read from the file";
    EXPECT_STREQ(static_cast<const char*>(column->sub()->content), "d");
    auto* nil = static_cast<v3_element*>(v3_get_par_element(upgraded, 158));
    ASSERT_NE(nil, nullptr);
    EXPECT_EQ(nil->definition, v3_special().nil_value_definition);
    EXPECT_EQ(tab_par_text(upgraded, 152), "+sizes") << "the name of its table";
    const v3_row_index* r = record_of(upgraded);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mode, 4);
    EXPECT_FLOAT_EQ(r->value.number, 4);
    EXPECT_EQ(r->reference_number, 0);
    EXPECT_EQ(r->reference_depth, 0);
    EXPECT_STREQ(static_cast<v3_row_index*>(upgraded->value)->key_name, "d");
    ASSERT_EQ(evaluate(upgraded), 255);
    EXPECT_EQ(picked(upgraded), "five");

    EXPECT_EQ(deleted->definition->number, 65);
    EXPECT_TRUE(v3_is_deleted(deleted));

    // Written again, it reads as a model of the current version unchanged.
    ASSERT_TRUE(fil_write_all(v3_top_layer, path("ten").c_str()));
    const std::string now = v3_file_bytes(path("ten.top"));
    open("ten", 0);
    ASSERT_TRUE(fil_write_all(v3_top_layer, path("again").c_str()));
    const std::string again = v3_file_bytes(path("again.top"));
    EXPECT_EQ(again, now);
}

// The dialog's re-entry of a parameter, recorded; it leaves the work to
// the runtime as the batch dialog does.
class Reentry_dialog : public V3_dialog {
public:
    bool reenter_parameter(v3_element* element, v3_value_slot* slot) override
    {
        calls.emplace_back(element, slot);
        return false;
    }
    std::vector<std::pair<v3_element*, v3_value_slot*>> calls;
};

// A formal parameter of a version-10 model that was a table instance
// becomes the pair of the instance and its row, in its place and with its
// number; the formal parameter behind it stays as it was.
TEST_F(V3_tables_in_a_model, AVersionTenModelsInstanceParameterBecomesThePairOfItsRow)
{
    v3_logical_dirs().plus = scratch_.path().string();
    open("ten");
    v3_element* t = table(sizes_);
    tab_set_par_text(t, 69, "+sizes.tab");
    const int32_t instance_number = old_instance("+sizes.tab", 0, 5)->number;
    v3_make_user_parameter(v3_find_element_in_layer(instance_number, v3_top_layer));
    v3_element* g = group(v3_top_layer, {t});
    const int32_t group_number = g->number;
    v3_make_user_parameter(g);
    ASSERT_NO_FATAL_FAILURE(write_as_version_ten(t, "ten"));

    Reentry_dialog dialog;
    v3_install_dialog(&dialog, "test");
    open("ten", 0);
    v3_install_dialog(nullptr, nullptr);
    v3_element* instance = v3_find_element_in_layer(instance_number, v3_top_layer);
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(instance->definition, node(151));
    v3_value_slot* row = v3_get_par_slot(instance, 154);
    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(dialog.calls[0], std::make_pair(instance, row));

    // The definition: the pair in the first place, the group behind it.
    v3_rule_node* header = v3_top_layer->definition->sub2;
    EXPECT_EQ(header->count, 2);
    v3_rule_node* pair = header->next2;
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->kind, v3_kind_sequence);
    EXPECT_EQ(pair->number, 1);
    v3_rule_node* first = v3_first_child(pair);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sub2, v3_special().table_instance);
    ASSERT_NE(first->next2, nullptr);
    EXPECT_EQ(first->next2->sub2, node(154)->sub2);
    ASSERT_NE(pair->next2, nullptr);
    EXPECT_EQ(pair->next2->sub2, v3_special().group);
    EXPECT_EQ(pair->next2->next2, nullptr);
    // The user-parameter list and the links: the instance with its row,
    // then the group.
    v3_value_slot* entry = v3_layer_of(v3_top_layer)->user_parameters;
    v3_value_slot* link = v3_top_layer->parameters;
    for (v3_value_slot* list : {entry, link}) {
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->kind, v3_slot_list);
        ASSERT_NE(list->sub(), nullptr);
        EXPECT_EQ(list->sub()->element(), instance);
        ASSERT_NE(list->sub()->next, nullptr);
        EXPECT_EQ(list->sub()->next->content, row->content);
        ASSERT_NE(list->next, nullptr);
        EXPECT_EQ(list->next->element()->number, group_number);
    }
    EXPECT_NE(entry, link);

    // Written again, it reads back as it was written.
    ASSERT_TRUE(fil_write_all(v3_top_layer, path("ten").c_str()));
    const std::string now = v3_file_bytes(path("ten.top"));
    open("ten", 0);
    ASSERT_EQ(v3_top_layer->definition->sub2->next2->kind, v3_kind_sequence);
    ASSERT_TRUE(fil_write_all(v3_top_layer, path("again").c_str()));
    EXPECT_EQ(v3_file_bytes(path("again.top")), now);
}

// The upgrade's last step: a user element's parameter that held a table
// instance becomes the pair of its formal parameter and a copy of the
// instance's record, and the user element no longer depends on it.
TEST_F(V3_tables_in_a_model, AUserElementsInstanceParameterBecomesItsPair)
{
    open("ten");
    v3_element* t = table(sizes_);
    v3_element* inst = instance(t, "m5", 0, 5);
    ASSERT_EQ(evaluate(inst), 255);
    V3_rule_builder b;
    v3_rule_node* pair = b.parameter(v3_kind_sequence, 300, "pair",
                                     b.header({b.parameter(v3_kind_primitive_ref, 301, "instance",
                                                           v3_special().table_instance),
                                               b.parameter(v3_kind_typed_value, 302, "record", node(81))}));
    v3_rule_node* definition = b.definition(400, "user", {pair});
    v3_element* u = nullptr;
    v3_new_element_quiet(&u, v3_special().user, definition, false, nullptr);
    ASSERT_NE(u, nullptr);
    u->parameters->kind = v3_slot_element;
    u->parameters->content = inst;
    v3_element* formal = table(sizes_);
    v3_value_slot* entry = v3_new_slot(v3_slot_list);
    entry->content = v3_new_slot(v3_slot_element);
    entry->sub()->content = formal;
    v3_layer_of(u)->user_parameters = entry;
    v3_element_attach(v3_top_layer, u, true, 0, false);
    auto depends = [&] {
        for (v3_dependency_link* l = inst->dependants; l; l = l->next)
            if (l->element == u)
                return true;
        return false;
    };
    ASSERT_TRUE(depends());

    v3_tables().application[0]->work = 10;
    v3_table_upgrade_model(v3_top_layer);
    v3_tables().application[0]->work = 0;

    v3_value_slot* s = u->parameters;
    ASSERT_EQ(s->kind, v3_slot_list);
    ASSERT_NE(s->sub(), nullptr);
    EXPECT_EQ(s->sub()->content, formal);
    ASSERT_NE(s->sub()->next, nullptr);
    const auto* copy = static_cast<const v3_row_index*>(s->sub()->next->content);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, inst->value);
    EXPECT_STREQ(copy->file_name, sizes_.c_str());
    EXPECT_FLOAT_EQ(copy->value.number, 5);
    EXPECT_FALSE(depends());
}

} // namespace
