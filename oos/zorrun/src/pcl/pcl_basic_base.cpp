// What the bindings get of the basic module while none is installed: the
// answers of a program without it, each said once per run, so that a
// script function that quietly did nothing shows why.

#include "pcl/pcl_hooks.h"

#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <set>
#include <string>

void Pcl_basic_interface::not_answered(const char* operation)
{
    static std::set<std::string> said;
    if (!said.insert(operation).second)
        return;
    mes_printf("WARNING: the basic module does not answer  %s\n", operation);
    mes_flush();
}

Zor_basket_rec* Pcl_basic_interface::model_active_layer(Zor_object*)
{
    not_answered("model_active_layer");
    return nullptr;
}

void Pcl_basic_interface::reset_user_fun_keys() { not_answered("reset_user_fun_keys"); }

void Pcl_basic_interface::define_user_fun_key(int, int, zor_node_rec*) { not_answered("define_user_fun_key"); }

zor_boolean Pcl_basic_interface::locator_table(const char*, Kex_symbol_rec*)
{
    not_answered("locator_table");
    return false;
}

zor_boolean Pcl_basic_interface::color_of_value(Kex_symbol_rec*, uint32_t*)
{
    not_answered("color_of_value");
    return false;
}

zor_boolean Pcl_basic_interface::user_color(Zor_object*, uint32_t*)
{
    not_answered("user_color");
    return false;
}

void Pcl_basic_interface::set_user_color(Zor_object*, uint32_t) { not_answered("set_user_color"); }

void Pcl_basic_interface::set_user_locked(Zor_object*, zor_boolean) { not_answered("set_user_locked"); }

zor_boolean Pcl_basic_interface::set_user_type(Zor_object*, zor_node_rec*, Zor_object*)
{
    not_answered("set_user_type");
    return false;
}

zor_boolean Pcl_basic_interface::checkout_layer_file(Zor_object*, zor_boolean)
{
    not_answered("checkout_layer_file");
    return true;
}

Zor_value* Pcl_basic_interface::make_selection_value(int, int, int, int, int)
{
    not_answered("make_selection_value");
    return nullptr;
}
