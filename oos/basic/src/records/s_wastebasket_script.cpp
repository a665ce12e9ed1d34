// The waste-basket seen from scripts: the attributes of "waste_rec", which
// act on the process's waste-basket whatever object they are reached
// through, and "wastebasket_standard_functions".

#include "basic_records/v_lockinfo.h"
#include "basic_records/v_waste_rec.h"

#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

namespace {
// ---- attributes
void get_list_internal(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Basic_waste_rec* v = basic_value_of<Basic_waste_rec>(object);
    if (v == nullptr)
        return;
    Basic_waste_rec& basket = basic_waste_basket();
    basket.load_table();
    v->COPY(&basket, 0);
    kex_init_group_return(result);
    for (const Zor_dynstring& e : v->entries) {
        Zor_dynstring source, stored;
        basic_waste_split(e, &source, &stored);
        Kex_symbol_rec pair;
        kex_init_group_return(&pair);
        basic_store_string(&pair, source);
        basic_store_string(&pair, stored);
        kex_store_group_symbol(result, &pair);
    }
}

// Only a group of entry texts is taken; anything else is refused and
// leaves the table alone (it would have replaced it by whatever the
// object happened to hold).
zor_boolean set_list_internal(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Basic_waste_rec* v = basic_value_of<Basic_waste_rec>(object);
    const Kex_symbol_rec* group = value->deref();
    if (v == nullptr || !kex_init_group_read(group))
        return false;
    std::vector<Zor_dynstring> read;
    element_pointer at = nullptr;
    for (kex_group_get_first(group, &at); at != nullptr; kex_group_next(&at)) {
        const char* text = kex_get_string_readonly(at);
        if (text == nullptr)
            return false;
        basic_list_add(read, text);
    }
    v->entries = read;
    if (read.empty())
        return true;
    Basic_waste_rec& basket = basic_waste_basket();
    basket.COPY(v, 0);
    basket.save_table();
    return true;
}

void get_put_name(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (basic_value_of<Basic_waste_rec>(object) != nullptr)
        kex_return_string(result, basic_waste_basket().put_name);
}

zor_boolean set_put_name(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Zor_dynstring text;
    if (basic_value_of<Basic_waste_rec>(object) == nullptr || !kex_read_string(value, &text))
        return false;
    Basic_waste_rec& basket = basic_waste_basket();
    basket.put_name = text;
    return basket.put_file(text, true, true, true);
}

void get_restore_name(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (basic_value_of<Basic_waste_rec>(object) != nullptr)
        kex_return_string(result, basic_waste_basket().restore_name);
}

zor_boolean set_restore_name(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Zor_dynstring text;
    if (basic_value_of<Basic_waste_rec>(object) == nullptr || !kex_read_string(value, &text))
        return false;
    Basic_waste_rec& basket = basic_waste_basket();
    basket.restore_name = text;
    basket.restore_file(text, true, true, true);
    return true;
}

void get_clean_name(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (basic_value_of<Basic_waste_rec>(object) != nullptr)
        kex_return_string(result, basic_waste_basket().clean_name);
}

zor_boolean set_clean_name(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Zor_dynstring text;
    if (basic_value_of<Basic_waste_rec>(object) == nullptr || !kex_read_string(value, &text))
        return false;
    Basic_waste_rec& basket = basic_waste_basket();
    basket.clean_name = text;
    basket.delete_file(text, true, true);
    return true;
}

void get_waste_dir(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    Zor_dynstring directory;
    if (basic_value_of<Basic_waste_rec>(object) != nullptr && Basic_waste_rec::get_waste_dir(&directory))
        kex_return_string(result, directory);
}

zor_boolean set_waste_dir(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    if (kex_get_string_readonly(value->deref()) != nullptr) {
        mes_printf("ERROR: attribute waste_rec.waste_dir is read_only\n");
        mes_flush();
    }
    return true;
}

// ---- functions
void put_in_wastebasket(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    const char* path = count == 1 ? kex_get_string_readonly(args[0].deref()) : nullptr;
    if (path == nullptr || path[0] == 0) {
        kex_command_error(basic_application(), 193, MES_KEX, "wrong argument count to %s", "put_in_wastebasket()");
        return;
    }
    Basic_waste_rec& basket = basic_waste_basket();
    basket.load_table();
    kex_return_boolean(result, basket.put_file(basic_normalised_file(path), true, true, true));
}

void get_wastebasket_info(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    Basic_waste_rec& basket = basic_waste_basket();
    basket.load_table();
    kex_init_group_return(result);
    for (const Zor_dynstring& e : basket.entries) {
        Zor_dynstring source, stored;
        basic_waste_split(e, &source, &stored);
        basic_store_string(result, source);
    }
}

void delete_wastebasket(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    kex_return_boolean(result, basic_waste_basket().delete_all());
}

// Steps are undone until one succeeds; those that fail are dropped.
void wastebasket_undo(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    Basic_waste_quiet quiet;
    Basic_waste_rec& basket = basic_waste_basket();
    for (;;) {
        if (basket.undo_list.empty()) {
            mes_report_error(nullptr, 25, MES_WARNING, "Nothing left to undo");
            break;
        }
        if (basket.undo_last())
            break;
    }
    kex_return_boolean(result, !basket.undo_list.empty());
}

const kex_func_rec wastebasket_functions[] = {
    {"put_in_wastebasket", put_in_wastebasket},
    {"get_wastebasket_info", get_wastebasket_info},
    {"delete_wastebasket", delete_wastebasket},
    {"wastebasket_undo", wastebasket_undo},
    {nullptr, nullptr},
};
}  // namespace

void basic_register_waste_scripting(Kex_object_type* type)
{
    const Basic_property properties[] = {
        {"list_internal", get_list_internal, set_list_internal},
        {"put_name", get_put_name, set_put_name},
        {"restore_name", get_restore_name, set_restore_name},
        {"clean_name", get_clean_name, set_clean_name},
        {"waste_dir", get_waste_dir, set_waste_dir},
    };
    for (const Basic_property& p : properties)
        new Kex_attrib_decl(p.name, type, p.get, p.set);
    static Kex_function_table table("wastebasket_standard_functions", wastebasket_functions);
}
