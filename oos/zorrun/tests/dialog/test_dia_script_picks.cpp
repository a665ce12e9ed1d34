// Picks that scripts make at a position or in a rectangle, without user
// interaction, in a viewport of the test X servers (depth 24 and 8): the
// object there, the objects inside, nothing where there is nothing, and the
// position each picked object remembers.

#include "dia_select_fixture.h"

#include "kex/kex.h"
#include "pcl/pcl.h"
#include "runtime/fut.h"

#include <string>
#include <vector>

namespace {

// The script's view of the fixture's one viewport: viewport 0 shows the
// object `view` of the model.
struct One_viewport : Pcl_frame_interface {
    Zor_object* view = nullptr;
    void* viewport = nullptr;
    Zor_object* view_of_viewport(int nr) override { return nr == 0 ? view : nullptr; }
    Zor_object* view_of_window(void* window) override { return window == viewport ? view : nullptr; }
    void* viewport_of_view(Zor_object* v) override { return v == view ? viewport : nullptr; }
};

class ScriptPicks : public Sel_fixture {
protected:
    void SetUp() override
    {
        Sel_fixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        frame.view = point(-1000, -1000);
        frame.viewport = viewport();
        pcl_install_frame(&frame, "test");
        fut_batch = false;
        dia_set_gui_ready(true);
    }
    void TearDown() override
    {
        dia_set_gui_ready(false);
        fut_batch = true;
        pcl_install_frame(nullptr, nullptr);
        Sel_fixture::TearDown();
    }

    // The objects a script call answers (one object or a group of them);
    // "none" when it answers nothing.
    static std::vector<Zor_object*> picked(const char* call, bool* answered)
    {
        Kex_program_area area;
        Kex_symbol_rec result;
        *answered = false;
        std::vector<Zor_object*> objects;
        if (area.kex_evaluate_expression(call, &result) != 0)
            return objects;
        if (Zor_object* one = pcl_read_object(&result)) {
            *answered = true;
            objects.push_back(one);
        } else if (result.type() == symbol_group) {
            *answered = true;
            element_pointer at = nullptr;
            for (bool more = kex_group_get_first(&result, &at); more; more = kex_group_next(&at))
                objects.push_back(pcl_read_object(at));
        }
        return objects;
    }

    One_viewport frame;
};

TEST_P(ScriptPicks, APositionOrARectanglePicksWithoutAskingTheUser)
{
    Zor_object* a = point(50, 50);
    Zor_object* b = point(150, 100);
    struct Case {
        const char* call;
        bool answered;
        std::vector<Zor_object*> objects;
    };
    const std::vector<Case> cases = {
        {"pick (\"point\", {150, 100})", true, {b}},
        {"pick (\"point\", {10, 180})", false, {}},
        {"pick_group (\"point\", {{30, 30}, {170, 120}})", true, {a, b}},
        // corners within 5 pixels are one position
        {"pick_group (\"point\", {{148, 98}, {153, 103}})", true, {b}},
        {"pick_group (\"point\", {{200, 150}, {280, 190}})", false, {}},
        {"pick_rectangle (\"point\", {{200, 150}, {280, 190}})", true, {}},
        {"pick_rectangle (\"point\", {{30, 30}, {170, 120}})", true, {a, b}},
    };
    for (const Case& c : cases) {
        bool answered = false;
        EXPECT_EQ(picked(c.call, &answered), c.objects) << c.call;
        EXPECT_EQ(answered, c.answered) << c.call;
    }
    EXPECT_FALSE(dia_has_event());
}

TEST_P(ScriptPicks, APickedObjectRemembersWhereItWasPicked)
{
    Zor_object* b = point(150, 100);
    Kex_program_area area;
    Kex_symbol_rec result;
    ASSERT_EQ(area.kex_evaluate_expression("pick (\"point\", {150, 100})", &result), 0);
    ASSERT_EQ(pcl_read_object(&result), b);
    area.define_name("o", result);
    Kex_symbol_rec position;
    ASSERT_EQ(area.kex_evaluate_expression("o.pick_pos", &position), 0);
    EXPECT_EQ(position.type(), symbol_group);
    EXPECT_GT(kex_group_length(&position), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, ScriptPicks, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
