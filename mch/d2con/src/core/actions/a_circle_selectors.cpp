// The solutions of the tangent circle constructions that the dialog offers
// one after the other: every combination of the selector's booleans from
// the current one, silently, and the selector as it was afterwards.

#include "actions/a_action.h"

#include "d2con_values/v_choice_records.h"

#include "basic_records/v_boolean.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

namespace {

// Carries the caller's function, its data and the selector through the untyped pointer of the
// enumeration. The value is the very object being enumerated, so the function sees the combination
// set at that moment.
struct Trial {
    void (*function)(Zor_value*, void*);
    void* data;
    Zor_value* value;

    static void each(void* trial, void*, void*)
    {
        const auto* t = static_cast<const Trial*>(trial);
        t->function(t->value, t->data);
    }
};

// The enumeration changes the selector in place. The copy taken beforehand is written back at the
// end; without it the selector would stay at whatever combination the enumeration left.
template <class Choice>
void traverse_choice(Choice& choice, Trial& trial)
{
    Choice kept;
    kept.COPY(&choice, 0);
    choice.enumerate(&Trial::each, &trial, nullptr, nullptr);
    choice.COPY(&kept, 0);
}

// The kind of selector is found from the value's dynamic type, and a value of none of the three
// types gets no trial at all.
void traverse_solutions(Zor_value* value, void (*function)(Zor_value*, void*), void* data)
{
    if (value == nullptr || function == nullptr)
        return;
    Trial trial{function, data, value};
    // Nothing returns between here and enable_messages, so the saved visualiser is put back on the
    // normal path. The null check stands before this line for the same reason.
    const message_visualiser saved = disable_messages();
    if (auto* two = dynamic_cast<D2con_doubleboolean*>(value))
        traverse_choice(*two, trial);
    else if (auto* three = dynamic_cast<D2con_threeboolean*>(value))
        traverse_choice(*three, trial);
    else if (auto* one = dynamic_cast<Basic_boolean*>(value))
        Basic_boolean::traverse_both_values(
            &trial, one, [](void* t, Basic_boolean*, void*) { Trial::each(t, nullptr, nullptr); }, nullptr);
    enable_messages(saved);
}

}  // namespace

// The action is not used: the trials depend on the value alone. The other selectors below forward
// in the same way, so a new kind of choice value is added once, in traverse_solutions.
void D2con_circle_tglineline_pos::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                      void (*function)(Zor_value*, void*), void* data)
{
    traverse_solutions(value, function, data);
}

void D2con_circle_linepoint_pos::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                     void (*function)(Zor_value*, void*), void* data)
{
    traverse_solutions(value, function, data);
}

void D2con_circle_circlepoint_pos::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                       void (*function)(Zor_value*, void*), void* data)
{
    traverse_solutions(value, function, data);
}

void D2con_circle_linecircle_pos::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                      void (*function)(Zor_value*, void*), void* data)
{
    traverse_solutions(value, function, data);
}

void D2con_circle_circlecircl_pos::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                       void (*function)(Zor_value*, void*), void* data)
{
    traverse_solutions(value, function, data);
}

void D2con_circle_3elements_sel::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                     void (*function)(Zor_value*, void*), void* data)
{
    traverse_solutions(value, function, data);
}
