// The refresh of a model after a setting changed.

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
void reevaluate(Zor_basket_rec* basket, std::unordered_set<Zor_basket_rec*>& done)
{
    if (basket == nullptr || !done.insert(basket).second)
        return;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        if (o->get_flag(flag_hidden_effect))
            continue;
        o->uneval(false);
        o->eval();
    }
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (auto* user = dynamic_cast<Basic_user*>(o))
            reevaluate(user->content(), done);
}

}  // namespace

void d23bs_refresh_after_setting(Zor_basket_rec* basket)
{
    if (!fut_batch) {
        pcl_frame().redraw_all();
        return;
    }
    std::unordered_set<Zor_basket_rec*> done;
    reevaluate(basket, done);
}
