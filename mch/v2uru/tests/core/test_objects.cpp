// The annotation objects: each owns one record of its class and answers
// its own object value only; a change of the record is bracketed by the
// keyed pair, which refuses a key of another object value; the position
// objects' and the raw value's answers to the framework's requests; the
// dimension's properties, its flag 64 and its requests.

#include "v2c_fixture.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/o_rawval.h"
#include "v2uru_core/o_symbol.h"
#include "v2uru_core/o_text.h"
#include "v2uru_core/o_weldfork.h"
#include "v2uru_core/v2uru_classes_base.h"
#include "v2uru_core/v2uru_glue.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_actions_output.h"

#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"
#include "d23bs_values/v_font_rec.h"
#include "d2con_core/o_vector.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Creates the objects and actions under test in the model's basket. Both helpers return null when
// the thing made is not a T, so a test asserts on the pointer before it uses it.
class V2uru_objects : public V2c_model {
protected:
    template <class T>
    T* make(zor_node_rec* type)
    {
        return dynamic_cast<T*>(dbm_create_object(basket(), type));
    }
    // The result of a new action of the node (not executed).
    template <class T>
    T* result_of(zor_node_rec* action_node, Zor_action** action)
    {
        *action = dbm_prepare_action(basket(), action_node, 0, true, nullptr, false);
        // The action is handed out as well, because the tests go on to change its parameters or
        // compare it with the object's creator. A result that is not null also proves that the
        // action was prepared.
        return *action != nullptr ? dynamic_cast<T*>((*action)->select_result()) : nullptr;
    }
};

// Gives -1 for null or for an object that is not an angle, so a wrong object fails the comparison
// with the expected 5π/6 instead of crashing the test.
double angle_value(Zor_object* o)
{
    const auto* a = dynamic_cast<D23bs_angle*>(o);
    return a != nullptr ? a->record()->get_value() : -1;
}

// The same for a dimension position: -1 is neither of the values expected of it, 315 and -315.
double distance_value(Zor_object* o)
{
    const auto* p = dynamic_cast<V2uru_posmeas*>(o);
    return p != nullptr ? p->record()->value : -1;
}

TEST_F(V2uru_objects, EachObjectAnswersItsOwnObjectValueByNumberOnly)
{
    // `objval` is the one node the object has to answer, and `record` a part of the class name of
    // what it answers with.
    struct Case {
        zor_node_rec* type;
        zor_node_rec* objval;
        const char* record;
        bool flag_64;
    };
    const Case cases[] = {
        {&n_v2uru_measure, &n_v2uru_measure_geo, "V2uru_measure_rec", true},
        {&n_v2uru_posttext, &n_v2uru_posttext_val, "V2uru_posttext_rec", false},
        {&n_v2uru_posmeas, &n_v2uru_posmeas_val, "V2uru_posmeas_rec", false},
        {&n_v2uru_posball, &n_v2uru_posball_val, "V2uru_posball_rec", false},
        {&n_v2uru_rawval, &n_v2uru_rawval_data, "V2uru_rawval_rec", false},
        {&n_v2uru_weldfork, &n_v2uru_weldfork_val, "V2uru_fork_rec", false},
        {&n_v2uru_symbol, &n_v2uru_symbol_geo, "V2uru_symbol_rec", false},
        {&n_v2uru_text, &n_v2uru_text_geo, "V2uru_text_rec", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type->name);
        Zor_object* o = dbm_create_object(basket(), c.type);
        ASSERT_NE(o, nullptr);
        Zor_value* record = o->GET_OBJVAL(c.objval);
        ASSERT_NE(record, nullptr);
        // The text of typeid names depends on the compiler, which may add to the class name, so
        // the name is searched for and not compared whole.
        EXPECT_NE(std::string(typeid(*record).name()).find(c.record), std::string::npos);
        // A copy of the node has another address but the same contents. Getting the same record
        // for it shows that nodes are not compared by pointer.
        zor_node_rec same_number = *c.objval;
        EXPECT_EQ(o->GET_OBJVAL(&same_number), record);
        // The node of the object's own type is not an object value, so it gets no record.
        EXPECT_EQ(o->GET_OBJVAL(c.type), nullptr);
        // The posttext's object value has the name of the posmeas's.
        EXPECT_EQ(o->GET_OBJVAL(c.objval == &n_v2uru_posttext_val ? &n_v2uru_posmeas_val : &n_v2uru_posttext_val),
                  nullptr);
        // A null node is a valid question, answered with null.
        EXPECT_EQ(o->GET_OBJVAL(nullptr), nullptr);
        // The flag is expected set on the dimension and clear on the posttext, posmeas, posball,
        // rawval and weldfork. For the symbol and the text it is left unchecked, so `false` in
        // their rows says nothing about them.
        if (c.flag_64) {
            EXPECT_TRUE(o->get_flag(flag_write_value));
        } else if (c.type != &n_v2uru_symbol && c.type != &n_v2uru_text) {
            EXPECT_FALSE(o->get_flag(flag_write_value));
        }
    }
}

