// The secant search of goal seeking, the numeric view of the module's value
// objects, and the search for the objects that influence a value.

#include "d23bs_core/s_iterate.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/s_application.h"
#include "d23bs_core/s_core_interfaces.h"
#include "d23bs_core/s_picked_object.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <cmath>
#include <unordered_set>

// ---- the secant search ----------------------------------------------------------------------

namespace {

double relative_error(double y, double wanted)
{
    return std::fabs(y) <= d23bs_iterate_tolerance ? std::fabs(y - wanted) : std::fabs((y - wanted) / y);
}

}  // namespace

D23bs_search_result d23bs_secant_search(double x0, double y0, double wanted, const std::function<void(double)>& set,
                                        const std::function<D23bs_trial()>& evaluate)
{
    D23bs_search_result result;
    auto give_up = [&](D23bs_search_outcome outcome) {
        set(x0);
        evaluate();
        result.outcome = outcome;
        result.x = x0;
        return result;
    };
    double x = x0;
    double h = std::fabs(x0) <= 0.001 ? 0.01 : 0.01 * x0;
    double y_previous = y0;
    for (int step = 1;; ++step) {
        result.steps = step;
        x += h;
        set(x);
        D23bs_trial trial = evaluate();
        trial.valid = trial.valid && std::isfinite(trial.value);
        bool sloped = false;
        if (trial.valid) {
            const double slope = (trial.value - y_previous) / h;
            if (std::fabs(slope) > d23bs_iterate_tolerance && std::isfinite(slope)) {
                sloped = true;
                h = (wanted - trial.value) / slope;
                if (relative_error(trial.value, wanted) <= d23bs_iterate_tolerance) {
                    result.outcome = D23bs_search_outcome::reached;
                    result.x = x;
                    return result;
                }
            }
        }
        if (!sloped && step == 1)
            return give_up(D23bs_search_outcome::no_influence);
        if (!sloped && trial.valid)
            return give_up(D23bs_search_outcome::no_better);
        if (!trial.valid)
            return give_up(D23bs_search_outcome::invalid);
        // A search that has not converged within its steps would only run
        // on (its error no longer shrinks, or shrinks without end).
        if (step >= d23bs_iterate_max_steps || !std::isfinite(h))
            return give_up(D23bs_search_outcome::unreachable);
        y_previous = trial.value;
    }
}

// ---- numeric objects ------------------------------------------------------------------------

namespace {

template <class Object, class Read>
bool read(Zor_object* object, double* value, Read read_record)
{
    auto* typed = dynamic_cast<Object*>(object);
    if (typed == nullptr)
        return false;
    *value = read_record(*typed->record());
    return true;
}

template <class Object, class Write>
bool write(Zor_object* object, bool keyed, Write write_record)
{
    auto* typed = dynamic_cast<Object*>(object);
    if (typed == nullptr)
        return false;
    if (!keyed) {
        write_record(*typed->record());
        return true;
    }
    Zor_key key;
    write_record(*typed->access_val(key));
    typed->update_val(key, true);
    return true;
}

bool write_value(Zor_object* object, double value, bool keyed)
{
    return write<D23bs_length>(object, keyed, [&](D23bs_len_rec& r) { r.set_value(value); }) ||
           write<D23bs_angle>(object, keyed, [&](D23bs_an_rec& r) { r.set_value(value); }) ||
           write<D23bs_number>(object, keyed, [&](Basic_dreal& r) { r.data = value; }) ||
           write<D23bs_prop>(object, keyed, [&](D23bs_prop_rec& r) { r.set_value(value); });
}

// A trial value in place: what depends on the object is marked for
// evaluation (an absolute object has nothing of its own to evaluate).
void set_trial(Zor_object* object, double value)
{
    d23bs_set_numeric_value(object, value);
    object->uneval(true);
}

D23bs_trial evaluate(Zor_object* object, Zor_object* stop)
{
    D23bs_trial trial;
    const bool evaluated = object->eval_until(nullptr, nullptr, stop);
    trial.value = d23bs_numeric_value(object, &trial.valid);
    trial.valid = trial.valid && evaluated && object->valid_on();
    return trial;
}

}  // namespace

bool d23bs_is_numeric_object(const Zor_object* object)
{
    return dynamic_cast<const D23bs_length*>(object) != nullptr || dynamic_cast<const D23bs_angle*>(object) != nullptr ||
           dynamic_cast<const D23bs_number*>(object) != nullptr || dynamic_cast<const D23bs_prop*>(object) != nullptr;
}

double d23bs_numeric_value(Zor_object* object, bool* valid)
{
    double value = 0.0;
    bool found = object != nullptr &&
                 (read<D23bs_length>(object, &value, [](const D23bs_len_rec& r) { return r.get_value(); }) ||
                  read<D23bs_angle>(object, &value, [](const D23bs_an_rec& r) { return r.get_value(); }) ||
                  read<D23bs_number>(object, &value, [](const Basic_dreal& r) { return r.data; }) ||
                  read<D23bs_prop>(object, &value, [](const D23bs_prop_rec& r) { return r.get_prop(); }));
    if (!found && object != nullptr) {
        value = 0.0;
        found = object->handle_node_event(&n_d23bs_iterate_setl, &value);
        if (!found)
            value = 0.0;
    }
    if (valid != nullptr)
        *valid = found;
    return value;
}

