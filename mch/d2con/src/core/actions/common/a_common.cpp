/*
 * Turns failures of the module's actions into a cleared ok plus a warning, and in the repair mode
 * asks the given drawables in turn until one refuses. The selector traversal runs its candidates
 * through the caller's own value, silently, and then puts the starting value back.
 */
#include "actions/common/a_action.h"

#include "d2con_values/v_choice_records.h"

#include "runtime/fut.h"
#include "runtime/mes.h"

void d2con_report(int number, const char* text, zor_boolean& ok)
{
    ok = false;
    mes_report_error(d2con_application(), number, MES_WARNING, text);
}

void d2con_report_wrong_type(zor_boolean& ok)
{
    d2con_report(40, "Choosen object has wrong type for this parameter", ok);
}


void d2con_check_drawables(zor_boolean& ok, std::initializer_list<std::pair<g2d_drawable*, Zor_object*>> inputs)
{
    if (!fut_repair_model)
        return;
    for (const auto& [drawable, object] : inputs) {
        if (!ok)
            return;
        ok = drawable != nullptr && drawable->check(ok, object);
    }
}

void d2con_traverse_doubleboolean(Zor_value* value, void (*function)(Zor_value*, void*), void* data)
{
    auto* pair = dynamic_cast<D2con_doubleboolean*>(value);
    if (pair == nullptr || function == nullptr)
        return;
    // The enumeration works on the caller's value itself, so the current combination has to be
    // copied out first; it is also copied back when the callback has changed the value.
    D2con_doubleboolean kept;
    kept.COPY(pair, 0);
    struct Trial {
        void (*function)(Zor_value*, void*);
        void* data;
        static void each(void* trial, void* pair, void*)
        {
            const auto* t = static_cast<Trial*>(trial);
            t->function(static_cast<D2con_doubleboolean*>(pair), t->data);
        }
    } trial{function, data};
    const message_visualiser saved = disable_messages();
    pair->enumerate(&Trial::each, &trial, pair, nullptr);
    enable_messages(saved);
    pair->COPY(&kept, 0);
}
