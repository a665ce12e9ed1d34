#pragma once

// Objects of the node "scalar": one real number (their value, a Basic_dreal
// that the object owns); no graphics.

#include "basic_core/basic_classes_base.h"
#include "basic_core/basic_values.h"
#include "basic_core/s_objval_access.h"

class Basic_scalar : public Basic_object {
public:
    Basic_scalar(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    ~Basic_scalar() override;

    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;

    Basic_dreal* get_val(objval_access_rec& access);
    void update_val(objval_access_rec& access, zor_boolean protocol);
};