TEST_F(V2uru_objects, AnUpdateRefusesAKeyThatItsAccessDidNotFill)
{
    auto* measure = make<V2uru_measure>(&n_v2uru_measure);
    auto* text = dbm_create_object(basket(), &n_v2uru_text);
    ASSERT_TRUE(measure != nullptr && text != nullptr);
    // Any parameter would do here; it is only a pointer to recognise in the key afterwards. The
    // test owns it and deletes it at the end.
    Zor_par* par = dbm_par_spec(&n_v2uru_measure_h)->make_inst(nullptr);
    Zor_key key;
    // The key is filled with a stale old value and a foreign node on purpose, to show which
    // members access_geo sets and which it leaves alone.
    key.old_value = measure->GET_OBJVAL(&n_v2uru_measure_geo);
    key.node = &n_v2uru_posttext_val;
    key.par = par;
    // The access overwrites the node and the old value and keeps the parameter.
    EXPECT_EQ(measure->access_geo(key), measure->record());
    EXPECT_EQ(key.node, &n_v2uru_measure_geo);
    EXPECT_EQ(key.old_value, nullptr);
    EXPECT_EQ(key.par, par);
    // A refusal is only printed, not returned, so the printed text is what tells the two outcomes
    // apart: empty for the matching key, the message for a foreign one.
    const std::string right = v2c_printed([&] { measure->update_geo(key, false); });
    EXPECT_EQ(right, "");

    // Both object values are named "geo", yet the text's key is not the
    // dimension's.
    Zor_key other;
    (void)static_cast<V2uru_text*>(text)->access_geo(other);
    const std::string wrong = v2c_printed([&] { measure->update_geo(other, false); });
    EXPECT_NE(wrong.find("You're updating this objval with the wrong key !"), std::string::npos) << wrong;
    // A key that no access has filled is refused in the same way as a foreign one.
    Zor_key empty;
    const std::string none = v2c_printed([&] { measure->update_geo(empty, false); });
    EXPECT_NE(none.find("You're updating this objval with the wrong key !"), std::string::npos);
    delete par;
}

