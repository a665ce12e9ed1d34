#include "basic_records/v_layer_obj_rec.h"

#include "basic_schema/basic_nodes_values.h"

#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_layer_obj_rec, "layer_obj_rec")

Basic_layer_obj_rec::Basic_layer_obj_rec() = default;
Basic_layer_obj_rec::~Basic_layer_obj_rec() = default;

Basic_layer_obj_rec& Basic_layer_obj_rec::operator=(const Basic_layer_obj_rec&) = default;

BASIC_STUB_COPY(Basic_layer_obj_rec)
BASIC_NO_SYMBOL_FORM(Basic_layer_obj_rec)
BASIC_STUB_FILE_SLOTS(Basic_layer_obj_rec)

void Basic_layer_obj_rec::FIND_OBJECT(dbm_object_ref_fn, void*) {}

BASIC_NODE_OF(Basic_layer_obj_rec, n_basic_layer_obj_rec)
BASIC_STUB_COMPARISON(Basic_layer_obj_rec)

void Basic_layer_obj_rec::register_class()
{
    basic_record_pool<Basic_layer_obj_rec>("layer_obj_rec");
    basic_register_script_type("Basic_layer_obj_rec", {});
    static const Zor_version stamp("oos/basic/src/v_layer_obj_rec", __DATE__, __TIME__);
}
