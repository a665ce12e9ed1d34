// Parameters: property lists, optionals, alternatives, stars and copies.

#include "tst_fixture.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_par_records.h"

#include "runtime/mes.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<const zor_node_rec*> nodes_of(Zor_par* first)
{
    std::vector<const zor_node_rec*> nodes;
    for (Zor_par* p = first; p != nullptr; p = p->get_next())
        nodes.push_back(p->get_node());
    return nodes;
}

int star_size(Zor_par* star)
{
    return static_cast<Zor_star*>(star)->count();
}

// Point classes of their own: more dynamic types than a cast keeps answers
// for.
template <int Kind>
class Cast_kind : public Tst_point {
public:
    using Tst_point::Tst_point;
};

}  // namespace

TEST_F(Dbm_test, PropertyListsListTheLaterBaseClassFirst)
{
    Zor_object* p = xy(0, 0);
    tst_point(p)->layer_nr = 7;
    p->free_par_sequence();
    p->build_par_sequence(nullptr, false);
    std::vector<const zor_node_rec*> expected{tst().p_tag, tst().p_layer_nr, tst().p_label};
    EXPECT_EQ(nodes_of(p->get_master_action()), expected);
    // Read from the object, not given by anyone.
    Zor_par* layer = dbm_find_par_of_node(p->get_master_action(), tst().p_layer_nr);
    EXPECT_EQ(static_cast<Tst_real*>(layer->get_value())->v, 7);
    EXPECT_FALSE(layer->is_given());

    Zor_object* fresh = dbm_create_object(basket(), tst().o_marker);
    ASSERT_EQ(fresh->get_master_action(), nullptr);
    int visited = 0;
    fresh->traverse_par_sequence([](Zor_par*, void* n) { ++*static_cast<int*>(n); }, &visited);
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(fresh->get_master_action(), nullptr);  // the temporary list is gone again
    dbm_free_object(fresh, 0);
}

// An object keeps its property list in the word of its side record until it
// gets one; the list must survive the record's making and go with the
// object, never with the next object made in its place.
TEST_F(Dbm_test, PropertyListSurvivesTheSideRecordAndGoesWithItsObject)
{
    Zor_object* p = xy(0, 0);
    Zor_object* q = xy(1, 1);
    p->build_par_sequence(nullptr, false);
    Zor_par* head = p->get_master_action();
    ASSERT_NE(head, nullptr);
    ASSERT_FALSE(p->has_links());
    EXPECT_EQ(nodes_of(head).size(), 3u);

    p->add_relation(q, false);  // makes the side record
    ASSERT_TRUE(p->has_links());
    EXPECT_EQ(p->get_master_action(), head);
    EXPECT_EQ(p->get_relations(), std::vector<Zor_object*>{q});
    p->build_par_sequence(nullptr, false);  // a new list in the record
    EXPECT_EQ(nodes_of(p->get_master_action()).size(), 3u);
    p->free_par_sequence();
    EXPECT_EQ(p->get_master_action(), nullptr);
    EXPECT_EQ(p->get_relations(), std::vector<Zor_object*>{q});

    // Lists held in either place are freed with their object; a fresh object
    // (often in the freed one's record) starts with neither.
    Zor_object* r = xy(2, 2);
    r->build_par_sequence(nullptr, false);
    p->build_par_sequence(nullptr, false);
    ASSERT_FALSE(r->has_links());
    for (Zor_object* gone : {r, p}) {
        dbm_free_object(gone, 0);
        Zor_object* fresh = xy(3, 3);
        EXPECT_EQ(fresh->get_master_action(), nullptr);
        EXPECT_FALSE(fresh->has_links());
        EXPECT_TRUE(fresh->get_relations().empty());
        dbm_free_object(fresh, 0);
    }
}