TEST_F(V2uru_objects, PositionObjectsAndTheRawValueAnswerTheFrameworksRequests)
{
    auto* post = make<V2uru_posttext>(&n_v2uru_posttext);
    auto* position = make<V2uru_posmeas>(&n_v2uru_posmeas);
    auto* balloon = make<V2uru_posball>(&n_v2uru_posball);
    auto* raw = make<V2uru_rawval>(&n_v2uru_rawval);
    auto* fork = make<V2uru_weldfork>(&n_v2uru_weldfork);
    ASSERT_TRUE(post && position && balloon && raw && fork);
    // The three flags are the expected answers to redefine, abs_not_allowed and duplicate. The raw
    // value and the weld fork answer none of them, and the posmeas answers all three.
    struct Case {
        Zor_object* object;
        bool redefine, abs_not_allowed, duplicate;
    };
    const Case cases[] = {
        {post, true, false, true},
        {position, true, true, true},
        {balloon, true, true, false},
        {raw, false, false, false},
        {fork, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->get_main_type()->name);
        // These requests carry no data, so the returned boolean is the whole answer.
        EXPECT_EQ(c.object->handle_node_event(&n_basic_basic_multi_purpos_redefine, nullptr), c.redefine);
        EXPECT_EQ(c.object->handle_node_event(&n_basic_basic_multi_purpos_abs_not_allowed, nullptr),
                  c.abs_not_allowed);
        EXPECT_EQ(c.object->handle_node_event(&n_d2con_multi_duplicate_c, nullptr), c.duplicate);
        // None of the five takes part in mirroring; the dimension does, as the tests further down
        // show.
        EXPECT_FALSE(c.object->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    }
}

// Redefining cuts the link to the creating action but must not touch the record, so a value is
// stored first and read again afterwards.
TEST_F(V2uru_objects, APostTextGivesUpItsConstructionOnRedefineAndKeepsItsValue)
{
    Zor_action* action = nullptr;
    auto* post = result_of<V2uru_posttext>(&n_v2uru_posttext_minismax, &action);
    ASSERT_NE(post, nullptr);
    Zor_key key;
    // Both accesses fill the same key, and a single update closes the change once both members are
    // set.
    post->access_val(key)->kind = 2;
    post->access_val(key)->text1 = "0.1";
    post->update_val(key, false);
    // Checked beforehand, as otherwise the null creator after the redefine would prove nothing.
    ASSERT_EQ(post->get_is_created_by(), action);
    EXPECT_TRUE(post->handle_node_event(&n_basic_basic_multi_purpos_redefine, nullptr));
    EXPECT_EQ(post->get_is_created_by(), nullptr);
    EXPECT_EQ(post->record()->kind, 2);
    EXPECT_EQ(std::string(post->record()->text1.content()), "0.1");
    // Asked again it has nothing left to give up and still answers.
    EXPECT_TRUE(post->handle_node_event(&n_basic_basic_multi_purpos_redefine, nullptr));
}

TEST_F(V2uru_objects, ADimensionPositionOfALengthBecomesAbsoluteWhenItsModelIsRead)
{
    // Two positions that differ in their creating action: reading the model frees the one made
    // from a length and leaves the one made on a point with its action.
    Zor_action* by_length = nullptr;
    auto* from_length = result_of<V2uru_posmeas>(&n_v2uru_posmeas_length, &by_length);
    Zor_action* by_point = nullptr;
    auto* from_point = result_of<V2uru_posmeas>(&n_v2uru_posmeas_onpoint, &by_point);
    ASSERT_TRUE(from_length != nullptr && from_point != nullptr);
    Zor_key key;
    // A value to recognise, which shows that the position keeps its distance when it loses its
    // construction.
    from_length->access_val(key)->set_value(12.5);
    from_length->update_val(key, false);
    from_length->STATE_CHANGE(read_from_file_signal);
    from_point->STATE_CHANGE(read_from_file_signal);
    EXPECT_EQ(from_length->get_is_created_by(), nullptr);
    EXPECT_DOUBLE_EQ(from_length->record()->value, 12.5);
    EXPECT_EQ(from_point->get_is_created_by(), by_point);
    // A signal the object system does not send is said and changes nothing.
    v2c_collect_messages();
    // Sent to the position that still has a creator, so that a wrong reaction to the signal would
    // be seen as a lost action.
    from_point->STATE_CHANGE(post_edit_signal);
    v2c_stop_collecting();
    ASSERT_EQ(v2c_reported().size(), 1u);
    EXPECT_EQ(v2c_reported()[0], "27 Unrecognised STATE CHANGE signal sent");
    EXPECT_EQ(from_point->get_is_created_by(), by_point);
}

TEST_F(V2uru_objects, ADimensionKeepsItsPropertiesInItsRecord)
{
    auto* measure = make<V2uru_measure>(&n_v2uru_measure);
    ASSERT_NE(measure, nullptr);
    Zor_object* h = length(5.0);
    Zor_object* italic = angle(0.2);
    auto* post = make<V2uru_posttext>(&n_v2uru_posttext);
    // Each row ties a property node to the record member that has to hold its object. The member
    // pointer lets one loop check the record directly as well as through the property calls.
    const struct {
        zor_node_rec* node;
        Zor_object* object;
        Zor_object* V2uru_measure_rec::*member;
    } cases[] = {
        {&n_v2uru_measure_h, h, &V2uru_measure_rec::h},
        {&n_v2uru_measure_post, post, &V2uru_measure_rec::post},
        {&n_v2uru_measure_pre, h, &V2uru_measure_rec::pre},
        {&n_v2uru_measure_comment, post, &V2uru_measure_rec::comment},
        {&n_v2uru_measure_italic, italic, &V2uru_measure_rec::italic},
        {&n_v2uru_measure_mode, h, &V2uru_measure_rec::mode},
    };
    for (const auto& c : cases) {
        // Starts false, so CHECK_PROPERTY itself has to set it to accept the object.
        zor_boolean ok = false;
        measure->CHECK_PROPERTY(c.node, c.object, nullptr, ok);
        EXPECT_TRUE(ok) << c.node->name;
        measure->SET_PROPERTY(c.node, c.object);
        EXPECT_EQ(measure->record()->*(c.member), c.object) << c.node->name;
        // Starts null, so the object compared below must have come from GET_PROPERTY.
        Zor_object* got = nullptr;
        EXPECT_TRUE(measure->GET_PROPERTY(c.node, got)) << c.node->name;
        EXPECT_EQ(got, c.object) << c.node->name;
        EXPECT_TRUE(measure->IS_PROPERTY_SET(c.node)) << c.node->name;
    }
    // The value properties: the control settings and the font.
    V2uru_control_rec control;
    control.digits = 4;
    control.factor = 0.5;
    measure->SET_PROPERTY(&n_v2uru_measure_control, &control);
    EXPECT_EQ(measure->record()->control.digits, 4);
    V2uru_control_rec back;
    EXPECT_TRUE(measure->GET_PROPERTY(&n_v2uru_measure_control, &back));
    // The record holds the bare settings and not the value object around them, so the comparison
    // goes through data().
    EXPECT_EQ(back.data(), measure->record()->control);
    D23bs_font_rec font;
    font.data = "Times-Roman";
    measure->SET_PROPERTY(&n_v2uru_measure_font, &font);
    // The font goes in as a value object but is kept in the record as a name, hence the comparison
    // of strings.
    EXPECT_EQ(std::string(measure->record()->get_font()), "Times-Roman");
    D23bs_font_rec font_back;
    EXPECT_TRUE(measure->GET_PROPERTY(&n_v2uru_measure_font, &font_back));
    EXPECT_EQ(std::string(font_back.data.content()), "Times-Roman");
    EXPECT_TRUE(measure->IS_PROPERTY_SET(&n_v2uru_measure_control));
    EXPECT_TRUE(measure->IS_PROPERTY_SET(&n_v2uru_measure_font));
    // Another node changes nothing and is not the dimension's.
    measure->SET_PROPERTY(&n_v2uru_text_italic, italic);
    // Filled with `h` beforehand, to show that a refused GET_PROPERTY leaves the caller's variable
    // as it was.
    Zor_object* untouched = h;
    EXPECT_FALSE(measure->GET_PROPERTY(&n_v2uru_text_italic, untouched));
    EXPECT_EQ(untouched, h);
    EXPECT_FALSE(measure->IS_PROPERTY_SET(&n_v2uru_text_italic));
}

TEST_F(V2uru_objects, ADimensionAnswersLengthColourAndDrawableRequests)
{
    auto* measure = make<V2uru_measure>(&n_v2uru_measure);
    ASSERT_NE(measure, nullptr);
    Zor_key key;
    // The pointer stays in use after update_geo: the loop below and the colour and drawable checks
    // work on this same record.
    V2uru_measure_rec* r = measure->access_geo(key);
    r->kind = measure_kind::angle3points;
    // `norm` is in radians for an angle while the request answers in degrees, so π/2 has to come
    // back as 90.
    r->norm = std::numbers::pi / 2;
    measure->update_geo(key, false);
    double length = 0;
    EXPECT_TRUE(measure->handle_node_event(&n_d23bs_iterate_setl, &length));
    EXPECT_NEAR(length, 90.0, 1e-12);
    // With `norm` at 2.0, the two distance kinds give it back unchanged, the sector converts it to
    // 2 · 180 / π, about 114.59, and cotab and nokind give 1e200 whatever `norm` is.
    struct {
        measure_kind kind;
        double want;
    } const lengths[] = {{measure_kind::plc1plc2, 2.0},   {measure_kind::relative1, 2.0},
                         {measure_kind::anglesector, 2.0 * 180 / std::numbers::pi},
                         {measure_kind::cotab, 1e200}, {measure_kind::nokind, 1e200}};
    for (const auto& c : lengths) {
        // Written straight into the record, without the keyed pair, because v2uru_measure_length
        // is given the record itself and not the object.
        r->kind = c.kind;
        r->norm = 2.0;
        EXPECT_DOUBLE_EQ(v2uru_measure_length(*r), c.want) << static_cast<int>(c.kind);
    }
    D2con_color_event colour{0x123456};
    // The colour travels in the event and must end up in the record; the returned boolean alone
    // would not show that.
    EXPECT_TRUE(measure->handle_node_event(&n_d2con_inrect_color, &colour));
    EXPECT_EQ(r->color, 0x123456u);
    g2d_drawable* drawable = nullptr;
    EXPECT_TRUE(measure->handle_node_event(&n_d2con_d2_multi_purpose_get_drawable, &drawable));
    // The dimension's drawable is its record. The cast converts to the base class first, so the
    // pointers compare equal even if the base lies at an offset inside the record.
    EXPECT_EQ(drawable, static_cast<g2d_drawable*>(r));
    zor_node_rec* answer = nullptr;
    EXPECT_TRUE(measure->handle_node_event(&n_d2con_graphinst_objdiss, &answer));
    EXPECT_EQ(answer, &n_v2uru_graphinst_objdiss_set_mea);
    EXPECT_TRUE(measure->handle_node_event(&n_basic_x_3d_viewport, nullptr));
    // Unlike the posmeas and the posball, a dimension does not object to becoming absolute.
    EXPECT_FALSE(measure->handle_node_event(&n_basic_basic_multi_purpos_abs_not_allowed, nullptr));
    // Without a creating action mirroring and re-choosing change nothing.
    EXPECT_TRUE(measure->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    EXPECT_TRUE(measure->handle_node_event(&n_basic_basic_multi_purpos_reason_1, nullptr));
}

TEST_F(V2uru_objects, MirroringADimensionChangesItsConstruction)
{
    // Mirroring works on the parameters of the creating action and not on the dimension's record,
    // so each part of this test stores a parameter, sends the request and reads the parameter
    // again.
    Zor_action* chain = nullptr;
    auto* by_chain = result_of<V2uru_measure>(&n_v2uru_measure_chain, &chain);
    ASSERT_NE(by_chain, nullptr);
    // The angle becomes its supplement: π/6 turns into π - π/6 = 5π/6.
    chain->store_object_par(angle(std::numbers::pi / 6), &n_v2uru_measure_chain_a);
    EXPECT_TRUE(by_chain->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    EXPECT_NEAR(angle_value(chain->select_obj_par(&n_v2uru_measure_chain_a)), 5 * std::numbers::pi / 6, 1e-12);

    // The position goes to the rest of a full turn and keeps its sign: 45 becomes 360 - 45 = 315,
    // and -45 becomes -360 + 45 = -315.
    struct {
        double before, after;
    } const radii[] = {{45, 315}, {-45, -315}};
    for (const auto& c : radii) {
        Zor_action* radius = nullptr;
        auto* by_radius = result_of<V2uru_measure>(&n_v2uru_measure_radiusofse, &radius);
        ASSERT_NE(by_radius, nullptr);
        auto* position = make<V2uru_posmeas>(&n_v2uru_posmeas);
        Zor_key key;
        position->access_val(key)->set_value(c.before);
        position->update_val(key, false);
        radius->store_object_par(position, &n_v2uru_measure_radiusofse_pos);
        EXPECT_TRUE(by_radius->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
        Zor_object* now = radius->select_obj_par(&n_v2uru_measure_radiusofse_pos);
        // The parameter gets another object in place of the one stored, so the old position is not
        // the one that carries the mirrored value. The new one has no creating action.
        EXPECT_NE(now, position) << "a new free position";
        EXPECT_EQ(now->get_is_created_by(), nullptr);
        EXPECT_DOUBLE_EQ(distance_value(now), c.after);
    }

    Zor_action* three = nullptr;
    auto* by_three = result_of<V2uru_measure>(&n_v2uru_measure_angle3poin, &three);
    ASSERT_NE(by_three, nullptr);
    three->store_object_par(dbm_create_object(basket(), &n_d2con_point), &n_v2uru_measure_angle3poin_p2);
    three->store_object_par(dbm_create_object(basket(), &n_d2con_point), &n_v2uru_measure_angle3poin_p3);
    // The points are read back from the action, and must be two different objects, since the check
    // after mirroring is that these same pointers have changed places.
    Zor_object* p2 = three->select_obj_par(&n_v2uru_measure_angle3poin_p2);
    Zor_object* p3 = three->select_obj_par(&n_v2uru_measure_angle3poin_p3);
    ASSERT_TRUE(p2 != nullptr && p3 != nullptr && p2 != p3);
    EXPECT_TRUE(by_three->handle_node_event(&n_basic_basic_multi_purpos_mirror, nullptr));
    EXPECT_EQ(three->select_obj_par(&n_v2uru_measure_angle3poin_p2), p3);
    EXPECT_EQ(three->select_obj_par(&n_v2uru_measure_angle3poin_p3), p2);
}

TEST_F(V2uru_objects, TheControlPropertyShowsTheKindTheCommandMakes)
{
    Zor_action* diameter = nullptr;
    auto* measure = result_of<V2uru_measure>(&n_v2uru_measure_diamofcirc, &diameter);
    ASSERT_NE(measure, nullptr);
    // The test owns a parameter it gets from dbm_prepare_par, so a unique_ptr deletes it, also
    // when an ASSERT leaves the test early.
    std::unique_ptr<Zor_par> control(dbm_prepare_par(&n_v2uru_measure_control, false, nullptr));
    // First the reason that must not set the kind, then the dialog's, both on the same parameter:
    // the change to diamofcircle can then come only from the second call.
    control->PRE_ACTION(static_cast<Zor_object*>(measure), &dbm_pre_or_post_for_kex);
    auto* value = dynamic_cast<V2uru_control_rec*>(control->get_value());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->kind, measure_kind::nokind) << "only the dialog's reason sets the kind";
    control->PRE_ACTION(static_cast<Zor_object*>(measure), &dbm_pre_or_post_for_dialog);
    // The value is fetched again instead of using `value`, so the check does not depend on
    // PRE_ACTION keeping the same value object.
    EXPECT_EQ(dynamic_cast<V2uru_control_rec*>(control->get_value())->kind, measure_kind::diamofcircle);
    // A dimension without a command keeps the settings.
    auto* free_measure = make<V2uru_measure>(&n_v2uru_measure);
    std::unique_ptr<Zor_par> other(dbm_prepare_par(&n_v2uru_measure_control, false, nullptr));
    // The reason is the dialog's again, but this dimension was created directly and has no command
    // from which a kind could be taken, so it stays nokind.
    other->PRE_ACTION(static_cast<Zor_object*>(free_measure), &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(dynamic_cast<V2uru_control_rec*>(other->get_value())->kind, measure_kind::nokind);
}

// While the command is being made there is no action: the view parameter
// takes the model's only view itself; with two views the user chooses.
TEST_F(V2uru_objects, TheModelClipsViewIsPresetWithoutAnActionWhenTheModelHasOneView)
{
    Zor_basket_rec* active = dbm_get_active_basket();
    ASSERT_NE(active, nullptr);
    std::vector<Zor_object*> views;
    // The traversal takes a plain callback, so the lambda captures nothing and receives the vector
    // through the untyped pointer.
    active->traverse_by_type(
        &n_basic_view, [](Zor_object* o, void* d) { static_cast<std::vector<Zor_object*>*>(d)->push_back(o); }, &views);
    // A model that already holds a view is used as it is. A second one made here would break the
    // condition of exactly one view, which is asserted below.
    if (views.empty()) {
        views.push_back(dbm_create_object(active, &n_basic_view));
        ASSERT_NE(views.back(), nullptr);
        views.back()->close(true, true);
    }
    ASSERT_EQ(views.size(), 1u);
    std::unique_ptr<Zor_par> view(dbm_prepare_par(&n_v2uru_model_clip_view, false, nullptr));
    ASSERT_NE(view, nullptr);
    // PRE_ACTION is called with an object in some places and with an action here, so the null has
    // to be cast to say which of the two is meant.
    view->PRE_ACTION(static_cast<Zor_action*>(nullptr), &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(view->is_set());
    EXPECT_EQ(view->get_object(), views.front());

    Zor_object* second = dbm_create_object(active, &n_basic_view);
    ASSERT_NE(second, nullptr);
    second->close(true, true);
    // A fresh parameter is needed, because the first one already holds its view and could not show
    // that nothing is preset.
    std::unique_ptr<Zor_par> open(dbm_prepare_par(&n_v2uru_model_clip_view, false, nullptr));
    open->PRE_ACTION(static_cast<Zor_action*>(nullptr), &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(open->get_object(), nullptr);
}

TEST_F(V2uru_objects, ASkippedModeTakesTheModelsTextPropMadeWhenMissing)
{
    Zor_object* text_prop = basket()->find_object_by_name_of_type("text_prop", &n_d23bs_prop);
    ASSERT_NE(text_prop, nullptr) << "every new model holds the module's globals";
    // Renaming makes the lookup by name fail without deleting the object, which sets up the case
    // of a missing text_prop.
    text_prop->set_name("renamed");
    std::unique_ptr<Zor_par> mode(dbm_prepare_par(&n_v2uru_measure_mode, false, nullptr));
    // Skipping must succeed and leave the parameter with an object. No owner is passed, and the
    // cast gives the null its type.
    EXPECT_TRUE(mode->SKIP(static_cast<Zor_object*>(nullptr)));
    Zor_object* taken = mode->get_object();
    ASSERT_NE(taken, nullptr);
    EXPECT_STREQ(taken->get_name(), "text_prop");
    // The lookup that the renaming had broken finds the new object again, so it was put into the
    // model itself and not only into the parameter.
    EXPECT_EQ(basket()->find_object_by_name_of_type("text_prop", &n_d23bs_prop), taken);
    // The skipped italic parameter follows the same pattern with an object of its own, named
    // "italic_angle". Nothing was renamed for it, so this covers the plain case.
    std::unique_ptr<Zor_par> italic(dbm_prepare_par(&n_v2uru_measure_italic, false, nullptr));
    EXPECT_TRUE(italic->SKIP(static_cast<Zor_object*>(nullptr)));
    ASSERT_NE(italic->get_object(), nullptr);
    EXPECT_STREQ(italic->get_object()->get_name(), "italic_angle");
}

}  // namespace
