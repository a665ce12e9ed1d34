/*
 * Prepares and restores the process-wide state that display cases touch: the models in the global
 * basket, the active basket, the logs and the message visualiser. SetUp notes the models already
 * there, makes the case's own and collects messages; TearDown restores the visualiser and drops
 * the viewports, and the destructor then frees the models added since. In between, open shows the
 * model in a viewport and created_dot draws into it.
 */
#include "bdi_fixture.h"

#include "basic_core/o_view.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"

#include <algorithm>

namespace {
void collect(Zor_application*, int number, int, const char* text, const char*)
{
    bdi_reported().push_back(std::to_string(number) + " " + text);
}
}  // namespace

Bdi_viewport::Bdi_viewport(double w, double h, bool mono)
    : Basic_x_2d_viewport(nullptr, "test", false, &n_basic_x_2d_viewport, false, 0, false, 0, false, w, false, h)
{
    set_view_size(w, h);
    set_default_view();
    set_init_graphic_ok(true);
    if (mono)
        state |= state_monochrome;
}

std::vector<Zor_viewport_window*> bdi_open_viewports()
{
    std::vector<Zor_viewport_window*> open_now;
    for (Zor_viewport_window* w : glob_viewport_arr)
        if (w != nullptr)
            open_now.push_back(w);
    return open_now;
}

std::vector<std::string>& bdi_reported()
{
    static std::vector<std::string> reported;
    return reported;
}

Bdi_test::~Bdi_test()
{
    std::vector<Zor_object*> made;
    // Collected first and freed afterwards, because freeing during the walk would ask a freed
    // object for its successor.
    for (Zor_object* o = dbm_global_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (std::find(models_before_.begin(), models_before_.end(), o) == models_before_.end())
            made.push_back(o);
    for (Zor_object* model : made) {
        if (dbm_get_active_basket() == model->get_user_rec())
            dbm_set_active_basket(nullptr);
        dbm_free_object(model, 1);
    }
}

void Bdi_test::SetUp()
{
    bas_register();
    basic_display_install();
    // Must come before the new model is made, so that the destructor counts model_ among those to
    // free.
    for (Zor_object* o = dbm_global_basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        models_before_.push_back(o);
    model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
    dbm_set_active_basket(basket());
    bas_dot_log().clear();
    bdi_reported().clear();
    saved_ = mes_set_visualiser(collect);
}

void Bdi_test::TearDown()
{
    mes_set_visualiser(saved_);
    viewports_.clear();
}

Bdi_viewport* Bdi_test::open(double w, double h, bool mono)
{
    viewports_.push_back(std::make_unique<Bdi_viewport>(w, h, mono));
    // Stays valid when later calls grow the vector, since the vector holds owning pointers and not
    // the viewports themselves.
    Bdi_viewport* vp = viewports_.back().get();
    // The viewport shows the model, and dots there.
    vp->set_shown_object(static_cast<Basic_view*>(basic_create_view(model_, nullptr)));
    gra_set_present(model_, vp);
    Bas_dots::show_type(dots_.type, dots_.method, vp->get_vp_number());
    return vp;
}

Zor_object* Bdi_test::created_dot(const char* name)
{
    Zor_object* dot = dots_.make(basket(), name);
    gra_draw_object_first_time(dot, data_);
    return dot;
}
