// The show-info record of the construction dialogs: initialised from a
// template or from one of the dialog's reserved mode values, filled by a
// setter that keeps the show flag off for objects that cannot be shown.

#include "obj_fixture.h"

#include "d2con_core/s_show_info.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string& drawn()
{
    static std::string log;
    return log;
}
void own_draw(show_info_rec* r) { drawn() += "own " + std::to_string(r->mode) + ";"; }
void own_other(show_info_rec*) { drawn() += "other;"; }
void standard_draw(show_info_rec*) { drawn() += "standard;"; }

Zor_object* object(bool valid, bool hidden_effect)
{
    obj_register();
    Zor_object* o = dbm_create_object(dbm_get_active_basket(), &n_d2con_point);
    o->set_flag(flag_valid, valid);
    o->set_flag(flag_hidden_effect, hidden_effect);
    return o;
}

}  // namespace

TEST(D2conShowInfo, ATemplateIsCopiedWithItsOperationsAndKindButNothingItShowed)
{
    show_info_rec templ{};
    templ.init_ops(own_draw, own_other, own_other, own_other);
    templ.data_words = {1, 2, 3, 4};
    templ.set(7, reinterpret_cast<Zor_viewport_window*>(&templ), 18, object(true, false), object(false, false),
              2.5, &templ, &templ);
    templ.set_text("len", 3);
    templ.extra = 9;
    ASSERT_FALSE(templ.show);

    show_info_rec r;
    r.init(&templ);
    EXPECT_EQ(r.ops[0], own_draw);
    EXPECT_EQ(r.ops[3], own_other);
    EXPECT_EQ(r.kind, 7);
    EXPECT_EQ(r.mode, 18);
    EXPECT_DOUBLE_EQ(r.value, 2.5);
    EXPECT_EQ(r.extra, 9u);
    EXPECT_EQ(r.context, &r);
    EXPECT_EQ(r.window, nullptr);
    EXPECT_EQ(r.object1, nullptr);
    EXPECT_EQ(r.object2, nullptr);
    EXPECT_EQ(r.data1, nullptr);
    EXPECT_EQ(r.text, nullptr);
    EXPECT_EQ(r.number, 0);
    EXPECT_EQ(r.data_words, (std::array<uint32_t, 4>{}));
    EXPECT_TRUE(r.show);
    EXPECT_EQ(r.state, 0u);

    drawn().clear();
    r.call_draw();
    EXPECT_EQ(drawn(), "own 18;");
}

TEST(D2conShowInfo, EveryReservedModeValueGivesTheStandardOperationsAndItsContext)
{
    auto& standard = show_info_default_ops();
    const auto saved = standard;
    standard[0] = standard_draw;
    const struct {
        const char* what;
        const void* mode;
        const void* context;
    } cases[] = {
        {"none", nullptr, gra_context_secondary},
        {"edit", dia_mode_edit, gra_context_primary},
        {"show normal", dia_mode_show_normal, gra_context_secondary},
        {"browse", dia_mode_browse, gra_context_secondary},
        {"secondary context", gra_context_secondary, gra_context_secondary},
        // Also a reserved value: never read as a template.
        {"primary context", gra_context_primary, gra_context_primary},
        // The dialog passes the object system's reason tokens in the same
        // place; they are the drawing contexts themselves.
        {"cursor reason", &dbm_cursor_reason, &dbm_cursor_reason},
        {"no reason", &dbm_no_reason, &dbm_no_reason},
        {"another reason token", &dbm_pre_or_post_for_dialog, &dbm_cursor_reason},
        {"showing a parameter", dia_show_reason, &dbm_no_reason},
        {"selecting", dia_selection_reason, &dbm_cursor_reason},
        {"properties", dia_property_reason, &dbm_cursor_reason},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        show_info_rec r;
        r.init_ops(own_draw, own_other, own_other, own_other);
        r.extra = 5;
        r.show = false;
        r.init(c.mode);
        EXPECT_EQ(r.ops, standard);
        EXPECT_EQ(r.context, c.context);
        EXPECT_EQ(r.extra, 0u);
        EXPECT_TRUE(r.show);
        drawn().clear();
        r.call_draw();
        EXPECT_EQ(drawn(), "standard;");
    }
    standard = saved;
}

TEST(D2conShowInfo, AnObjectThatCannotBeShownSwitchesTheFlagOffForGood)
{
    struct Case {
        const char* what;
        void (*fill)(show_info_rec&, Zor_object*, Zor_object*);
    };
    const Case setters[] = {
        {"set", [](show_info_rec& r, Zor_object* a, Zor_object* b) { r.set(1, nullptr, 5, a, b, 0, nullptr, nullptr); }},
        {"set_pair",
         [](show_info_rec& r, Zor_object* a, Zor_object* b) { r.set_pair(1, nullptr, 8, a, b, 0, nullptr, nullptr); }},
    };
    Zor_object* valid = object(true, false);
    Zor_object* invalid = object(false, false);
    Zor_object* hidden = object(true, true);
    for (const Case& c : setters) {
        SCOPED_TRACE(c.what);
        show_info_rec r;
        r.init(nullptr);
        c.fill(r, valid, nullptr);
        EXPECT_TRUE(r.show);
        c.fill(r, valid, invalid);
        EXPECT_FALSE(r.show);
        r.set_object(3, nullptr, valid);
        EXPECT_FALSE(r.show);
        r.init(nullptr);
        c.fill(r, hidden, valid);
        EXPECT_FALSE(r.show);
    }
    show_info_rec r;
    r.init(nullptr);
    r.set_object(3, nullptr, invalid);
    EXPECT_EQ(r.single_object, invalid);
    EXPECT_FALSE(r.show);
    r.init(nullptr);
    r.set_values(2, nullptr, 5, 1.5, &r, nullptr);
    EXPECT_TRUE(r.show);
    EXPECT_EQ(r.object1, nullptr);
    EXPECT_DOUBLE_EQ(r.value, 1.5);
    EXPECT_EQ(r.data1, &r);
}

TEST(D2conShowInfo, EachCallReachesItsOwnOperationAndInitClearsTheLabelNodes)
{
    show_info_rec templ{};
    templ.init_ops([](show_info_rec*) { drawn() += "distance;"; }, [](show_info_rec*) { drawn() += "angle;"; },
                   [](show_info_rec*) { drawn() += "radius;"; }, [](show_info_rec*) { drawn() += "mark;"; });
    templ.set_text(&n_d2con_point, &n_d2con_line);
    EXPECT_EQ(templ.label_node, &n_d2con_point);
    EXPECT_EQ(templ.label_node2, &n_d2con_line);
    show_info_rec r;
    r.init(&templ);
    EXPECT_EQ(r.label_node, nullptr);
    EXPECT_EQ(r.label_node2, nullptr);
    // A template draws in the ordinary context: its own record.
    EXPECT_EQ(r.context, &r);
    drawn().clear();
    r.call_draw();
    r.call_angle();
    r.call_radius();
    r.call_mark();
    EXPECT_EQ(drawn(), "distance;angle;radius;mark;");
}