void d23bs_set_numeric_value(Zor_object* object, double value)
{
    if (object != nullptr)
        write_value(object, value, false);
}

void d23bs_set_numeric_value_updated(Zor_object* object, double value)
{
    if (object == nullptr || !write_value(object, value, true))
        return;
    object->uneval(true);
}

bool d23bs_influences(Zor_object* candidate, Zor_object* object, double value)
{
    if (candidate == nullptr || object == nullptr)
        return false;
    const double start = d23bs_numeric_value(candidate);
    set_trial(candidate, start + 0.01);
    const D23bs_trial moved = evaluate(object, nullptr);
    set_trial(candidate, start);
    evaluate(object, nullptr);
    return moved.valid && std::fabs(moved.value - value) > 0.00001;
}

bool d23bs_iterate_to_value(Zor_par* target_par, Zor_par* variable_par, double wanted, Zor_object* stop)
{
    Zor_object* target = target_par != nullptr ? target_par->get_object() : nullptr;
    Zor_object* variable = variable_par != nullptr ? variable_par->get_object() : nullptr;
    if (target == nullptr || variable == nullptr)
        return false;
    bool numeric = false;
    const double x0 = d23bs_numeric_value(variable, &numeric);
    const D23bs_trial start = evaluate(target, stop);
    if (!numeric || !start.valid)
        return false;
    const D23bs_search_result result = d23bs_secant_search(
        x0, start.value, wanted, [&](double x) { set_trial(variable, x); },
        [&]() { return evaluate(target, stop); });
    switch (result.outcome) {
    case D23bs_search_outcome::reached:
        // The reached value enters the model (and its journal) as an edit.
        d23bs_set_numeric_value_updated(variable, result.x);
        target->eval_until(nullptr, nullptr, stop);
        return true;
    case D23bs_search_outcome::no_influence:
        mes_report_error(d23bs_application(), 4, MES_WARNING, "Parameter has no influence");
        break;
    case D23bs_search_outcome::no_better:
        mes_report_error(d23bs_application(), 5, MES_WARNING, "No better value can be reached");
        break;
    case D23bs_search_outcome::unreachable:
        mes_report_error(d23bs_application(), 6, MES_WARNING, "The value can't be reached");
        break;
    case D23bs_search_outcome::invalid:
        break;
    }
    return false;
}

// ---- influence search -----------------------------------------------------------------------

namespace {

struct Ancestors {
    std::vector<Zor_object*> found;
    std::unordered_set<Zor_object*> seen;
};

void collect_candidate(Zor_object* object, void* data)
{
    auto* ancestors = static_cast<Ancestors*>(data);
    if (object == nullptr || !ancestors->seen.insert(object).second)
        return;
    if (object->get_is_created_by() == nullptr && !object->is_manipulated() && !dbm_object_in_locked_layer(object) &&
        d23bs_is_numeric_object(object))
        ancestors->found.push_back(object);
}


// The event goes to the dialog's queue, which takes it.
void post(Zor_event* event)
{
    if (event != nullptr)
        d23bs_dialog().post_event(event);
}

}  // namespace

std::vector<Zor_object*> d23bs_influencing_objects(Zor_object* object, const std::function<bool()>& cancelled)
{
    bool valid = false;
    const double value = object != nullptr ? d23bs_numeric_value(object, &valid) : 0.0;
    if (!valid)
        return {};
    Ancestors ancestors;
    ancestors.seen.insert(object);
    object->traverse_ancestors(collect_candidate, true, false, &ancestors);
    std::vector<Zor_object*> kept;
    for (std::size_t i = 0; i < ancestors.found.size(); ++i) {
        if (cancelled && cancelled()) {
            kept.insert(kept.end(), ancestors.found.begin() + static_cast<std::ptrdiff_t>(i), ancestors.found.end());
            break;
        }
        if (d23bs_influences(ancestors.found[i], object, value))
            kept.push_back(ancestors.found[i]);
    }
    return kept;
}

D23bs_influence_wait* d23bs_install_influence_wait(D23bs_influence_wait* wait, const char* owner)
{
    return zor_interface_slot<D23bs_influence_wait>().install(wait, owner);
}

bool d23bs_select_influencing_objects(Zor_object* object)
{
    D23bs_influence_wait& wait = zor_interface_slot<D23bs_influence_wait>().get();
    wait.begin();
    const std::vector<Zor_object*> objects = d23bs_influencing_objects(object, [&wait] { return wait.cancelled(); });
    wait.end();
    if (objects.empty()) {
        mes_report_error(d23bs_application(), 7, MES_WARNING, "The object is independent");
        return false;
    }
    d23bs_post_selection(objects, false, post);
    return true;
}
