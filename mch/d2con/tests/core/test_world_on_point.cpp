// Worlds built on a point: root worlds at the drawing position of a point
// take over the flags and the 3D sketch position of the point's world (the
// turned root world only through the link to a 3D module), and every world
// on a point uses the point up when it is made, not when it is computed
// again: the point leaves the drawing at once, comes back when the world
// is deleted and leaves again when the deletion is undone.

#include "point_fixture.h"

#include "d2con_core/o_point.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_d23_position.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_shortcuts.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_world.h"

#include "basic_core/s_display.h"
#include "basic_records/v_dreal.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "dbm/zor_action.h"
#include "dbm/dbm_attrib.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

Zor_object* number(zor_node_rec* type, double value)
{
    return d23bs_create_number_object(type, nullptr, 0, value, false, true);
}

Zor_object* position_of(Zor_object* point)
{
    return d2con_create_with_1par(&n_d2con_coord_onpoint, nullptr, 0, &n_d2con_coord_onpoint_p, point, false, false,
                                  true);
}

Zor_object* with_scale(zor_node_rec* action, zor_node_rec* first, Zor_object* object, zor_node_rec* second,
                       double value)
{
    Basic_dreal scale;
    scale.data = value;
    return d2con_create_with_2par(action, nullptr, 0, first, object, second, &scale, false, false, true);
}

// A display that logs each object taken away from it or shown again, with
// whether it was deleted then.
class Logging_display : public Basic_display_interface {
public:
    Logging_display() : previous_(basic_install_display(this, "test")) {}
    ~Logging_display() override { basic_install_display(previous_, "test"); }
    void reeval_or_draw_first_time(Zor_object* o) override { note("show", o); }
    void remove_graphics(Zor_object* o) override { note("remove", o); }
    std::string log;

private:
    void note(const char* what, Zor_object* o)
    {
        log += std::string(" ") + what + (o->deleted_on() ? ":deleted" : ":shown");
    }
    Basic_display_interface* previous_;
};

struct Used_case {
    const char* name;
    // The world built on the point, a point of the world `from`.
    std::function<Zor_object*(Zor_object* point, Zor_object* from)> make;
    // Whether a root world takes over the point world's flags; none for a
    // world placed in the point's world.
    std::optional<bool> inherits;
    bool link = false;
};

}  // namespace

TEST(D2conWorldOnPoint, AWorldOnAPointUsesItUpOnlyWhenMadeAndARootWorldTakesOverThePointsWorld)
{
    const std::vector<Used_case> cases = {
        {"world_first",
         [](Zor_object* point, Zor_object*) {
             return with_scale(&n_d2con_world_first, &n_d2con_world_first_pos, position_of(point),
                               &n_d2con_world_first_s, 2.0);
         },
         true},
        {"world_project",
         [](Zor_object* point, Zor_object*) {
             return d2con_create_with_3par(&n_d2con_world_project, nullptr, 0, &n_d2con_world_project_pos,
                                           position_of(point), &n_d2con_world_project_an, number(&n_d23bs_angle, 0.5),
                                           &n_d2con_world_project_s, number(&n_d23bs_number, 2.0), false, false,
                                           true);
         },
         true},
        {"world_firstrota",
         [](Zor_object* point, Zor_object*) { return d2con_create_world_firstrota(position_of(point), 0.5, 2.0); },
         false},
        {"world_firstrota with the 3D link",
         [](Zor_object* point, Zor_object*) { return d2con_create_world_firstrota(position_of(point), 0.5, 2.0); },
         true, true},
        {"world_onpoint",
         [](Zor_object* point, Zor_object*) {
             return with_scale(&n_d2con_world_onpoint, &n_d2con_world_onpoint_p, point, &n_d2con_world_onpoint_s,
                               2.0);
         },
         std::nullopt},
        {"world_rota_scale",
         [](Zor_object* point, Zor_object*) { return d2con_create_world_rota_scale(point, 0.5, 2.0, 2.0); },
         std::nullopt},
        {"world_points3",
         [](Zor_object* point, Zor_object* from) {
             Zor_object* origin = d2con_get_world_origin(from);
             return d2con_create_with_3par(&n_d2con_world_points3, nullptr, 0, &n_d2con_world_points3_orig, point,
                                           &n_d2con_world_points3_px, d2con_create_point_relative(origin, 9, 4, false),
                                           &n_d2con_world_points3_pxy,
                                           d2con_create_point_relative(origin, 3, 9, false), false, false, true);
         },
         std::nullopt},
        {"world_relative",
         [](Zor_object* point, Zor_object* from) {
             return d2con_create_with_2par(&n_d2con_world_relative, nullptr, 0, &n_d2con_world_relative_w, from,
                                           &n_d2con_world_relative_pos, position_of(point), false, false, true);
         },
         std::nullopt},
    };
    obj_register();
    for (const Used_case& c : cases) {
        SCOPED_TRACE(c.name);
        d2con_3d_link_on() = c.link;
        auto* from = dynamic_cast<D2con_world*>(d2con_create_world_firstrota_at(5, 5, 0, 0, 1));
        ASSERT_NE(from, nullptr);
        Zor_object* sketch = number(&n_d23bs_length, 1.0);
        from->record()->set_flags(0x80, true).set_flags(0x100, true).set_flags(0x200, true);
        from->record()->ske_position_in_3d = sketch;
        Zor_object* point = d2con_create_point_relative(d2con_get_world_origin(from), 3, 4, false);
        ASSERT_NE(point, nullptr);

        Logging_display display;
        auto* made = dynamic_cast<D2con_world*>(c.make(point, from));
        d2con_3d_link_on() = false;
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(point->deleted_on());
        EXPECT_EQ(display.log, " remove:shown") << "taken off the drawing once, when made";
        if (c.inherits.has_value()) {
            EXPECT_EQ(made->record()->flags & 0x380u, *c.inherits ? 0x180u : 0u) << "only 0x80 and 0x100 come along";
            EXPECT_EQ(made->record()->ske_position_in_3d == sketch, *c.inherits);
        }

        // A deletion of the point undone keeps it used up while the world
        // lives.
        point->set_deleted();
        point->set_undeleted();
        EXPECT_TRUE(point->deleted_on());
        // Shown again, the point stays shown when the world is computed
        // again.
        point->set_flag(flag_deleted, false);
        display.log.clear();
        zor_boolean ok = true;
        made->get_is_created_by()->EXECUTE(ok);
        EXPECT_TRUE(ok);
        EXPECT_FALSE(point->deleted_on());
        EXPECT_EQ(display.log, "");

        // Hidden again and the world deleted: its origin goes and the point
        // shows at once; the world brought back has its origin again and
        // hides the point again.
        point->set_deleted();
        Zor_object* origin = d2con_find_world_origin(made);
        ASSERT_NE(origin, nullptr);
        made->set_deleted();
        EXPECT_FALSE(point->deleted_on());
        EXPECT_TRUE(origin->deleted_on());
        EXPECT_EQ(display.log, " remove:shown show:shown");
        made->set_undeleted();
        EXPECT_TRUE(point->deleted_on());
        EXPECT_FALSE(origin->deleted_on());
        EXPECT_EQ(display.log, " remove:shown show:shown show:shown remove:shown");
    }
}

