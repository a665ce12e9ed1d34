// The events that change objects of the model: naming, deleting and
// undeleting with their graphics (the dialog manager's part through the
// script bindings' dialog interface), and moving an object to a layer.

#include "basic_core/basic_classes_events.h"

#include "basic_records/v_layer_obj_rec.h"
#include "basic_records/v_obj_name_rec.h"
#include "basic_records/v_object_reference.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes.h"

#include <cstring>
#include <string>

namespace {

Zor_object* object_of(const Zor_event& event)
{
    const auto* reference = dynamic_cast<const Basic_object_reference*>(event.get_value());
    return reference != nullptr ? reference->object : nullptr;
}

} // namespace

// An empty name takes the object's name away.
void Basic_set_name_event::EXECUTE()
{
    const auto* data = dynamic_cast<const Basic_obj_name_rec*>(get_value());
    if (data == nullptr || data->object == nullptr)
        return;
    const std::string name(data->name, strnlen(data->name, Basic_obj_name_rec::size));
    data->object->set_name(name.c_str(), true);
}

// The dialog checks the object's layer and its user-defined type before it
// deletes it and removes its graphics.
void Basic_del_obj_event::EXECUTE()
{
    if (Zor_object* object = object_of(*this))
        pcl_dialog().delete_object(object);
}

void Basic_undo_del_obj_event::EXECUTE()
{
    if (Zor_object* object = object_of(*this))
        pcl_dialog().undo_delete_object(object);
}

// The lock of the target layer is tested first, then the membership in an
// instance of a user-defined type; either leaves everything in place.
void Basic_layer_mvob_event::EXECUTE()
{
    const auto* data = dynamic_cast<const Basic_layer_obj_rec*>(get_value());
    if (data == nullptr || data->object == nullptr)
        return;
    Zor_basket_rec* target = data->layer != nullptr ? data->layer->get_user_rec() : nullptr;
    if (target == nullptr)
        return;
    if (target->locked) {
        mes_report_error(nullptr, 69, MES_WARNING, "An object or a set of objects cannot be moved to a locked layer");
        return;
    }
    if (data->object->inherited_on()) {
        mes_report_error(nullptr, 82, MES_WARNING, "An object belonging to a UDOT cannot be moved to another layer");
        return;
    }
    data->object->move_to_layer(target, true, nullptr);
}
