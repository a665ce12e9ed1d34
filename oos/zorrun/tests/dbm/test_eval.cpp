// Evaluation, closing and re-evaluation of actions and objects.

#include "tst_fixture.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_hold.h"
#include "services/dbm_messages.h"
#include "runtime/zor_stop.h"
#include "stop_answer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>



TEST_F(Dbm_test, ChangeReevaluatesExactlyTheDependentFamilyInOrder)
{
    Zor_object* a = xy(1, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* c = offset(b, 1);
    Zor_object* d = xy(5, 5);
    Zor_object* e = offset(d, 2);
    ASSERT_TRUE(a && b && c && d && e);
    EXPECT_EQ(x_of(c), 3);
    tst_executions().clear();
    tst_log().clear();

    edit(a->get_is_created_by(), "x", 10);

    EXPECT_EQ(x_of(a), 10);
    EXPECT_EQ(x_of(b), 11);
    EXPECT_EQ(x_of(c), 12);
    EXPECT_EQ(x_of(e), 7);
    EXPECT_EQ(tst_executed("point_xy"), 1);
    EXPECT_EQ(tst_executed("point_offset"), 2);
    std::vector<const Zor_action*> expected{a->get_is_created_by(), b->get_is_created_by(), c->get_is_created_by()};
    EXPECT_EQ(tst_log(), expected);
    for (Zor_object* o : {a, b, c, d, e})
        EXPECT_TRUE(o->evaluated_on() && o->valid_on());
}

TEST_F(Dbm_test, EvaluatedActionRunsNothingAndAnswersItsValidity)
{
    Zor_object* a = xy(1, 2);
    Zor_action* creator = a->get_is_created_by();
    int before = tst_executed("point_xy");
    EXPECT_TRUE(creator->eval(nullptr, true));
    EXPECT_TRUE(a->eval());
    EXPECT_EQ(tst_executed("point_xy"), before);
}

TEST_F(Dbm_test, EvaluatingADeepUnevaluatedChainFromItsEndNeedsNoDeepStack)
{
    // Each link would be one nested evaluation; the chain is worked off from
    // its start instead.
    Zor_object* first = xy(0, 0);
    Zor_object* last = first;
    for (int i = 0; i < 20000; ++i)
        last = offset(last, 1);
    first->uneval(true);
    tst_executions().clear();
    EXPECT_TRUE(last->eval());
    EXPECT_EQ(x_of(last), 20000);
    EXPECT_EQ(tst_executed("point_offset"), 20000);
}

// Branches of inputs of their own lengths, worked off before the point they
// meet in: each link runs once, after its inputs, and a failing link in
// one branch fails the meeting point.
TEST_F(Dbm_test, BranchesOfInputsRunOnceEachBeforeTheirUserAndAFailedOneFailsIt)
{
    Zor_object* a = xy(0, 0);
    auto branch = [&](int links) {
        Zor_object* p = a;
        for (int i = 0; i < links; ++i)
            p = offset(p, 1);
        return p;
    };
    Zor_object* b = branch(3);
    Zor_object* c = branch(1);
    Zor_object* d = branch(2);
    Zor_object* m = mid({b, c, d, a});
    ASSERT_TRUE(b && c && d && m);
    a->uneval(true);
    tst_executions().clear();
    tst_log().clear();
    EXPECT_TRUE(m->eval());
    EXPECT_EQ(tst_executed("point_offset"), 6);
    EXPECT_EQ(tst_executed("point_xy"), 1);
    EXPECT_DOUBLE_EQ(x_of(m), (3 + 1 + 2 + 0) / 4.0);
    // Every link after the creator of its input.
    const std::vector<const Zor_action*>& log = tst_log();
    auto at = [&](Zor_object* o) { return std::find(log.begin(), log.end(), o->get_is_created_by()) - log.begin(); };
    for (Zor_object* o : {b, c, d}) {
        ASSERT_LT(at(o), std::ptrdiff_t(log.size()));
        EXPECT_LT(at(o), at(m));
        Zor_object* input = o->get_is_created_by()->select_obj_par(tst().par(o->get_is_created_by()->get_node(), "p"));
        EXPECT_LT(at(input), at(o));
    }

    edit(c->get_is_created_by(), "d", -1);
    a->uneval(true);
    EXPECT_FALSE(m->eval());
    EXPECT_FALSE(m->valid_on());
    EXPECT_TRUE(b->valid_on() && d->valid_on());
}

TEST_F(Dbm_test, CycleLocksInsteadOfRecursing)
{
    Zor_object* a = xy(1, 0);
    Zor_object* b = offset(a, 1);
    Zor_object* c = offset(b, 1);
    Zor_action* b_creator = b->get_is_created_by();
    Zor_object* conflict = nullptr;
    EXPECT_FALSE(dbm_par_allowed_for_action(b_creator, c, &conflict));
    EXPECT_EQ(conflict, b);

    // Made anyway: b's input becomes c, which is made from b.
    ASSERT_TRUE(b_creator->store_object_par(c, tst().par(tst().a_point_offset, "p")));
    b_creator->uneval(true);
    zor_boolean locked = false;
    EXPECT_FALSE(b->eval_until(nullptr, &locked, nullptr));
    EXPECT_TRUE(locked);
    EXPECT_FALSE(b->evaluated_on());
    EXPECT_FALSE(b_creator->evaluated_on());
    EXPECT_FALSE(b_creator->get_flag(flag_under_evaluation));
    EXPECT_FALSE(c->get_flag(flag_obj_under_eval));
}

TEST_F(Dbm_test, PropertiesThatReferToEachOtherInALoopAreRefusedAndTheModelStaysUsable)
{
    // A marker whose target is itself, and two whose targets name each
    // other (a damaged or hostile model file makes such loops).
    Zor_object* self = dbm_create_object(basket(), tst().o_marker);
    Zor_object* first = dbm_create_object(basket(), tst().o_marker);
    Zor_object* second = dbm_create_object(basket(), tst().o_marker);
    static_cast<Tst_marker*>(self)->target = self;
    static_cast<Tst_marker*>(first)->target = second;
    static_cast<Tst_marker*>(second)->target = first;
    self->set_name("self");
    first->set_name("first");
    {
        // The property relation refuses a marker where a point belongs (and
        // says so); the objects keep the targets they hold.
        Mes_print_capture refused;
        for (Zor_object* m : {self, first, second}) {
            m->close(true, true);
            m->uneval(false);
        }
    }
    const struct {
        Zor_object* object;
        const char* named;
    } cases[] = {{self, "self"}, {first, "first"}, {second, "first"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        Mes_print_capture out;
        EXPECT_FALSE(c.object->eval());
        EXPECT_NE(out.text().find(std::string("The properties of object  ") + c.named + "  refer to it in a loop."),
                  std::string::npos)
            << out.text();
        for (Zor_object* m : {self, first, second})
            EXPECT_FALSE(m->get_flag(flag_obj_under_eval));
    }
    // Once the loop is broken the same objects evaluate.
    Zor_object* point = xy(1, 2);
    static_cast<Tst_marker*>(second)->target = point;
    for (Zor_object* m : {first, second})
        m->uneval(false);
    EXPECT_TRUE(first->eval());
    EXPECT_TRUE(second->valid_on());
}

TEST_F(Dbm_test, ManipulatorSeesItsVictimBeforeTheManipulation)
{
    Zor_object* p = xy(0, 0);
    Zor_action* m = shift(p, 2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(x_of(p), 2);
    ASSERT_EQ(p->get_is_manip_by().size(), 1u);
    Zor_object* q = offset(p, 1);
    EXPECT_EQ(x_of(q), 3);

    // Evaluated up to its manipulator only, the point shows its state before
    // the shift; evaluated completely, after it.
    p->uneval(true);
    EXPECT_TRUE(p->eval_until(m, nullptr, nullptr));
    EXPECT_EQ(x_of(p), 0);
    EXPECT_FALSE(p->evaluated_on());
    EXPECT_TRUE(p->eval());
    EXPECT_EQ(x_of(p), 2);

    tst_executions().clear();
    edit(p->get_is_created_by(), "x", 10);
    EXPECT_EQ(x_of(p), 12);
    EXPECT_EQ(x_of(q), 13);
    EXPECT_EQ(tst_executed("point_shift"), 1);
}

TEST_F(Dbm_test, AManipulatorEvaluatedAgainStillMarksWhatItsVictimWasUsedBy)
{
    Zor_object* p = xy(0, 0);
    Zor_object* q = offset(p, 1);
    Zor_action* m = shift(p, 2);
    ASSERT_TRUE(q && m);
    EXPECT_TRUE(q->eval());
    ASSERT_TRUE(q->evaluated_on());

    // Run again on its own, the manipulator changes its victim again: the
    // user of the victim is stale, whether the manipulator's inputs were
    // walked before it ran or not.
    for (zor_boolean walk_inputs : {true, false}) {
        SCOPED_TRACE(walk_inputs ? "inputs walked" : "inputs not walked");
        m->uneval(false);
        EXPECT_TRUE(m->eval(nullptr, walk_inputs));
        EXPECT_FALSE(q->evaluated_on());
        EXPECT_TRUE(q->eval());
        EXPECT_EQ(x_of(q), x_of(p) + 1);
    }
}

TEST_F(Dbm_test, AnActionEvaluatedOnItsOwnEvaluatesWhatItsResultsPropertiesName)
{
    Zor_object* target = xy(3, 0);
    Zor_action* make = run(tst().a_marker_make, {{"n", 1}});
    ASSERT_TRUE(target && make && make->select_result());
    Zor_object* marker = make->select_result();
    static_cast<Tst_marker*>(marker)->target = target;

    // Through the marker first, which evaluates its properties before its
    // creator; then the creator alone, with the target stale again: the
    // target is evaluated either way.
    const struct {
        const char* named;
        std::function<bool()> evaluate;
    } cases[] = {{"the marker", [&] { return marker->eval(); }},
                 {"its creator", [&] { return make->eval(nullptr, true) != 0; }},
                 {"its creator again", [&] { return make->eval(nullptr, true) != 0; }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        target->uneval(false);
        marker->uneval(false);
        const int before = tst_executed("point_xy");
        EXPECT_TRUE(c.evaluate());
        EXPECT_TRUE(target->evaluated_on());
        EXPECT_EQ(tst_executed("point_xy"), before + 1);
    }
}

TEST_F(Dbm_test, AnInputThatNeedsNoEvaluationButIsInvalidStillFailsItsUser)
{
    // The walk before an evaluation finds nothing to evaluate (every input
    // evaluated); the steps after it must still see that one input failed.
    Zor_object* bad = offset(xy(0, 0), 1);
    Zor_object* good = xy(2, 0);
    Zor_object* from_bad = offset(bad, 1);
    Zor_object* from_good = offset(good, 1);
    // The same through a member of a star.
    Zor_object* mid_bad = mid({good, bad});
    Zor_object* mid_good = mid({good, xy(4, 0)});
    Zor_action* make = run(tst().a_marker_make, {{"n", 1}});
    ASSERT_TRUE(bad && good && from_bad && from_good && mid_bad && mid_good && make && make->select_result());
    Zor_object* marker = make->select_result();
    edit(bad->get_is_created_by(), "d", -1);
    ASSERT_TRUE(bad->evaluated_on());
    ASSERT_FALSE(bad->valid_on());

    const struct {
        const char* named;
        Zor_object* object;
        Zor_object* target;  // the marker's, else none
        bool valid;
    } cases[] = {{"a creator's input", from_bad, nullptr, false},
                 {"a creator's valid input", from_good, nullptr, true},
                 {"a member of a creator's star", mid_bad, nullptr, false},
                 {"the valid members of a creator's star", mid_good, nullptr, true},
                 {"a property", marker, bad, false},
                 {"a valid property", marker, good, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        if (c.target != nullptr)
            static_cast<Tst_marker*>(marker)->target = c.target;
        c.object->uneval(false);
        EXPECT_EQ(c.object->eval() != 0, c.valid);
        // A failed property leaves its object unevaluated, to be asked again.
        EXPECT_EQ(c.object->evaluated_on() != 0, c.valid || c.target == nullptr);
        if (c.target == nullptr) {
            EXPECT_EQ(c.object->valid_on() != 0, c.valid);
        }
    }
    EXPECT_DOUBLE_EQ(x_of(from_good), 3);
    EXPECT_DOUBLE_EQ(x_of(mid_good), 3);
}

// An evaluation checks a value property that has a check, with the value
// the object holds, and refuses the object when the check does; it reads no
// value property that has none, and evaluates the object property. A
// refused object is left unevaluated.
TEST_F(Dbm_test, AnEvaluationChecksTheCheckedPropertiesAndReadsNoOther)
{
    Zor_object* target = xy(1, 0);
    auto* gauge = static_cast<Tst_gauge*>(dbm_create_object(basket(), tst().o_gauge));
    ASSERT_TRUE(target != nullptr && gauge != nullptr);
    gauge->target = target;
    gauge->note = 7;
    const struct {
        double limit;
        bool valid;
    } cases[] = {{2, true}, {-1, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        gauge->limit = c.limit;
        target->uneval(false);
        gauge->uneval(false);
        gauge->checked.clear();
        gauge->note_reads = 0;
        const int before = tst_executed("point_xy");
        EXPECT_EQ(gauge->eval(), c.valid);
        EXPECT_EQ(gauge->checked, std::vector<double>{c.limit});
        EXPECT_EQ(gauge->note_reads, 0);
        EXPECT_EQ(gauge->evaluated_on(), c.valid);
        if (c.valid) {
            EXPECT_TRUE(target->evaluated_on());
            EXPECT_EQ(tst_executed("point_xy"), before + 1);
        }
    }
}

TEST_F(Dbm_test, ChangeBatchDefersEvaluationOfClosedElementsUntilReleased)
{
    Zor_object* a = dbm_create_object(basket(), tst().o_point);
    tst_point(a)->pos.x = 1;
    a->close(true, true);
    Zor_object* b = offset(a, 1);
    dbm_hold_on();
    a->uneval(true);
    tst_executions().clear();
    EXPECT_TRUE(b->eval());  // answers its current validity, runs nothing
    EXPECT_EQ(tst_executed("point_offset"), 0);
    // An action in its first execution still runs.
    Zor_object* c = offset(b, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(tst_executed("point_offset"), 1);

    auto* held = static_cast<Tst_vec*>(dbm_hold_access_objval(a, tst().ov_pos));
    held->x = 40;
    EXPECT_EQ(x_of(a), 1);  // held, not yet written
    EXPECT_EQ(dbm_hold_get_objval(a, tst().ov_pos), held);
    dbm_hold_release();
    EXPECT_FALSE(dbm_hold_is_on());
    EXPECT_EQ(x_of(a), 40);
    EXPECT_TRUE(b->evaluated_on() && c->evaluated_on());
    EXPECT_EQ(x_of(b), 41);
    EXPECT_EQ(x_of(c), 42);
}

TEST_F(Dbm_test, CloseRefusesUnsetParametersAndFailedEvaluations)
{
    Zor_action* open = dbm_create_pseudo_interactive_action(basket(), tst().a_point_offset);
    {
        Mes_print_capture out;
        EXPECT_FALSE(open->close(false, true));
        EXPECT_NE(out.text().find("An action cannot be closed unless all parameters are entered!"), std::string::npos);
    }
    EXPECT_TRUE(open->first_exec_on());
    dbm_free_action(open, true, true);

    // A failed evaluation without force: nothing is reported with the trace
    // off, the action stays open.
    Zor_object* a = xy(1, 0);
    Zor_action* failing = dbm_create_pseudo_interactive_action(basket(), tst().a_point_offset);
    set_real(failing, "d", -1);
    failing->store_object_par(a, tst().par(tst().a_point_offset, "p"));
    {
        Mes_print_capture out;
        EXPECT_FALSE(failing->close(false, true));
        EXPECT_EQ(out.text(), "");
    }
    EXPECT_TRUE(failing->first_exec_on());
    EXPECT_FALSE(failing->get_flag(flag_in_basket));
    // With force it is entered, its result invalid.
    EXPECT_FALSE(failing->close(true, true));
    EXPECT_FALSE(failing->first_exec_on());
    EXPECT_TRUE(failing->get_flag(flag_in_basket));
    EXPECT_FALSE(failing->select_result()->valid_on());
    EXPECT_EQ(basket()->find_object_by_id(failing->get_unique_nr()), failing->select_result());
}

TEST_F(Dbm_test, NewActionGetsAFreshNumberSharedWithItsResult)
{
    Zor_action* a = dbm_create_pseudo_interactive_action(basket(), tst().a_point_xy);
    ASSERT_NE(a->get_unique_nr(), 0u);
    EXPECT_EQ(a->select_result()->get_unique_nr(), a->get_unique_nr());
    Zor_action* v = dbm_create_pseudo_interactive_action(basket(), tst().a_note);
    EXPECT_EQ(v->select_result(), nullptr);  // void: no result although asked
    dbm_free_action(a, true, true);
    dbm_free_action(v, true, true);
}

TEST_F(Dbm_test, DropActionLeavesItsProductsAbsolute)
{
    Zor_action* drop = run(tst().a_point_drop, {{"x", 4}});
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->select_result(), nullptr);
    Zor_object* p = basket()->find_object_by_id(drop->get_unique_nr());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->is_without_creator());
    EXPECT_EQ(x_of(p), 4);
    EXPECT_TRUE(p->valid_on());
}

TEST_F(Dbm_test, SecondCloseOfAnObjectSignalsCloseNotCreate)
{
    Zor_object* a = xy(1, 0);
    auto* p = tst_point(a);
    ASSERT_EQ(p->signals.count(create_signal), 1);
    p->signals.clear();
    a->close(true, true);
    EXPECT_EQ(p->signals.all(), std::vector<int>{close_signal});
    EXPECT_FALSE(a->first_eval_on());
}

// The test objects keep their first signals in place and move the log to the
// heap when it grows or a signal does not fit in place: the order stays.
TEST(Signal_log_test, KeepsEverySignalInOrderAcrossTheMoveToTheHeap)
{
    for (const std::vector<int>& heard : {std::vector<int>{}, std::vector<int>{4},
                                          std::vector<int>{0, 1, 2, 3, 4, 5, 6},
                                          std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 4},
                                          std::vector<int>{3, 300, 3}, std::vector<int>{-1, 2}}) {
        SCOPED_TRACE(heard.size());
        Signal_log log;
        for (int s : heard)
            log.push_back(s);
        EXPECT_EQ(log.all(), heard);
        EXPECT_EQ(log.empty(), heard.empty());
        EXPECT_EQ(log.back(), heard.empty() ? -1 : heard.back());
        EXPECT_EQ(log.count(4), std::count(heard.begin(), heard.end(), 4));
        EXPECT_EQ(log.count(3), std::count(heard.begin(), heard.end(), 3));
        log.clear();
        EXPECT_TRUE(log.empty());
        log.push_back(9);
        EXPECT_EQ(log.all(), std::vector<int>{9});
    }
}

// Re-evaluating after a change (one edit, or the changes a batch held) is an
// operation the user may stop. Stopped in the middle, it leaves what it did
// not reach unevaluated; nothing is half made or invalid, and each object is
// right once it is needed.
TEST_F(Dbm_test, AStoppedReevaluationLeavesTheRestUnevaluatedAndRightWhenNeeded)
{
    // The edited point has its creator; the held one is a free point, whose
    // held value stays when its family is evaluated again.
    struct Case {
        const char* name;
        bool free_point;
        std::function<void(Zor_object* first)> change;
    };
    const Case cases[] = {
        {"edit", false, [](Zor_object* first) { edit(first->get_is_created_by(), "x", 10); }},
        {"held batch", true,
         [](Zor_object* first) {
             dbm_hold_on();
             static_cast<Tst_vec*>(dbm_hold_access_objval(first, tst().ov_pos))->x = 10;
             dbm_hold_release();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zor_object* first = c.free_point ? dbm_create_object(basket(), tst().o_point) : xy(0, 0);
        if (c.free_point) {
            tst_point(first)->pos.x = 0;
            first->close(true, true);
        }
        std::vector<Zor_object*> chain{first};
        for (int i = 0; i < 400; ++i)
            chain.push_back(offset(chain.back(), 1));
        tst_executions().clear();
        Test_stop_after stop(100);
        zor_install_stop(&stop, "test");
        c.change(first);
        zor_install_stop(nullptr, nullptr);
        EXPECT_EQ(stop.calls, (std::vector<std::string>{"begin stop_eval_event", "end stop_eval_event"}));
        const int ran = tst_executed("point_offset");
        EXPECT_GT(ran, 0);
        EXPECT_LT(ran, 400) << "not stopped";
        int evaluated = 0;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            EXPECT_TRUE(chain[i]->valid_on()) << i;
            if (chain[i]->evaluated_on()) {
                ++evaluated;
                EXPECT_EQ(x_of(chain[i]), 10 + static_cast<double>(i)) << i;
            }
        }
        EXPECT_EQ(evaluated, ran + 1);
        // The rest is evaluated where it is needed.
        EXPECT_TRUE(chain.back()->eval());
        for (std::size_t i = 0; i < chain.size(); ++i) {
            EXPECT_TRUE(chain[i]->evaluated_on()) << i;
            EXPECT_EQ(x_of(chain[i]), 10 + static_cast<double>(i)) << i;
        }
        EXPECT_EQ(tst_executed("point_offset"), 400);
    }
}

namespace {

// An object value that keeps what its state change was told.
struct Noted_change {
    int signal = -1;
    double old_x = -1;
    Zor_object* object = nullptr;
};
class Noting_objval : public Zor_objval {
public:
    std::vector<Noted_change> changes;
    void STATE_CHANGE(int signal, Zor_value* old_value, Zor_object* object) override
    {
        const auto* old = dynamic_cast<const Tst_vec*>(old_value);
        changes.push_back({signal, old != nullptr ? old->x : -1, object});
    }
};

// The point's "pos" carries the state-change mark and the instance for the
// test's length.
class Noted_pos {
public:
    Noted_pos() : spec_(&objval_), node_(tst().ov_pos), before_(node_->special)
    {
        node_->special = &spec_;
        dbm_node_set_attribute(node_, att_objval_state_change, true);
    }
    ~Noted_pos()
    {
        dbm_node_set_attribute(node_, att_objval_state_change, false);
        node_->special = before_;
    }
    Noting_objval objval_;

private:
    Zor_objval_node_spec spec_;
    zor_node_rec* node_;
    Zor_node_spec* before_;
};

}  // namespace

TEST_F(Dbm_test, AnUpdatedObjectValueTellsItsOwnStateChangeTheFormerRecordOnceTheObjectWasEvaluated)
{
    Noted_pos noted;
    Zor_object* evaluated = xy(1, 0);
    Zor_object* fresh = dbm_create_object(basket(), tst().o_point);
    ASSERT_TRUE(evaluated != nullptr && fresh != nullptr);
    ASSERT_TRUE(fresh->first_eval_on());
    for (Zor_object* o : {evaluated, fresh}) {
        tst_point(o)->signals.clear();
        Zor_key key;
        static_cast<Tst_vec*>(o->access_objval(tst().ov_pos, key))->x = 5;
        o->update_objval(tst().ov_pos, key, 0);
        // The object itself hears of no edit.
        EXPECT_TRUE(tst_point(o)->signals.empty());
    }
    ASSERT_EQ(noted.objval_.changes.size(), 1u);
    EXPECT_EQ(noted.objval_.changes[0].signal, 0);
    EXPECT_EQ(noted.objval_.changes[0].old_x, 1);
    EXPECT_EQ(noted.objval_.changes[0].object, evaluated);
    fresh->close(true, true);
}

namespace {
// A property's check switched for the test's length, the schema's lists
// made again from it at both ends.
class Switched_check {
public:
    Switched_check(zor_node_rec* node, bool on) : node_(node), before_(dbm_node_has_attribute(node, att_par_check))
    {
        dbm_forget_property_nodes();
        dbm_node_set_attribute(node_, att_par_check, on);
    }
    ~Switched_check()
    {
        dbm_node_set_attribute(node_, att_par_check, before_);
        dbm_forget_property_nodes();
    }
    Switched_check(const Switched_check&) = delete;
    Switched_check& operator=(const Switched_check&) = delete;

private:
    zor_node_rec* node_;
    bool before_;
};
}  // namespace

// A check given to a property after objects of its type were evaluated is
// run by the next evaluation: the schema's attribute is read as it is now,
// not as it was when the type was first evaluated. The gauge's note, beside
// the limit's check; and the limit itself, the type's only check, with the
// target at rest (nothing to evaluate before the gauge).
TEST_F(Dbm_test, ACheckGivenToAPropertyAfterItsTypeWasEvaluatedIsRun)
{
    const struct {
        const char* named;
        zor_node_rec* node;  // without its check at the first evaluation
    } cases[] = {{"the note", tst().p_note}, {"the limit", tst().p_limit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        Zor_object* target = xy(1, 0);
        auto* gauge = static_cast<Tst_gauge*>(dbm_create_object(basket(), tst().o_gauge));
        ASSERT_TRUE(target != nullptr && gauge != nullptr);
        gauge->target = target;
        gauge->limit = -1;  // refused when checked
        gauge->note = 7;
        const bool limit_checked = c.node != tst().p_limit;
        {
            const Switched_check switched(c.node, false);
            gauge->note_reads = 0;
            gauge->checked.clear();
            EXPECT_EQ(gauge->eval() != 0, !limit_checked);
            ASSERT_EQ(gauge->note_reads, 0);
            ASSERT_TRUE(target->evaluated_on() && target->valid_on());
            // The check given while the type's lists stay as they were made.
            dbm_node_set_attribute(c.node, att_par_check, true);
            gauge->uneval(false);
            gauge->note_reads = 0;
            gauge->checked.clear();
            EXPECT_FALSE(gauge->eval());  // the limit checked, and refused
            EXPECT_EQ(gauge->checked, std::vector<double>{-1});
            EXPECT_EQ(gauge->note_reads, c.node == tst().p_note ? 1 : 0);
        }
    }
}

// A checked reference to an object at rest is still checked, whether the
// check accepts it or refuses it; unchecked, it is not asked.
TEST_F(Dbm_test, AReferenceToAnObjectAtRestIsCheckedWhenItsNodeHasACheck)
{
    Zor_object* target = xy(1, 0);
    auto* gauge = static_cast<Tst_gauge*>(dbm_create_object(basket(), tst().o_gauge));
    ASSERT_TRUE(target != nullptr && gauge != nullptr);
    gauge->target = target;
    ASSERT_TRUE(target->eval());
    const struct {
        bool checked, refused;
    } cases[] = {{false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.checked) + std::to_string(c.refused));
        const Switched_check switched(tst().p_gauge_target, c.checked);
        gauge->uneval(false);
        gauge->targets_checked.clear();
        gauge->refuse_target = c.refused;
        ASSERT_TRUE(target->evaluated_on() && target->valid_on());
        EXPECT_EQ(gauge->eval() != 0, !(c.checked && c.refused));
        EXPECT_EQ(gauge->targets_checked,
                  c.checked ? std::vector<const Zor_object*>{target} : std::vector<const Zor_object*>{});
    }
}

// An evaluation raises a star's given bit for the execution when a member
// is given, and clears every bit after it, whether the member was given
// before the evaluation, by the execution itself, or put into the star by
// the execution with its bit; with nothing given the execution sees
// nothing raised (the cases run in turn on one model: a bit left behind
// shows in the next case).
TEST_F(Dbm_test, AGivenMemberRaisesItsStarForTheExecutionAndEveryBitIsClearedAfterIt)
{
    enum class Given { nothing, before, by_execution, put_in_by_execution };
    struct Case {
        const char* name;
        Given given;
        bool star_given_at_execution;
    };
    const Case cases[] = {
        {"nothing given", Given::nothing, false},
        {"a member given before", Given::before, true},
        {"nothing given after it", Given::nothing, false},
        {"a member given by the execution", Given::by_execution, false},
        {"nothing given after that", Given::nothing, false},
        {"a given member put in by the execution", Given::put_in_by_execution, false},
        {"nothing given after the one put in", Given::nothing, false},
    };
    Zor_object* a = xy(0, 0);
    Zor_object* b = xy(2, 0);
    Zor_object* m = mid({a, b});
    ASSERT_TRUE(a && b && m);
    Zor_action* mid_action = m->get_is_created_by();
    Zor_par* star = mid_action->find_par(tst().par(tst().a_point_mid, "pts"));
    ASSERT_TRUE(star != nullptr && star->get_content() != nullptr);
    auto first = [&] { return static_cast<Zor_par*>(star->get_content()); };
    struct Hook {
        ~Hook() { tst_on_execute() = nullptr; }
    } hook;
    double x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> seen;
        // Made and given before the walk of the inputs, so that the walk's
        // count of rises already holds it.
        Zor_par* put_in = nullptr;
        if (c.given == Given::put_in_by_execution) {
            put_in = dbm_prepare_par(first()->get_node(), false, mid_action);
            ASSERT_TRUE(put_in != nullptr && put_in->set_object(a));
            put_in->set_given(true);
        }
        tst_on_execute() = [&](Zor_action* action) {
            if (action != mid_action)
                return;
            seen.push_back(star->is_given());
            if (c.given == Given::by_execution)
                first()->set_given(true);
            if (put_in != nullptr) {
                ASSERT_TRUE(Zor_sequence::replace_in(star, first(), std::exchange(put_in, nullptr), true, true));
            }
        };
        if (c.given == Given::before)
            first()->set_given(true);
        x += 2;
        set_real(a->get_is_created_by(), "x", x);
        a->uneval(true);
        EXPECT_TRUE(m->eval());
        EXPECT_EQ(x_of(m), (x + 2) / 2);
        EXPECT_EQ(seen, std::vector<bool>{c.star_given_at_execution});
        EXPECT_FALSE(star->is_given());
        EXPECT_EQ(put_in, nullptr);
        for (Zor_par* e = first(); e != nullptr; e = e->get_next())
            EXPECT_FALSE(e->is_given());
    }
}
