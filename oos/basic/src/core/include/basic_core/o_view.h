#pragma once

// Objects of the node "view": what one viewport shows and how (their value,
// a Basic_view_rec that the object owns). A change of the record made
// through get_info and update_info reaches the object value "info", which
// has the viewport brought in line; a view draws nothing itself.

#include "basic_core/basic_classes.h"
#include "basic_core/basic_values.h"
#include "basic_core/s_objval_access.h"

class Basic_view : public Basic_object {
public:
    Basic_view(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    ~Basic_view() override;

    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    void STATE_CHANGE(int signal) override;

    Basic_view_rec* record() const { return static_cast<Basic_view_rec*>(value_); }
    // The live record, with a copy of it as it was in the access record.
    Basic_view_rec* get_info(objval_access_rec& access);
    // Unless the view waits for its first evaluation, the object value
    // "info" learns of the change (signal 0, the copy, the view); the copy
    // is freed in any case.
    void update_info(objval_access_rec& access, zor_boolean protocol);
};
