// The refresh of a model after a change: a setting, a style, an iteration,
// tables read again.

#include "d23bs_core/s_refresh.h"

#include "basic_core/o_user.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"

#include <unordered_set>

namespace {

// Every object of the basket but the hidden effects, then the contents of
// the user objects among them; a content already refreshed is not entered
// again.
template <class Step>
void each_object(Zor_basket_rec* basket, std::unordered_set<Zor_basket_rec*>& done, const Step& step)
{
    if (basket == nullptr || !done.insert(basket).second)
        return;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (!o->get_flag(flag_hidden_effect))
            step(o);
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (auto* user = dynamic_cast<Basic_user*>(o))
            each_object(user->content(), done, step);
}

// Without windows each object takes `step`; with windows every viewport is
// redrawn, which evaluates what it shows.
template <class Step>
void refresh(Zor_basket_rec* basket, const Step& step)
{
    if (!fut_batch) {
        pcl_frame().redraw_all();
        return;
    }
    std::unordered_set<Zor_basket_rec*> done;
    each_object(basket, done, step);
}

}  // namespace

void d23bs_refresh_after_setting(Zor_basket_rec* basket)
{
    refresh(basket, [](Zor_object* o) {
        o->uneval(false);
        o->eval();
    });
}

void d23bs_update_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
    if (model == nullptr)
        return;
    refresh(model, [](Zor_object* o) {
        if (!o->evaluated_on())
            o->eval();
    });
}