TEST_F(Dbm_test, ValueOptionalIsCopiedIntoNewParameters)
{
    zor_node_rec* d = tst().par(tst().a_point_offset, "d");
    Tst_real optional(2.5);
    dbm_set_optional_value(d, &optional, dbm_optional_level_model, basket());
    Zor_action* a = dbm_create_pseudo_interactive_action(basket(), tst().a_point_offset);
    Zor_par* par = a->find_par(d);
    ASSERT_TRUE(par->is_set());
    EXPECT_FALSE(par->is_given());
    EXPECT_EQ(static_cast<Tst_real*>(par->get_value())->v, 2.5);
    EXPECT_NE(par->get_value(), dbm_find_optional_value(dbm_optional_level_model, d, basket()));
    dbm_free_action(a, true, true);

    // Another model does not see this model's optional.
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    dbm_set_active_basket(other->get_user_rec());
    Zor_action* b = dbm_create_pseudo_interactive_action(other->get_user_rec(), tst().a_point_offset);
    EXPECT_FALSE(b->find_par(d)->is_set());
    dbm_free_action(b, true, true);
}

TEST_F(Dbm_test, AlternativeWithAnOptionalBecomesThatAlternative)
{
    zor_node_rec* alt = tst().par(tst().a_point_alt, "src");
    zor_node_rec* src_value = cdl_get_pars_of_alt(alt)->right;
    Tst_real four(4);
    dbm_set_optional_value(src_value, &four, dbm_optional_level_model, basket());
    Zor_par* with = dbm_prepare_par(alt, true, nullptr);
    EXPECT_EQ(with->get_node(), src_value);
    EXPECT_EQ(static_cast<Tst_real*>(with->get_value())->v, 4);
    Zor_par* without = dbm_prepare_par(alt, false, nullptr);
    EXPECT_EQ(without->kind(), typ_alt);
    EXPECT_EQ(without->get_node(), alt);
    delete with;
    delete without;

    // The action made with optionals closes with that alternative.
    Zor_action* a = run(tst().a_point_alt, {});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(x_of(a->select_result()), 4);
}

TEST_F(Dbm_test, ObjectsOfTheWrongTypeAreRefusedAsOptionalsAndParameters)
{
    zor_node_rec* alt = tst().par(tst().a_point_alt, "src");
    zor_node_rec* src_point = cdl_get_pars_of_alt(alt);
    Zor_object* marker = dbm_create_object(basket(), tst().o_marker);
    dbm_set_optional_object(src_point, marker, dbm_optional_level_model, basket());
    {
        Mes_print_capture out;
        Zor_par* par = dbm_prepare_par(alt, true, nullptr);
        std::string text = out.text();
        EXPECT_NE(text.find("ERROR: dbm_prepare_par - mismatch: optional:marker  <--->  parameter type:src_point   (->down:point)"),
                  std::string::npos);
        EXPECT_NE(text.find("The optional parameter is not present in the model, enter it explicitly"),
                  std::string::npos);
        EXPECT_EQ(par->get_node(), src_point);
        EXPECT_FALSE(par->is_set());
        delete par;
    }
    Zor_action* a = dbm_create_pseudo_interactive_action(basket(), tst().a_point_offset);
    zor_node_rec* p = tst().par(tst().a_point_offset, "p");
    Zor_object* point = xy(1, 1);
    ASSERT_TRUE(a->store_object_par(point, p));
    {
        // Refused with a warning; what the parameter held stays.
        static std::vector<std::pair<int, std::string>> reports;
        reports.clear();
        mes_set_collector([](Zor_application*, int, int mes_class, const char* text) -> zor_boolean {
            reports.emplace_back(mes_class, text);
            return false;
        });
        Mes_print_capture out;
        EXPECT_FALSE(a->store_object_par(marker, p));
        mes_set_collector(nullptr);
        std::string text = out.text();
        EXPECT_NE(text.find("ERROR: Zor_object_par::set_object - mismatch: object:marker  <--->  parameter type:p   "
                            "(->down:point)"),
                  std::string::npos);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].first, dbm_class_warning);
        EXPECT_EQ(reports[0].second, "Choosen object has wrong type for this parameter");
    }
    EXPECT_EQ(a->find_par(p)->get_object(), point);
    // Casts check the type, not only the class.
    EXPECT_EQ(zor_object_cast<Zor_object>(marker, tst().o_point), nullptr);
    EXPECT_EQ(zor_object_cast<Zor_object>(point, tst().o_entity), point);
    dbm_free_action(a, true, true);
    dbm_free_object(marker, 0);
}

