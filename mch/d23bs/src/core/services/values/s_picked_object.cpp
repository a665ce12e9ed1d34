// Objects handed to the dialog as if the user had selected them.

#include "d23bs_core/s_picked_object.h"

#include "basic_core/s_event_dialog.h"
#include "basic_records/v_zor_group_rec_ref.h"
#include "basic_schema/basic_nodes_events.h"
#include "dbm/zor_group.h"
#include "dbm/zor_value.h"

#include <memory>

// Posts in a fixed order: the group holding the objects, then the single-selection event, then the
// accept event. If the group event cannot be made, nothing at all is posted.
void d23bs_post_selection(const std::vector<Zor_object*>& objects, bool accept,
                          const std::function<void(Zor_event*)>& post)
{
    Zor_event* group_event = dbm_new_event(&n_basic_zor_group_rec_even);
    if (group_event == nullptr)
        return;
    auto group = std::make_unique<Zor_group_rec>();
    for (Zor_object* o : objects)
        group->store_object(o);
    auto* reference = dynamic_cast<Basic_zor_group_rec_ref*>(group_event->get_value());
    // The new event may carry no value or one of another type; either way it gets a fresh
    // reference to hold the group.
    if (reference == nullptr) {
        reference = new Basic_zor_group_rec_ref;
        group_event->set_value(reference);
    }
    reference->take(std::move(group));
    post(group_event);
    if (Zor_event* single = dbm_new_event(&n_basic_sel_sin_mod_event))
        post(single);
    // Accepting needs exactly one object: two objects with accept set still post the first two
    // events, but no accept.
    if (accept && objects.size() == 1)
        if (Zor_event* accepted = dbm_new_event(&n_basic_sel_acc_event))
            post(accepted);
}

void d23bs_post_picked_object(Zor_object* object)
{
    d23bs_post_selection({object}, true, [](Zor_event* event) { basic_event_dialog().post_event(event); });
}
