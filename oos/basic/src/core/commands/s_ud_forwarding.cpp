#include "s_ud_forwarding.h"

#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

Basic_target_properties::Basic_target_properties(Zor_object* object) : object_(object)
{
    if (object_ != nullptr && object_->get_master_action() == nullptr) {
        object_->build_par_sequence(object_->get_main_type(), false);
        built_ = true;
    }
}

Basic_target_properties::~Basic_target_properties()
{
    if (built_)
        object_->free_par_sequence();
}

Zor_par* Basic_target_properties::find(const zor_node_rec* node) const
{
    if (object_ == nullptr)
        return nullptr;
    for (Zor_par* p = object_->get_master_action(); p != nullptr; p = p->get_next())
        if (p->get_node() == node)
            return p;
    return nullptr;
}