TEST_F(Dbm_test, OptionalInheritedFromADefinitionCannotBeSwitchedOff)
{
    zor_node_rec* d = tst().par(tst().a_point_offset, "d");
    Tst_real v(1);
    dbm_set_optional_value(d, &v, dbm_optional_level_model, basket());
    dbm_set_optional_inherited(d, basket(), true);
    open_journal();
    {
        Mes_print_capture out;
        EXPECT_FALSE(dbm_set_optional_off(d, basket(), false));
        EXPECT_NE(out.text().find("This optional can not be set off in the calling environment"), std::string::npos);
    }
    EXPECT_EQ(journal_text(), "");
    EXPECT_NE(dbm_find_optional_value(dbm_optional_level_model, d, basket()), nullptr);
}

TEST_F(Dbm_test, ResolvingAnAlternative)
{
    zor_node_rec* alt = tst().par(tst().a_point_alt, "src");
    zor_node_rec* src_point = cdl_get_pars_of_alt(alt);
    Zor_action* a = dbm_create_pseudo_interactive_action(basket(), tst().a_point_alt);
    Zor_par* unresolved = a->get_pars();
    ASSERT_EQ(unresolved->kind(), typ_alt);
    {
        Mes_print_capture out;
        EXPECT_EQ(unresolved->resolve(tst().p_label, a), nullptr);
        EXPECT_NE(out.text().find("Alt node could not be resolved, illegal subnode!"), std::string::npos);
    }
    EXPECT_EQ(a->get_pars(), unresolved);
    Zor_par* resolved = unresolved->resolve(src_point, a);
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(a->get_pars(), resolved);
    EXPECT_TRUE(resolved->is_objectpar());
    Zor_object* p = xy(6, 0);
    resolved->set_object(p);
    ASSERT_TRUE(a->close(false, true));
    EXPECT_EQ(x_of(a->select_result()), 6);
}

TEST_F(Dbm_test, CopyingStarsAndObjectParameters)
{
    Zor_object* p = xy(0, 0);
    zor_node_rec* element_node = cdl_get_par_of_star(tst().par(tst().a_point_mid, "pts"));
    auto make_star = [&](int n) {
        Zor_par* star = dbm_prepare_par(tst().par(tst().a_point_mid, "pts"), false, nullptr);
        for (int i = 0; i < n; ++i) {
            Zor_par* e = dbm_prepare_par(element_node, false, nullptr);
            e->set_object(p);
            static_cast<Zor_star*>(star)->append_par(e);
        }
        return star;
    };
    struct Case {
        int source, target;
    } cases[] = {{3, 5}, {3, 1}, {0, 2}};
    for (const Case& c : cases) {
        Zor_par* source = make_star(c.source);
        Zor_par* target = make_star(c.target);
        dbm_copy_par(target, source);
        EXPECT_EQ(star_size(target), c.source) << c.source << " into " << c.target;
        EXPECT_EQ(target->is_set(), c.source > 0);
        delete source;
        delete target;
    }

    // Between object parameters of different nodes: with an action the
    // destination parameter is replaced by one of the source's node.
    Zor_action* split = dbm_create_pseudo_interactive_action(basket(), tst().a_point_split);
    Zor_par* source = dbm_prepare_par(tst().par(tst().a_point_offset, "p"), false, nullptr);
    source->set_object(p);
    Zor_par* copy = dbm_prepare_par(tst().par(tst().a_point_split, "p"), false, nullptr);
    dbm_copy_par(copy, source);
    EXPECT_EQ(copy->get_object(), p);
    EXPECT_EQ(copy->get_node(), tst().par(tst().a_point_split, "p"));
    source->copy_parlist(split, nullptr, false);
    EXPECT_EQ(split->get_pars()->get_node(), tst().par(tst().a_point_offset, "p"));
    EXPECT_EQ(split->get_pars()->get_object(), p);
    delete source;
    delete copy;
    dbm_free_action(split, true, true);
}

