// The choices of the point constructions that the dialog offers one after
// the other: the end a proportion or length on a line is measured from, and
// the absolute form of a point on a circle or an ellipse when the dialog
// passes over it.

#include "actions/a_action.h"

#include "basic_records/v_boolean.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

namespace {

struct Trial {
    void (*function)(Zor_value*, void*);
    void* data;
};

zor_boolean skip_to_absolute(Zor_par* par)
{
    par->set_enum(&n_d2con_abs_or_rel_absolute);
    return true;
}

}  // namespace

// The callback with the current value, then with the opposite one; the
// value as it was afterwards, and nothing reported on the way.
void d2con_traverse_boolean(Zor_value* value, void (*function)(Zor_value*, void*), void* data)
{
    auto* selector = dynamic_cast<Basic_boolean*>(value);
    if (selector == nullptr || function == nullptr)
        return;
    Trial trial{function, data};
    const message_visualiser saved = disable_messages();
    Basic_boolean::traverse_both_values(
        &trial, selector,
        [](void* argument, Basic_boolean* each, void*) {
            const auto* t = static_cast<const Trial*>(argument);
            t->function(each, t->data);
        },
        nullptr);
    enable_messages(saved);
}

void D2con_point_pointofline_sel::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                      void (*function)(Zor_value*, void*), void* data)
{
    d2con_traverse_boolean(value, function, data);
}

void D2con_point_lengthonline_sel::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                       void (*function)(Zor_value*, void*), void* data)
{
    d2con_traverse_boolean(value, function, data);
}

void D2con_point_oldlengthonl_sel::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                       void (*function)(Zor_value*, void*), void* data)
{
    d2con_traverse_boolean(value, function, data);
}

zor_boolean D2con_point_pointofcircl_abs_or_rel::SKIP(Zor_action*) { return skip_to_absolute(this); }
zor_boolean D2con_point_pointofellip_abs_or_rel::SKIP(Zor_action*) { return skip_to_absolute(this); }
zor_boolean D2con_point_pointonellip_abs_or_rel::SKIP(Zor_action*) { return skip_to_absolute(this); }
