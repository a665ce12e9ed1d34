#pragma once

// The object types of one viewport type with the vis method each is drawn
// with (none: hidden), as its dialog edits them: in value input its own
// list, in the direct editing of a view the view's list, borrowed. Neither
// stored in model files nor exchanged with scripts.
//
// The rules the dialog applies live here too: which methods a type may use
// in a viewport type, which is its default, and how changes made while the
// dialog is frozen are collected.

#include "basic_values/v_basic_value.h"
#include "basic_records/s_vis_spec.h"
#include "basic_records/v_pattern.h"

#include <vector>

class Basic_vis_meth_rec : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_vis_meth_rec);
    // The visualisation dialog, which the display side builds.
    void FORM(void* form) override;

    obj_view_entry* list = nullptr;
    zor_node_rec* vptype = nullptr;
    uint8_t value_input = 1;
    Zor_object* view = nullptr;
};

// The methods a type may use in a viewport type: those of its superclasses
// first (recursively, in the order of its "is subclass of" list), then its
// own, without "by_group" and only those whose marks fit the viewport type.
std::vector<zor_node_rec*> basic_applicable_vis_methods(const zor_node_rec* type, const zor_node_rec* vptype);
// The first of them; none.
zor_node_rec* basic_default_vis_method(const zor_node_rec* type, const zor_node_rec* vptype);

// One change collected while the dialog is frozen.
enum class Basic_vis_change_kind { insert_or_delete = 0, hide_or_unhide = 1, choose_method = 2 };
struct Basic_vis_pending {
    Zor_object* view = nullptr;
    zor_boolean checked = false;  // insert, unhide, or the method chosen
    zor_node_rec* type = nullptr;
    zor_node_rec* method = nullptr;
    Basic_vis_change_kind kind = Basic_vis_change_kind::insert_or_delete;
};
// A change of the same view, type and kind cancels an insert/delete or a
// hide/unhide, and replaces a method choice; a delete or hide drops the
// method choice of that view and type, a delete also its hide/unhide.
void basic_vis_collect_change(std::vector<Basic_vis_pending>& pending, const Basic_vis_pending& change);
