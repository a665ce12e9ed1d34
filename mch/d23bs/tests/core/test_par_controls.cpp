// The links of the parameters' show controls: they run the module's
// feedback in the basic module's 2D and 3D viewports only, and tell the
// modules above whether they did.

// gtest first: the X headers the display side brings define names it uses.
#include <gtest/gtest.h>

#include "d23_register.h"
#include "basic_schema/basic_nodes.h"
#include "d23bs_connect/d23bs_connect.h"
#include "d23bs_core/s_par_feedback.h"
#include "d23bs_schema/d23bs_nodes.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dialog/dia_show.h"
#include "frame/zor_viewport_window.h"

#include <memory>
#include <vector>

namespace {

struct Call {
    Zor_par* par;
    zor_boolean remove;
    Zor_viewport_window* viewport;
};
std::vector<Call>& calls()
{
    static std::vector<Call> made;
    return made;
}
void record(Zor_par* par, Zor_action*, zor_boolean remove, Zor_viewport_window* viewport, const Dbm_reason*)
{
    calls().push_back({par, remove, viewport});
}

// A viewport of a type without its window (no display is needed for the
// type's answer).
std::unique_ptr<Zor_viewport_window> viewport_of(zor_node_rec* type)
{
    return std::make_unique<Zor_viewport_window>(nullptr, "vp", true, type, false, 0, false, 0, false, 10, false, 10);
}

}  // namespace

TEST(D23bs_par_controls, AShowLinkRunsTheFeedbackInTheBasicViewportsOnlyAndSaysSo)
{
    d23_register_modules();
    d23bs_install_par_controls();
    auto* marker = reinterpret_cast<Zor_par*>(&calls());
    const auto two_d = viewport_of(&n_basic_x_2d_viewport);
    const auto three_d = viewport_of(&n_basic_x_3d_viewport);
    const auto other = viewport_of(&n_d23bs_angle);

    // Without a feedback nothing is handled.
    EXPECT_FALSE(d23bs_show_link(marker, nullptr, false, two_d.get(), nullptr));

    const D23bs_par_feedback before = d23bs_set_par_feedback(&record);
    calls().clear();
    EXPECT_TRUE(d23bs_show_link(marker, nullptr, false, two_d.get(), nullptr));
    EXPECT_TRUE(d23bs_show_link(marker, nullptr, true, three_d.get(), nullptr));
    EXPECT_FALSE(d23bs_show_link(marker, nullptr, false, other.get(), nullptr));
    EXPECT_FALSE(d23bs_show_link(marker, nullptr, false, nullptr, nullptr));
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].viewport, two_d.get());
    EXPECT_FALSE(calls()[0].remove);
    EXPECT_EQ(calls()[1].viewport, three_d.get());
    EXPECT_TRUE(calls()[1].remove);

    // The nodes the schema marks carry the link, in the dialog's signature.
    const Zor_par_node_spec* a1 = dbm_par_spec(&n_d23bs_angle_sum_a1);
    ASSERT_NE(a1, nullptr);
    ASSERT_NE(a1->show_control_par, nullptr);
    calls().clear();
    reinterpret_cast<dia_show_control_par_fn>(a1->show_control_par)(marker, nullptr, false, two_d.get(), nullptr);
    reinterpret_cast<dia_show_control_par_fn>(a1->show_control_par)(marker, nullptr, false, other.get(), nullptr);
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_EQ(dbm_par_spec(&n_d23bs_string_ofstring_si)->show_control_par, nullptr);
    EXPECT_NE(dbm_par_spec(&n_d23bs_view_center_c)->cursor_control_par, nullptr);
    EXPECT_EQ(dbm_par_spec(&n_d23bs_view_full_vp)->cursor_control_par, nullptr);
    d23bs_set_par_feedback(before);
}
