// What the dialog does with the lines' parameters: the values it tries for
// the tangent lines' selectors (every solution in turn, the current one
// first, the selector as it was afterwards), the length an endless line
// gets once its angle or reference line is given, and the end and style a
// parallel, copy or mirror image takes from its line.

#include "model_file_fixture.h"
#include "obj_fixture.h"

#include "d2con_core/d2con_classes_actions_line.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"
#include "d2con_values/v_choice_records.h"

#include "d23bs_core/o_length.h"
#include "d23bs_values/v_styletype_rec.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "basic_records/v_boolean.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void seen_flags(Zor_value* value, void* data)
{
    const auto* flags = dynamic_cast<const D2con_doubleboolean*>(value);
    static_cast<std::vector<std::string>*>(data)->push_back(
        flags == nullptr ? "?" : std::string(flags->flag1 ? "T" : "F") + (flags->flag2 ? "T" : "F"));
}

void seen_boolean(Zor_value* value, void* data)
{
    const auto* b = dynamic_cast<const Basic_boolean*>(value);
    static_cast<std::vector<std::string>*>(data)->push_back(b == nullptr ? "?" : b->data ? "T" : "F");
}

}  // namespace

TEST(D2conLineDialog, AllFourFlagCombinationsOfACommonTangentAreTriedFromTheCurrentOne)
{
    obj_register();
    D2con_line_tgcirclecircl_pos par;
    D2con_doubleboolean flags;
    flags.flag1 = true;
    flags.flag2 = false;
    std::vector<std::string> seen;
    par.TRAVERSE_VALUES_PAR(nullptr, &flags, seen_flags, &seen);
    const std::vector<std::string> all = {"TF", "FF", "TT", "FT"};
    EXPECT_EQ(seen, all);
    EXPECT_TRUE(flags.flag1);
    EXPECT_FALSE(flags.flag2);
    // Another kind of value offers nothing.
    Basic_boolean other;
    seen.clear();
    par.TRAVERSE_VALUES_PAR(nullptr, &other, seen_flags, &seen);
    EXPECT_TRUE(seen.empty());
}

TEST(D2conLineDialog, TheBooleanSelectorsOfTheTangentsOfferBothValues)
{
    obj_register();
    D2con_line_pointtgcircle_pos from_point;
    D2con_line_alfatgcircle_posi by_angle;
    D2con_line_alfatgcirclel_posi up_to_line;
    for (Zor_par* par : {static_cast<Zor_par*>(&from_point), static_cast<Zor_par*>(&by_angle),
                         static_cast<Zor_par*>(&up_to_line)}) {
        Basic_boolean b;
        b.data = false;
        std::vector<std::string> seen;
        par->TRAVERSE_VALUES_PAR(nullptr, &b, seen_boolean, &seen);
        const std::vector<std::string> both = {"F", "T"};
        EXPECT_EQ(seen, both);
        EXPECT_FALSE(b.data);
    }
}

namespace {

// An action of the node made from the pairs, with the length parameter
// taken away again, as a dialog has it before the length is asked.
Zor_action* without_length(zor_node_rec* action, std::initializer_list<d2con_par_pair> pairs, zor_node_rec* length)
{
    Zor_object* r = d2con_create_with_pars(action, nullptr, 0, pairs, false, false, true);
    Zor_action* a = r != nullptr ? r->get_is_created_by() : nullptr;
    if (a != nullptr)
        a->find_par(length)->unset();
    return a;
}

double length_of(Zor_action* a, zor_node_rec* length)
{
    const D23bs_len_rec* l = zor_record_of<D23bs_length>(a->select_obj_par(length));
    return l != nullptr ? l->get_value() : -1.0;
}

}  // namespace