namespace {

class Captured_messages : public Mes_print_sink {
public:
    Captured_messages() : previous_(mes_set_print_sink(*this)) {}
    ~Captured_messages() override { mes_set_print_sink(previous_); }
    void write(const char* data, std::size_t size) override { text.append(data, size); }
    std::string text;

private:
    Mes_print_sink& previous_;
};

}  // namespace

// With the 3D link, a turned root world keeps its 3D sketch position on its
// object: stored when made, taken back into the record when computed again,
// stored anew when the stored one is gone or cannot be read; a world at a
// point's drawing position stores none. Without the link nothing is kept.
TEST(D2conWorldOnPoint, TheLinkKeepsATurnedRootWorldsPositionOnItsObject)
{
    obj_register();
    Zor_object* other = number(&n_d23bs_length, 1.0);
    auto again = [](D2con_world* world) {
        zor_boolean ok = true;
        world->get_is_created_by()->EXECUTE(ok);
        EXPECT_TRUE(ok);
    };

    d2con_3d_link_on() = true;
    auto* world = dynamic_cast<D2con_world*>(d2con_create_world_firstrota_at(5, 5, 0, 0, 1));
    ASSERT_NE(world, nullptr);
    Zor_object* made_with = world->record()->ske_position_in_3d;
    ASSERT_NE(made_with, nullptr);
    EXPECT_EQ(globals_d2con_get_d23_position(world), made_with) << "stored when made";

    world->record()->ske_position_in_3d = other;
    again(world);
    EXPECT_EQ(world->record()->ske_position_in_3d, made_with) << "the stored position wins";

    globals_d2con_set_d23_position(world, nullptr);
    EXPECT_EQ(world->get_user_attrib("D23Position"), nullptr);
    world->record()->ske_position_in_3d = other;
    again(world);
    EXPECT_EQ(world->record()->ske_position_in_3d, other);
    EXPECT_EQ(globals_d2con_get_d23_position(world), other) << "the record's stored when none is";

    for (const char* bad : {"\"1|2|3\"", "\"a|b|c|d\"", "\"1|2|3|4|5\""}) {
        SCOPED_TRACE(bad);
        zor_boolean refused = false;
        world->set_user_attrib("D23Position", nullptr, refused, bad, dbm_attrib_string, false, false);
        Captured_messages messages;
        EXPECT_EQ(globals_d2con_get_d23_position(world), nullptr);
        EXPECT_EQ(messages.text,
                  std::string("ERROR: globals_d2con_get_d23_position - wrong attrib '") + bad + "' found\n");
    }
    world->record()->ske_position_in_3d = made_with;
    {
        Captured_messages messages;
        again(world);
    }
    EXPECT_EQ(globals_d2con_get_d23_position(world), made_with) << "a malformed one is replaced";

    // At a point's drawing position the world takes the point world's
    // position and stores none.
    Zor_object* point = d2con_create_point_relative(d2con_get_world_origin(world), 3, 4, false);
    ASSERT_NE(point, nullptr);
    auto* on_point = dynamic_cast<D2con_world*>(d2con_create_world_firstrota(position_of(point), 0.5, 2.0));
    ASSERT_NE(on_point, nullptr);
    EXPECT_EQ(on_point->get_user_attrib("D23Position"), nullptr);
    EXPECT_EQ(on_point->record()->ske_position_in_3d, made_with);

    d2con_3d_link_on() = false;
    EXPECT_EQ(globals_d2con_get_d23_position(world), nullptr);
    auto* unlinked = dynamic_cast<D2con_world*>(d2con_create_world_firstrota_at(1, 1, 0, 0, 1));
    ASSERT_NE(unlinked, nullptr);
    EXPECT_EQ(unlinked->get_user_attrib("D23Position"), nullptr);
    globals_d2con_set_d23_position(unlinked, other);
    EXPECT_EQ(unlinked->get_user_attrib("D23Position"), nullptr);
}
