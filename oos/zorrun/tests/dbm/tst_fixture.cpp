/*
 * Runs each test against a fresh model and gives the cases short helpers that build, move and edit
 * constructions in it. A global environment builds the schema before the first test and frees it
 * after the last; around each test, SetUp clears the process-wide records and activates the new
 * model's basket, and TearDown closes and resets what a case may leave open. The construction
 * helpers run an action and hand back its result, so they chain: a point from xy can feed offset,
 * shift or mid. The editing helpers write to an action that is already closed and differ in how
 * much of the consequences they work off.
 */
#include "tst_fixture.h"
#include "schema_actions.h"

#include "dbm/dbm_eval.h"
#include "records/dbm_eval_state.h"
#include "traversal/dbm_kept.h"
#include "dbm/dbm_marker.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "zor_test_paths.h"

namespace {
// The schema is built once for the program, like a module's static tables.
// The runtime reads its catalogue once per process, so the test catalogue
// is named before any test runs.
class Schema_environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Both variables overwrite what the shell set, so the language does not depend on the
        // machine. By the NLSPATH convention %L is the language, so the path ends in msc/En.cat.
        setenv("LANG", "En", 1);
        setenv("NLSPATH", (std::string(ZOR_TEST_DATA) + "/nls/%N/msc/%L.cat").c_str(), 1);
        tst_build_schema();
    }
    void TearDown() override { tst_free_schema(); }
};
// googletest owns and deletes the environment. The constant is there so that the registration runs
// during static initialisation, before the tests start.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new Schema_environment);
}  // namespace

void Dbm_test::SetUp()
{
    tst_executions().clear();
    tst_log().clear();
    // The kept families are the process's: each test starts without those
    // an earlier one left (their places, and the list's turn, decide which
    // family a later keep replaces).
    dbm_forget_kept();
    dbm_forget_kept_orders();
    model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
    ASSERT_NE(model_, nullptr);
    dbm_set_active_basket(model_->get_user_rec());
}

void Dbm_test::TearDown()
{
    dbm_close_protocol();
    dbm_reset_global_basket();
    dbm_optionals_clear();
    // EXPECT rather than ASSERT: after a failure here the journal file must still be removed.
    EXPECT_EQ(dbm_markers_in_use(), 0);
    if (!journal_path_.empty())
        std::remove(journal_path_.c_str());
}

void Dbm_test::set_real(Zor_action* action, const char* par, double value)
{
    Tst_real v(value);
    ASSERT_TRUE(action->store_value_par(&v, tst().par(action->get_node(), par)));
}

// The chain must not be empty, and its first point must come from an action with a parameter x, as
// xy makes it. Asking for the evaluation is left to the case.
void Dbm_test::move_chain_base(const std::vector<Zor_object*>& chain, double x, bool forget)
{
    Zor_action* base = chain[0]->get_is_created_by();
    set_real(base, "x", x);
    base->uneval(true);
    if (forget)
        dbm_forget_kept_orders(chain.back());
}

void Dbm_test::write_in_place(Zor_action* action, const char* par, double value)
{
    Zor_key key;
    zor_boolean found = false;
    auto* v = static_cast<Tst_real*>(action->access_value_par(tst().par(action->get_node(), par), key, found));
    ASSERT_TRUE(found);
    v->v = value;
    action->update_value_par(key);
}

void Dbm_test::edit(Zor_action* action, const char* par, double value)
{
    write_in_place(action, par, value);
    action->uneval(true);
    Zor_object* result = action->select_result();
    // A void action such as point_shift has no result to evaluate through, so it is evaluated
    // itself.
    if (result == nullptr) {
        action->eval(nullptr, true);
        return;
    }
    result->eval();
    dbm_reeval_family_graphics(result, nullptr);
}

double Dbm_test::x_of(Zor_object* object)
{
    Tst_point* p = tst_point(object);
    return p != nullptr ? p->pos.x : -999;
}

Zor_action* Dbm_test::run(zor_node_rec* action_node, std::initializer_list<std::pair<const char*, double>> values,
                          std::initializer_list<std::pair<const char*, Zor_object*>> objects, zor_boolean force)
{
    return schema_run_action<Tst_real>(tst(), action_node, values, objects, force);
}

Zor_object* Dbm_test::xy(double x, double y)
{
    Zor_action* a = run(tst().a_point_xy, {{"x", x}, {"y", y}});
    return a != nullptr ? a->select_result() : nullptr;
}

// Null when the action was refused: a d of -1 fails in Point_offset, while 0 is accepted.
Zor_object* Dbm_test::offset(Zor_object* p, double d)
{
    Zor_action* a = run(tst().a_point_offset, {{"d", d}}, {{"p", p}});
    return a != nullptr ? a->select_result() : nullptr;
}

// The result holds length + 1 points: a base at x 2 with length 3 gives x 2, 3, 4 and 5.
std::vector<Zor_object*> Dbm_test::chain_of_offsets(Zor_object* base, int length)
{
    std::vector<Zor_object*> chain{base};
    for (int i = 0; i < length; ++i)
        chain.push_back(offset(chain.back(), 1));
    return chain;
}

Zor_action* Dbm_test::shift(Zor_object* p, double dx)
{
    return run(tst().a_point_shift, {{"dx", dx}}, {{"p", p}});
}

Zor_object* Dbm_test::mid(std::initializer_list<Zor_object*> points)
{
    return schema_run_star_action(tst().a_point_mid, points);
}

void Dbm_test::open_journal()
{
    const char* dir = std::getenv("TMPDIR");
    // The path is kept before the file is opened, so TearDown removes the file even when the open
    // fails half-way.
    journal_path_ = std::string(dir != nullptr ? dir : "/tmp") + "/" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".kex";
    ASSERT_TRUE(dbm_open_protocol(journal_path_.c_str()));
}

std::string Dbm_test::journal_text()
{
    // The file is read through a stream of its own, which sees only what has been flushed.
    dbm_flush_protocol();
    std::ifstream in(journal_path_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Zor_object* tst_make_layer(Zor_basket_rec* in, const char* name)
{
    // The module's user object brings its content, the layer's basket.
    Zor_object* layer = dbm_create_object(in, tst().o_user);
    layer->get_user_rec()->pick_through = true;
    layer->set_name(name);
    layer->close(true, true);
    return layer;
}