TEST(D2conLineDialog, AnEndlessLineByAngleOrPerpendicularGetsALengthOfTenFromItsStart)
{
    obj_register();
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* p = d2con_create_point_relative(origin, 1, 1, false);
    Zor_object* angle = d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, 0.5, false, true);
    const auto by_angle = [&](zor_node_rec* end) {
        return without_length(&n_d2con_line_pointalfaleng,
                              {{&n_d2con_line_end, end},
                               {&n_d2con_line_pointalfaleng_p, p},
                               {&n_d2con_line_pointalfaleng_w, angle},
                               {&n_d2con_line_pointalfaleng_l, obj_length(3)},
                               {&n_d2con_line_pointalfaleng_ref, &n_d2con_bme_enu_endv}},
                              &n_d2con_line_pointalfaleng_l);
    };
    Zor_action* endless = by_angle(&n_d2con_endless_not_limited);
    ASSERT_NE(endless, nullptr);
    endless->find_par(&n_d2con_line_pointalfaleng_w)->POST_ACTION(endless, &dbm_pre_or_post_for_kex);
    EXPECT_EQ(length_of(endless, &n_d2con_line_pointalfaleng_l), 10.0);
    EXPECT_EQ(endless->select_enum_par(&n_d2con_line_pointalfaleng_ref), &n_d2con_bme_enu_beginv);
    // A bounded line still asks for its length.
    Zor_action* bounded = by_angle(&n_d2con_endless_is_limited);
    ASSERT_NE(bounded, nullptr);
    bounded->find_par(&n_d2con_line_pointalfaleng_w)->POST_ACTION(bounded, &dbm_pre_or_post_for_kex);
    EXPECT_EQ(bounded->select_obj_par(&n_d2con_line_pointalfaleng_l), nullptr);

    // The perpendicular fills it only in the dialog.
    Zor_object* h = d2con_create_line_pointpoint(origin, d2con_create_point_relative(origin, 4, 0, false), nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
    Zor_action* normal = without_length(&n_d2con_line_perpendic,
                                        {{&n_d2con_line_end, &n_d2con_endless_not_limited},
                                         {&n_d2con_line_perpendic_p, p},
                                         {&n_d2con_line_perpendic_l, h},
                                         {&n_d2con_line_perpendic_le, obj_length(3)},
                                         {&n_d2con_line_perpendic_pos, &n_d2con_bme_enu_middlev}},
                                        &n_d2con_line_perpendic_le);
    ASSERT_NE(normal, nullptr);
    Zor_par* l = normal->find_par(&n_d2con_line_perpendic_l);
    l->POST_ACTION(normal, &dbm_pre_or_post_for_kex);
    EXPECT_EQ(normal->select_obj_par(&n_d2con_line_perpendic_le), nullptr);
    l->POST_ACTION(normal, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(length_of(normal, &n_d2con_line_perpendic_le), 10.0);
    EXPECT_EQ(normal->select_enum_par(&n_d2con_line_perpendic_pos), &n_d2con_bme_enu_beginv);
}

namespace {

const D2con_line_rec* line_record(Zor_object* o)
{
    return zor_record_of<D2con_line>(o);
}

// Whether the parameter of the node in the object's property list was given.
void set_property_given(Zor_object* o, zor_node_rec* node, bool given)
{
    for (Zor_par* par = o->get_master_action(); par != nullptr; par = par->get_next())
        if (par->get_node() == node)
            par->set_given(given);
}

}  // namespace

TEST(D2conLineDialog, AParallelTakesOverTheSourcesEndAndStyleUnlessTheyWereGiven)
{
    obj_register();
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* source = d2con_create_line_pointpoint(origin, d2con_create_point_relative(origin, 4, 0, false),
                                                      nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(source, nullptr);
    source->SET_PROPERTY(&n_d2con_line_end, &n_d2con_endless_not_limited);
    D23bs_styletype_rec wide;
    wide.set_thickness(0.7);
    source->SET_PROPERTY(&n_d2con_line_spec, &wide);

    Zor_object* r = d2con_create_with_pars(&n_d2con_line_parallel, nullptr, 0,
                                           {{&n_d2con_line_end, &n_d2con_endless_is_limited},
                                            {&n_d2con_line_parallel_l, source},
                                            {&n_d2con_line_parallel_p, d2con_create_point_relative(origin, 0, 1, false)}},
                                           false, false, true);
    ASSERT_NE(r, nullptr);
    // A program gives every property: nothing is taken over.
    EXPECT_EQ(line_record(r)->constr_type, d2con_line_is_limited);

    // The dialog's first run with the end left to the construction and the
    // style given by the user.
    Zor_action* a = r->get_is_created_by();
    a->set_flag(flag_first_exec, true);
    r->build_par_sequence(r->get_main_type(), false);
    set_property_given(r, &n_d2con_line_end, false);
    set_property_given(r, &n_d2con_line_spec, true);
    Zor_par* l = a->find_par(&n_d2con_line_parallel_l);
    l->POST_ACTION(a, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(line_record(r)->constr_type, d2con_line_not_limited);
    EXPECT_NE(line_record(r)->style.get_thickness(), 0.7);

    // Its run keeps the source's end; a run that is not the first keeps
    // what the result has.
    zor_boolean ok = true;
    a->EXECUTE(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(line_record(r)->constr_type, d2con_line_not_limited);
    EXPECT_EQ(line_record(r)->start_point(), GDGVector(0, 1, 0));

    // Both left open: the style is taken over too.
    set_property_given(r, &n_d2con_line_spec, false);
    l->POST_ACTION(a, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(line_record(r)->style.get_thickness(), 0.7);

    a->set_flag(flag_first_exec, false);
    l->POST_ACTION(a, &dbm_pre_or_post_for_dialog);
    auto* edited = const_cast<D2con_line_rec*>(line_record(r));
    edited->constr_type = d2con_line_is_limited;
    a->EXECUTE(ok);
    EXPECT_EQ(line_record(r)->constr_type, d2con_line_is_limited);
    r->free_par_sequence();
}

namespace {

class D2conLineCopyDialog : public D2conSavedModel {};

}  // namespace

// Picking the line of a copy or mirror image in its first run gives the
// result the line's end, pen and dash at once, unless the user gave the
// result a style; the file keeps what was taken, and a later change of the
// source's style after reading it back leaves the copies alone.
TEST_F(D2conLineCopyDialog, ACopyOrMirrorImageTakesTheEndAndStyleOfItsLineAndTheFileKeepsThem)
{
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    Zor_object* source = d2con_create_line_pointpoint(origin, d2con_create_point_relative(origin, 4, 0, false),
                                                      nullptr, nullptr, nullptr, nullptr, "source");
    Zor_object* mirror = d2con_create_line_pointpoint(d2con_create_point_relative(origin, 0, -1, false),
                                                      d2con_create_point_relative(origin, 4, -1, false), nullptr,
                                                      nullptr, nullptr, nullptr, nullptr);
    Zor_object* shift = d2con_create_with_2par(&n_d2con_vector_pointpoint, nullptr, 0, &n_d2con_vector_pointpoint_p1,
                                               origin, &n_d2con_vector_pointpoint_p2,
                                               d2con_create_point_relative(origin, 0, 5, false), false, false, true);
    ASSERT_TRUE(source && mirror && shift);
    source->SET_PROPERTY(&n_d2con_line_end, &n_d2con_endless_not_limited);
    D23bs_styletype_rec wide;
    wide.set_thickness(0.7);
    wide.set_style(D23bs_styletype_rec::style_dashed);
    source->SET_PROPERTY(&n_d2con_line_spec, &wide);

    struct Case {
        const char* name;
        zor_node_rec* command;
        zor_node_rec* l;
        zor_node_rec* other;
        Zor_object* by;
        bool own_spec;
        GDGVector start;
    } cases[] = {
        {"copy", &n_d2con_line_copyline, &n_d2con_line_copyline_l, &n_d2con_line_copyline_v, shift, false, {0, 5, 0}},
        {"own", &n_d2con_line_copyline, &n_d2con_line_copyline_l, &n_d2con_line_copyline_v, shift, true, {0, 5, 0}},
        {"mirror", &n_d2con_line_mirrorline, &n_d2con_line_mirrorline_l, &n_d2con_line_mirrorline_mirror, mirror,
         false, {0, -2, 0}},
    };
    for (const Case& t : cases) {
        // Made bounded and solid, as a program would make it.
        Zor_object* r = d2con_create_with_pars(t.command, nullptr, 0,
                                               {{&n_d2con_line_end, &n_d2con_endless_is_limited},
                                                {t.l, source},
                                                {t.other, t.by}},
                                               false, false, true);
        ASSERT_NE(r, nullptr) << t.name;
        ASSERT_EQ(line_record(r)->constr_type, d2con_line_is_limited) << t.name;
        // The dialog's first run: the end left to the construction, the
        // style left or given by the user, then the line picked.
        Zor_action* a = r->get_is_created_by();
        a->set_flag(flag_first_exec, true);
        r->build_par_sequence(r->get_main_type(), false);
        set_property_given(r, &n_d2con_line_end, false);
        set_property_given(r, &n_d2con_line_spec, t.own_spec);
        a->find_par(t.l)->POST_ACTION(a, &dbm_pre_or_post_for_dialog);
        EXPECT_EQ(line_record(r)->constr_type, d2con_line_not_limited) << t.name;
        EXPECT_EQ(line_record(r)->style.get_thickness() == 0.7, !t.own_spec) << t.name;
        EXPECT_EQ(line_record(r)->style.get_style() == D23bs_styletype_rec::style_dashed, !t.own_spec) << t.name;
        zor_boolean ok = true;
        a->EXECUTE(ok);
        EXPECT_TRUE(ok) << t.name;
        EXPECT_EQ(line_record(r)->start_point(), t.start) << t.name;
        EXPECT_EQ(line_record(r)->constr_type, d2con_line_not_limited) << t.name;
        EXPECT_EQ(line_record(r)->style.get_thickness() == 0.7, !t.own_spec) << t.name;
        a->set_flag(flag_first_exec, false);
        r->free_par_sequence();
        r->set_name(t.name);
    }

    ASSERT_TRUE(save(model_->get_user_rec(), path("copies.mod")));
    bool ok = false;
    Zor_object* loaded = load(path("copies.mod"), &ok);
    ASSERT_TRUE(ok);
    Zor_basket_rec* in = loaded->get_user_rec();
    Zor_object* read_source = in->find_object_by_name("source");
    ASSERT_NE(read_source, nullptr);
    D23bs_styletype_rec thin;
    thin.set_thickness(0.25);
    read_source->SET_PROPERTY(&n_d2con_line_spec, &thin);
    for (const Case& t : cases) {
        Zor_object* r = in->find_object_by_name(t.name);
        ASSERT_NE(r, nullptr) << t.name;
        for (int pass = 0; pass < 2; ++pass) {
            // As read, then run again after the source's style changed.
            if (pass == 1) {
                zor_boolean executed = true;
                r->get_is_created_by()->EXECUTE(executed);
                EXPECT_TRUE(executed) << t.name;
            }
            const D2con_line_rec* read = line_record(r);
            ASSERT_NE(read, nullptr) << t.name;
            EXPECT_EQ(read->start_point(), t.start) << t.name << pass;
            EXPECT_EQ(read->constr_type, d2con_line_not_limited) << t.name << pass;
            EXPECT_EQ(read->style.get_thickness() == 0.7, !t.own_spec) << t.name << pass;
            EXPECT_EQ(read->style.get_style() == D23bs_styletype_rec::style_dashed, !t.own_spec) << t.name << pass;
            EXPECT_NE(read->style.get_thickness(), 0.25) << t.name << pass;
        }
    }
}
