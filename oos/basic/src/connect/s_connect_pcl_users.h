#pragma once

// What the script bindings ask of a user object's record: its colour, its
// lock, another type, the write reservation of an external layer's file,
// and the active layer a model remembers.

#include "dbm/dbm_defs.h"

#include <cstdint>

zor_boolean basic_pcl_user_color(Zor_object* object, uint32_t* color);
void basic_pcl_set_user_color(Zor_object* object, uint32_t color);
void basic_pcl_set_user_locked(Zor_object* object, zor_boolean locked);
zor_boolean basic_pcl_checkout_layer_file(Zor_object* layer, zor_boolean to_write);
Zor_basket_rec* basic_pcl_model_active_layer(Zor_object* model);
