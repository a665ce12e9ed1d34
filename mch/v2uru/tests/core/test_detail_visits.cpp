// Which objects a detail view takes: those of the model's layers too, each
// piece found again on the next execution, and none of a layer whose
// option keeps it out of views; and the numbers by which the pieces of a
// contour's elements are known.

#include "v2c_fixture.h"
#include "v2p_prelude.h"

#include "actions/detail/a_detail.h"

#include "basic_core/v_user_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"

#include <string>

namespace {

class V2uru_detail_visits : public V2c_model {
protected:
    static std::string run(const std::string& program)
    {
        return v2c_printed([&] { EXPECT_EQ(kex_run_program_text((v2p_prelude + program).c_str()), 0); });
    }
    // A line in the model and one in the layer "L", both across the border.
    void make()
    {
        run("border = circ(0, 0, 10)\n"
            "w = world_rota_scale(pt(100, 0), angle_absolute(0), len(2), len(2))\n"
            "top = seg(pt(-5, 1), pt(5, 1))\n"
            "lay = layer_create(false, \"L\", true)\n"
            "inlayer = seg(pt(-5, -1), pt(5, -1))\n"
            "u = layer_set_active(model())\n"
            "name(border, \"border\")\nname(w, \"w\")\n");
    }
    static std::string detail()
    {
        return run("r = group_detail(\"detail_window\", search_obj(\"border\", model()), search_obj(\"w\", model()), "
                   "string_absolute(\"B\"), wc(15, 0), string_absolute(\"\"), string_absolute(\"\"), wc(0, -30))\n" +
                   lines);
    }
    static inline const std::string lines = "g = search_obj(\"B\", model())\n"
                                            "for x in g.value do\n"
                                            "  if x.type.name = \"line\" then\n"
                                            "    `line ` [x.value.tail] nl\n"
                                            "  end\n"
                                            "end\n"
                                            "n = 0\n"
                                            "m = model()\n"
                                            "for x in m.list_all do\n"
                                            "  if x.type.name = \"line\" then\n"
                                            "    n = n + 1\n"
                                            "  end\n"
                                            "end\n"
                                            "`lines in the model ` [n] nl\n";
};

TEST_F(V2uru_detail_visits, TheLinesOfTheModelAndOfALayerEachGiveTheirOwnPieceFoundAgainNextTime)
{
    make();
    const std::string first = detail();
    EXPECT_NE(first.find("line { { 90, 2 }, { 110, 2 } }"), std::string::npos) << first;
    EXPECT_NE(first.find("line { { 90, -2 }, { 110, -2 } }"), std::string::npos) << first;
    // Both lines (the layer's among them) and their pieces.
    EXPECT_NE(first.find("lines in the model 4\n"), std::string::npos) << first;
    // Executed again, the same two pieces.
    const std::string again = run("r = search_obj(\"B\", model())\nr.uneval(false)\nr.eval()\n" + lines);
    EXPECT_EQ(again, first);
}

TEST_F(V2uru_detail_visits, ALayerKeptOutOfViewsIsKeptOutOfTheDetail)
{
    make();
    Zor_object* layer = object_named("L");
    ASSERT_NE(layer, nullptr);
    auto* content = dynamic_cast<Basic_user_rec*>(layer->get_user_rec());
    ASSERT_NE(content, nullptr);
    content->hidden_default = true;
    const std::string out = detail();
    EXPECT_NE(out.find("line { { 90, 2 }, { 110, 2 } }"), std::string::npos) << out;
    EXPECT_EQ(out.find("line { { 90, -2 }"), std::string::npos) << out;
}

TEST_F(V2uru_detail_visits, EachElementOfAContourHasItsPiecesNumberedFromTheSameNumber)
{
    // A square inside the border: each side is a piece, known by the side
    // and the contour, whatever place the side has in the contour.
    run("border = circ(0, 0, 10)\n"
        "w = world_rota_scale(pt(100, 0), angle_absolute(0), len(2), len(2))\n"
        "a = pt(-5, -5)\nb = pt(5, -5)\nc = pt(5, 5)\nd = pt(-5, 5)\n"
        "e1 = seg(a, b)\ne2 = seg(b, c)\ne3 = seg(c, d)\ne4 = seg(d, a)\n"
        "name(e1, \"e1\")\nname(e2, \"e2\")\nname(e3, \"e3\")\nname(e4, \"e4\")\n"
        "k = contour_ofelements(zl, {e1, e2, e3, e4})\nname(k, \"k\")\n"
        "r = group_detail(\"detail_window\", border, w, string_absolute(\"B\"), wc(15, 0), "
        "string_absolute(\"\"), string_absolute(\"\"), wc(0, -30))\n");
    Zor_object* group = object_named("B");
    Zor_object* contour = object_named("k");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(contour, nullptr);
    Zor_action* detail = group->get_is_created_by();
    ASSERT_NE(detail, nullptr);
    for (const char* side : {"e1", "e2", "e3", "e4"}) {
        Zor_object* element = object_named(side);
        ASSERT_NE(element, nullptr) << side;
        Zor_object* piece = detail->find_effect(false, 2, 2, element, contour);
        ASSERT_NE(piece, nullptr) << side;
        EXPECT_STREQ(piece->get_main_type()->name, "line") << side;
    }
}

// The numbers of an execution: the lowest one no held element has, the
// same again for an element while it holds it.
TEST(V2uru_detail_numbers, AnElementHoldsTheLowestFreeNumberUntilItGivesItBack)
{
    Zor_object* const a = reinterpret_cast<Zor_object*>(0x10);
    Zor_object* const b = reinterpret_cast<Zor_object*>(0x20);
    Zor_object* const c = reinterpret_cast<Zor_object*>(0x30);
    Zor_object* const area = reinterpret_cast<Zor_object*>(0x40);
    Zor_object* const other = reinterpret_cast<Zor_object*>(0x50);
    detail_numbers numbers;
    EXPECT_EQ(numbers.hold(a, area), 1);
    EXPECT_EQ(numbers.hold(b, area), 2);
    EXPECT_EQ(numbers.hold(a, area), 1);   // still held
    EXPECT_EQ(numbers.hold(a, other), 3);  // another owner, another key
    numbers.release(a, area);
    EXPECT_EQ(numbers.hold(c, area), 1);   // the lowest given back
    EXPECT_EQ(numbers.hold(a, area), 4);
    numbers.release(b, other);             // not held: nothing changes
    EXPECT_EQ(numbers.hold(b, area), 2);
    numbers.release_all(area);
    EXPECT_EQ(numbers.hold(b, area), 1);
    EXPECT_EQ(numbers.hold(c, area), 2);
    EXPECT_EQ(numbers.hold(a, other), 3);
    EXPECT_EQ(numbers.hold(a, area), 4);
}

}  // namespace