TEST_F(Dbm_test, LocatingCopiesCarryThePickPositionsOfObjectParameters)
{
    // The dialog's record of pick positions, played by a list of copies.
    static std::vector<std::pair<const Zor_par*, const Zor_par*>> copied;
    copied.clear();
    struct Pick_copies : Dbm_display_interface {
        void copy_par_pick_pos(Zor_par* from, Zor_par* to) override { copied.emplace_back(from, to); }
    } display;
    std::optional<Tst_installed_display> installed(std::in_place, &display);

    Zor_object* p = xy(0, 0);
    Zor_object* q = xy(1, 0);
    Zor_action* source = dbm_create_pseudo_interactive_action(basket(), tst().a_point_mid);
    Zor_par* star = source->get_pars();
    for (Zor_object* o : {p, q}) {
        Zor_par* e = static_cast<Zor_star*>(star)->prepare_star_element(source);
        e->set_object(o);
        static_cast<Zor_star*>(star)->append_par(e);
    }
    Zor_action* target = dbm_create_pseudo_interactive_action(basket(), tst().a_point_mid);
    star->copy_parlist(target, nullptr, false);
    EXPECT_TRUE(copied.empty());
    star->copy_parlist(target, nullptr, true);
    ASSERT_EQ(copied.size(), 2u);
    // Each element of the source hands its position to its own copy.
    Zor_par* s = static_cast<Zor_par*>(star->get_content());
    Zor_par* d = static_cast<Zor_par*>(target->get_pars()->get_content());
    for (const auto& [from, to] : copied) {
        ASSERT_NE(s, nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(from, s);
        EXPECT_EQ(to, d);
        EXPECT_EQ(to->get_object(), from->get_object());
        s = s->get_next();
        d = d->get_next();
    }
    installed.reset();
    dbm_free_action(source, true, true);
    dbm_free_action(target, true, true);
}

// A cast keeps the answers of a few dynamic types: with more types in turn,
// forwards and backwards, each cast still answers as a dynamic_cast, and so
// does the cast that tries the exact class first.
TEST_F(Dbm_test, CastsAnswerAsADynamicCastForMoreTypesThanTheyKeep)
{
    std::vector<std::unique_ptr<Zor_object>> objects;
    auto add = [&](Zor_object* object) { objects.emplace_back(object); };
    zor_node_rec* point = tst().o_point;
    add(new Cast_kind<0>(basket(), point, nullptr, 0, nullptr, point));
    add(new Cast_kind<1>(basket(), point, nullptr, 0, nullptr, point));
    add(new Cast_kind<2>(basket(), point, nullptr, 0, nullptr, point));
    add(new Cast_kind<3>(basket(), point, nullptr, 0, nullptr, point));
    add(new Cast_kind<4>(basket(), point, nullptr, 0, nullptr, point));
    add(new Tst_point(basket(), point, nullptr, 0, nullptr, point));
    add(new Tst_marker(basket(), tst().o_marker, nullptr, 0, nullptr, tst().o_marker));
    std::vector<Zor_object*> order;
    for (const auto& o : objects)
        order.push_back(o.get());
    for (int round = 0; round < 4; ++round) {
        for (Zor_object* o : order) {
            EXPECT_EQ(zor_cast<Tst_point>(o), dynamic_cast<Tst_point*>(o));
            EXPECT_EQ(zor_cast<Cast_kind<2>>(o), dynamic_cast<Cast_kind<2>*>(o));
            EXPECT_EQ(zor_cast<Tst_marker>(o), dynamic_cast<Tst_marker*>(o));
            // The cast that answers an object of exactly the class first.
            EXPECT_EQ(zor_cast_exact_first<Tst_point>(o), dynamic_cast<Tst_point*>(o));
            EXPECT_EQ(zor_cast_exact_first<Cast_kind<2>>(o), dynamic_cast<Cast_kind<2>*>(o));
        }
        std::reverse(order.begin(), order.end());
    }
    EXPECT_EQ(zor_cast<Tst_point>(static_cast<Zor_object*>(nullptr)), nullptr);
    EXPECT_EQ(zor_cast_exact_first<Tst_point>(static_cast<Zor_object*>(nullptr)), nullptr);
}

// The objects of several nodes read in one pass are those the nodes give
// one by one, whatever place each node learnt last: right, unknown, the
// place of another parameter or past the chain's end, and with the nodes
// asked in any order, twice, from another action or none.
TEST_F(Dbm_test, ParametersReadTogetherAnswerAsReadOneByOneWhateverPlaceTheirNodesLearnt)
{
    Zor_object* point = xy(1, 0);
    Zor_action* off = offset(point, 2)->get_is_created_by();
    zor_node_rec* p = tst().par(tst().a_point_offset, "p");
    zor_node_rec* d = tst().par(tst().a_point_offset, "d");
    zor_node_rec* elsewhere = tst().par(tst().a_point_split, "p");
    ASSERT_TRUE(off != nullptr && p != nullptr && d != nullptr && elsewhere != nullptr);

    // An alternative resolved to its point branch stands at its place.
    zor_node_rec* src = tst().par(tst().a_point_alt, "src");
    zor_node_rec* as_point = cdl_get_pars_of_alt(src);
    ASSERT_TRUE(as_point != nullptr && as_point->typ == appl_ref_object_of_par);
    Zor_action* alt = dbm_create_pseudo_interactive_action(basket(), tst().a_point_alt);
    ASSERT_NE(alt, nullptr);
    Zor_par* branch = alt->find_par(src)->resolve(as_point, alt);
    ASSERT_TRUE(branch != nullptr && branch->set_object(point));

    struct Hints {
        const char* what;
        uint8_t p, d, as_point;
    };
    const Hints hints[] = {
        {"right", 0, 1, 0},
        {"unknown", zor_no_par_place, zor_no_par_place, zor_no_par_place},
        {"swapped", 1, 0, 1},
        {"past the end", 7, 2, 3},
    };
    for (const Hints& h : hints) {
        auto learnt = [&] {
            p->par_place = h.p;
            d->par_place = h.d;
            as_point->par_place = h.as_point;
        };
        using Two = std::array<Zor_object*, 2>;
        learnt();
        EXPECT_EQ(zor_select_obj_pars(off, p, d), (Two{point, nullptr})) << h.what;
        learnt();
        EXPECT_EQ(zor_select_obj_pars(off, d, p), (Two{nullptr, point})) << h.what;
        learnt();
        EXPECT_EQ(zor_select_obj_pars(off, p, p), (Two{point, point})) << h.what;
        learnt();
        EXPECT_EQ(zor_select_obj_pars(off, elsewhere, p), (Two{nullptr, point})) << h.what;
        learnt();
        EXPECT_EQ(zor_select_obj_pars(off, static_cast<zor_node_rec*>(nullptr), p), (Two{nullptr, point})) << h.what;
        learnt();
        EXPECT_EQ(zor_select_obj_pars(alt, as_point, src), (Two{point, nullptr})) << h.what;
        learnt();
        EXPECT_EQ(zor_select_obj_pars(alt, p, as_point), (Two{nullptr, point})) << h.what;
        // One by one, from the same places.
        learnt();
        EXPECT_EQ(off->select_obj_par(p), point) << h.what;
        EXPECT_EQ(alt->select_obj_par(as_point), point) << h.what;
    }
    dbm_free_action(alt, true, true);
}

namespace {

// What a parameter and the objects around it show after it was set: the
// answer, its bits, its object, and the used-by and manipulator lists of
// each object by the names of their members, in their order.
struct Par_outcome {
    bool answer = false, given = false, linked = false;
    std::string object;
    std::vector<std::string> lists;
    std::string printed;
    std::vector<std::pair<int, std::string>> reports;
    bool operator==(const Par_outcome&) const = default;
};

std::vector<std::pair<int, std::string>> par_reports;

}  // namespace

TEST_F(Dbm_test, SettingAndLinkingInOneStepAnswersAsSettingThenLinking)
{
    // Twin worlds: each twin parameter has objects of its own, each object
    // with a user before the twin, so that where the twin enters shows.
    enum class Before { empty, linked_to_other, holding_other_unlinked };
    enum class Given { point, marker, null };
    zor_node_rec* plain = tst().par(tst().a_point_offset, "p");
    zor_node_rec* victim = tst().par(tst().a_point_shift, "p");
    auto outcome = [&](zor_node_rec* node, Before before, Given given, bool one_step) {
        Zor_object* point = xy(1, 1);
        Zor_object* other = xy(2, 2);
        Zor_object* marker = dbm_create_object(basket(), tst().o_marker);
        std::vector<std::unique_ptr<Zor_par>> pars;
        auto new_par = [&] {
            pars.emplace_back(dbm_prepare_par(node, false, nullptr));
            return static_cast<Zor_object_par*>(pars.back().get());
        };
        for (Zor_object* o : {point, other}) {
            Zor_object_par* earlier = new_par();
            EXPECT_TRUE(earlier->set_object(o));
            earlier->link_to_object();
        }
        Zor_object_par* twin = new_par();
        if (before != Before::empty) {
            EXPECT_TRUE(twin->set_object(other));
        }
        if (before == Before::linked_to_other)
            twin->link_to_object();
        Zor_object* object = given == Given::point ? point : given == Given::marker ? marker : nullptr;

        Par_outcome out;
        par_reports.clear();
        mes_set_collector([](Zor_application*, int, int mes_class, const char* text) -> zor_boolean {
            par_reports.emplace_back(mes_class, text);
            return false;
        });
        {
            Mes_print_capture print;
            if (one_step) {
                out.answer = twin->set_linked_object(object);
            } else {
                out.answer = twin->set_object(object);
                if (out.answer)
                    twin->link_to_object();
            }
            out.printed = print.text();
        }
        mes_set_collector(nullptr);
        out.reports = par_reports;
        out.given = twin->is_given();
        out.linked = twin->is_linked();
        auto name = [&](const void* o) -> std::string {
            if (o == nullptr)
                return "none";
            if (o == twin)
                return "twin";
            for (std::size_t i = 0; i < pars.size(); ++i)
                if (pars[i].get() == o)
                    return "par" + std::to_string(i);
            return o == point ? "point" : o == other ? "other" : o == marker ? "marker" : "?";
        };
        out.object = name(twin->get_object());
        for (Zor_object* o : {point, other, marker}) {
            std::string used = name(o) + " used by:", manip = name(o) + " manipulated by:";
            for (Zor_object_par* p : o->get_used_by_list())
                used += " " + name(p);
            for (Zor_object_par* p : o->get_is_manip_by())
                manip += " " + name(p);
            out.lists.push_back(used);
            out.lists.push_back(manip);
        }
        pars.clear();
        dbm_free_object(marker, 0);
        return out;
    };
    int linked_cases = 0, refused_cases = 0;
    for (zor_node_rec* node : {plain, victim})
        for (Before before : {Before::empty, Before::linked_to_other, Before::holding_other_unlinked})
            for (Given given : {Given::point, Given::marker, Given::null}) {
                // The one-step set is for a parameter linked to no object;
                // a linked one takes the long way, which it must answer as.
                Par_outcome two = outcome(node, before, given, false);
                Par_outcome one = outcome(node, before, given, true);
                const std::string label = std::string(node == victim ? "victim" : "plain") + " before " +
                                          std::to_string(int(before)) + " given " + std::to_string(int(given));
                EXPECT_EQ(one.answer, two.answer) << label;
                EXPECT_EQ(one.given, two.given) << label;
                EXPECT_EQ(one.linked, two.linked) << label;
                EXPECT_EQ(one.object, two.object) << label;
                EXPECT_EQ(one.lists, two.lists) << label;
                EXPECT_EQ(one.printed, two.printed) << label;
                EXPECT_EQ(one.reports, two.reports) << label;
                linked_cases += two.linked && two.object == "point" ? 1 : 0;
                refused_cases += two.answer ? 0 : 1;
            }
    // The table reaches what it is for: links made through either list,
    // and refusals (a marker is no point) with their warning.
    EXPECT_EQ(linked_cases, 6);
    EXPECT_EQ(refused_cases, 6);
}
