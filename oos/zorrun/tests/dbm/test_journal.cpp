// The journal: every statement form, byte for byte.

#include "tst_fixture.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_ids.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "kex/kex.h"
#include "runtime/fau.h"
#include "runtime/id_manager.h"
#include "runtime/id_own_sessions.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The journal calls an element "e_" plus its number, so a point numbered 17 is e_17. A result
// carries the number of its action, so both overloads give the same text for a result and its
// creator. Some expectations below rely on this.
std::string var(const Zor_object* o) { return "e_" + std::to_string(o->get_unique_nr()); }
std::string var(const Zor_action* a) { return "e_" + std::to_string(a->get_unique_nr()); }

// A number of this run also carries its session's place among the run's
// own sessions.
std::string literal(uint32_t number)
{
    // The number is split into three words and a count, written in braces without spaces: words 1,
    // 2, 3 and count 4 give {1,2,3,4}.
    int32_t w[3];
    int32_t n;
    dbm_expand_number(number, w, n);
    // A negative ordinal means the number is not of one of this run's own sessions, and the fifth
    // field is left out. Ordinal 0 is a valid place, so it is written: {1,2,3,4,0}.
    const int32_t own = id_own_session_ordinal(static_cast<int32_t>(number));
    return "{" + std::to_string(w[0]) + "," + std::to_string(w[1]) + "," + std::to_string(w[2]) + "," +
           std::to_string(n) + (own >= 0 ? "," + std::to_string(own) : std::string()) + "}";
}

// A point's properties in list order: the last base class first (tag), then
// the first one (layer_nr), then its own (label).
const std::string point_props = "\"fast\", 0.0, 0.0";

}  // namespace

TEST_F(Dbm_test, JournalStaysOffWithoutFileAndWritesNothing)
{
    // Asking for the journal is not enough: with no file open the switch has no effect, which the
    // next line checks.
    dbm_toggle_protocol(true);
    EXPECT_FALSE(dbm_protocol_on());
    Mes_print_capture out;
    // Two ways into the journal are tried while it is off, a creation that would otherwise be
    // recorded and a direct text. Neither may leave a message behind.
    EXPECT_NE(xy(1, 2), nullptr);
    dbm_protocol_text("x");
    EXPECT_EQ(out.text(), "");
}

TEST_F(Dbm_test, JournalFileThatCannotBeOpenedIsReported)
{
    Mes_print_capture out;
    // The directory does not exist, so the open fails. The call has to return false and also leave
    // the journal off.
    EXPECT_FALSE(dbm_open_protocol("/nonexistent-dir/journal.kex"));
    EXPECT_FALSE(dbm_protocol_on());
    // The double blanks around the file name belong to the message.
    EXPECT_NE(out.text().find("Unable to reserve file  /nonexistent-dir/journal.kex  for write access"),
              std::string::npos);
}

TEST_F(Dbm_test, JournalCreationStatementsOfActionsAndAbsoluteObjects)
{
    // Opened before anything is made, so that the elements appear with their creation statements
    // and not as objects found by a search.
    open_journal();
    Zor_object* a = xy(1, 2);
    Zor_object* b = offset(a, 0.5);
    Zor_object* m = mid({a, b});
    Zor_action* n = dbm_create_pseudo_interactive_action(basket(), tst().a_note);
    // An enum value is journalled as its quoted name, here "slow", while the node itself is what
    // gets set.
    n->find_par(tst().par(tst().a_note, "m"))->set_enum(tst().ef_slow);
    ASSERT_TRUE(n->close(false, true));
    Zor_object* abs = dbm_create_object(basket(), tst().o_point);
    // The coordinate is set before close because the creation statement takes its values from the
    // object as it is then: x shows as 3.0 and the untouched y as 0.0.
    tst_point(abs)->pos.x = 3;
    abs->close(true, true);

    // The inherited properties and the label come first, then the parameters of the action. Whole
    // numbers keep a decimal (1 becomes 1.0), and the elements of a star and the coordinates of a
    // position stand in braces.
    std::string expected = var(a) + " = point_xy (" + point_props + ", 1.0, 2.0)\n" +
                           var(b) + " = point_offset (" + point_props + ", " + var(a) + ", 0.5)\n" +
                           var(m) + " = point_mid (" + point_props + ", {" + var(a) + ", " + var(b) + "})\n" +
                           var(n) + " = note (\"slow\")\n" +
                           var(abs) + " = point_absolute (" + point_props + ", { 3.0, 0.0 })\n";
    EXPECT_EQ(journal_text(), expected);
    // Edits: of an absolute object with its values, of a result through its
    // creator.
    tst_point(abs)->pos.y = 1;
    dbm_protocol_edit(abs);
    dbm_protocol_edit(b);
    // The two edits differ by a blank: the absolute object has ", " after its variable, while the
    // edit through the creator has a bare comma. The second lists the creator's parameters, here
    // the base point and 0.5, not the resulting position.
    expected += "edit (" + var(abs) + ", " + point_props + ", { 3.0, 1.0 })\n" + "edit (e_" +
                std::to_string(b->get_unique_nr()) + "," + point_props + ", " + var(a) + ", 0.5)\n";
    EXPECT_EQ(journal_text(), expected);
}

// A number that is not finite has no literal: the journal writes the
// arithmetic that makes it, never an empty argument that the replay would
// read as a missing one.
TEST_F(Dbm_test, JournalWritesNumbersThatAreNotFiniteAsTheArithmeticThatMakesThem)
{
    open_journal();
    // Infinity as an action's parameter; the object below covers not-a-number and minus infinity
    // inside a position.
    Zor_object* a = xy(HUGE_VAL, 2);
    Zor_object* abs = dbm_create_object(basket(), tst().o_point);
    tst_point(abs)->pos.x = std::nan("");
    tst_point(abs)->pos.y = -HUGE_VAL;
    abs->close(true, true);
    // In double arithmetic 1e308*10 exceeds the largest finite value and gives infinity. The
    // difference of two such infinities is not a number, and the negated product is minus
    // infinity, so evaluating the text brings back the kind of value that was written.
    EXPECT_EQ(journal_text(), var(a) + " = point_xy (" + point_props + ", (1e308*10), 2.0)\n" + var(abs) +
                                  " = point_absolute (" + point_props +
                                  ", { (1e308*10-1e308*10), (-1e308*10) })\n");
}

TEST_F(Dbm_test, JournalWritesAStatementOnlyAfterItsOperationSucceeded)
{
    open_journal();
    Zor_object* a = xy(1, 2);
    // What was written for the first point is kept, so that the comparisons below show exactly
    // what the failing action adds.
    std::string head = journal_text();
    Zor_action* failing = dbm_create_pseudo_interactive_action(basket(), tst().a_point_offset);
    // The distance of -1 is what makes the evaluation of this offset fail; the input point is
    // valid.
    set_real(failing, "d", -1);
    failing->store_object_par(a, tst().par(tst().a_point_offset, "p"));
    // An unforced close that fails must leave the journal exactly as it was, without even part of
    // a statement.
    EXPECT_FALSE(failing->close(false, true));
    EXPECT_EQ(journal_text(), head);
    // The return value still reports the failed evaluation although the action stays and is
    // recorded. A caller cannot take false to mean that nothing was written.
    EXPECT_FALSE(failing->close(true, true));  // forced in: now it is journalled
    EXPECT_EQ(journal_text(), head + var(failing) + " = point_offset (" + point_props + ", " + var(a) + ", -1.0)\n");
}

TEST_F(Dbm_test, JournalBindsEachVariableOnceAndOldObjectsBySearch)
{
    Zor_object* old = xy(1, 2);
    // As read from a model file: it was not made in this session.
    old->set_flag(flag_must_be_protocolled, false);
    // The object and its creator carry the flag separately. Both are cleared because both get
    // bound below, the object as an input and the action by the direct reference.
    old->get_is_created_by()->set_flag(flag_must_be_protocolled, false);
    open_journal();
    Zor_object* b = offset(old, 1);
    // The second use of the same input must not write a second search line.
    Zor_object* c = offset(old, 2);
    old->get_is_created_by()->protocol_reference();
    // Binding once is counted per element, not per variable name. The object and its creator share
    // one number, so the same variable is assigned twice, first by search_obj and later by
    // search_action, with the same literal in both.
    std::string expected = var(old) + " = search_obj (" + literal(old->get_unique_nr()) + ")\n" +
                           var(b) + " = point_offset (" + point_props + ", " + var(old) + ", 1.0)\n" +
                           var(c) + " = point_offset (" + point_props + ", " + var(old) + ", 2.0)\n" +
                           var(old->get_is_created_by()) + " = search_action (" +
                           literal(old->get_unique_nr()) + ")\n";
    EXPECT_EQ(journal_text(), expected);
}

TEST_F(Dbm_test, JournalNamesTheOwnerOfAnObjectOutsideTheActiveBasket)
{
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    Zor_object* unnamed = dbm_new_model("", "", false, false, nullptr, nullptr);
    // The fixture's point goes into the active basket, so the switch puts p into the other model.
    // Switching back before the journal opens makes p an object outside the active basket.
    dbm_set_active_basket(other->get_user_rec());
    Zor_object* p = xy(1, 1);
    p->set_flag(flag_must_be_protocolled, false);
    dbm_set_active_basket(basket());
    open_journal();
    // Reaching p needs its model, so the model statement is written first and its variable becomes
    // the second argument of the search.
    p->protocol_reference();
    // A model without a name is still bound by the model statement, with an empty text, and not by
    // its number.
    unnamed->protocol_reference();
    EXPECT_EQ(journal_text(), var(other) + " = model (\"other\")\n" + var(p) + " = search_obj (" +
                                  literal(p->get_unique_nr()) + "," + var(other) + ")\n" + var(unnamed) +
                                  " = model (\"\")\n");
}

// An object numbered in this run without a statement of its own (a copy
// read from a file) is bound by the name that finds it: a replay numbers it
// in its own run. By the number literal when the name finds another object
// or there is none, and for an object of a stored file's session. Renamed
// by a recorded rename before it was bound, it is bound under the name it
// had.
TEST_F(Dbm_test, JournalBindsAnUnrecordedObjectOfThisRunByTheNameThatFindsIt)
{
    Zor_object* other = dbm_new_model("other", "", false, false, nullptr, nullptr);
    dbm_set_active_basket(other->get_user_rec());
    Zor_object* there = xy(1, 1);
    dbm_set_active_basket(basket());
    Zor_object* copy = xy(1, 2);
    Zor_object* twin_a = xy(2, 2);
    Zor_object* twin_b = xy(3, 2);
    Zor_object* stored = xy(4, 2);
    // The number is given a session of its own, 11, 22, 33, that is not this run's. The name "S"
    // would find the object, yet the number literal has to be used.
    stored->set_unique_number(glob_id_manager.make_object_number(11, 22, 33, 5));
    Zor_object* unnamed = xy(5, 2);
    Zor_object* renamed = xy(6, 2);
    // "Qx" occurs once in each of two models, so it still identifies an object within its basket.
    // "T" occurs twice in the same basket, so a search by that name can reach just one of the two.
    const std::vector<std::pair<Zor_object*, const char*>> names = {
        {there, "Qx"}, {copy, "Qx"}, {twin_a, "T"}, {twin_b, "T"}, {stored, "S"}, {unnamed, ""}, {renamed, "R"}};
    for (auto [o, name] : names) {
        o->set_flag(flag_must_be_protocolled, false);
        // With the flags cleared, the points look like elements that came in without a statement,
        // which is the case that needs a search to bind them.
        o->get_is_created_by()->set_flag(flag_must_be_protocolled, false);
        o->set_name(name);
    }
    // Which twin a search by name answers is not fixed here. The test asks the basket and takes
    // the other one as hidden, so it holds for either answer.
    Zor_object* found_twin = basket()->find_object_by_name("T");
    ASSERT_TRUE(found_twin == twin_a || found_twin == twin_b);
    Zor_object* hidden_twin = found_twin == twin_a ? twin_b : twin_a;
    open_journal();
    // The order matters for the expected text: copy lies in the active basket and needs no model,
    // while there, coming second, makes the binding of the other model appear just before its own.
    for (Zor_object* o : {copy, there, found_twin, hidden_twin, stored, unnamed})
        o->protocol_reference();
    // The binding has to come before set_name. Written afterwards, it would search for "R2", a
    // name that does not exist yet at that point of a replay.
    dbm_protocol_bind_before_rename(renamed);
    renamed->set_name("R2");
    dbm_protocol_name(renamed, false);
    // The hidden twin, the stored object and the unnamed one fall back to the number literal, each
    // for a different reason. The renamed one is searched as "R" and then named "R2".
    EXPECT_EQ(journal_text(), var(copy) + " = search_obj (\"Qx\")\n" + var(other) + " = model (\"other\")\n" +
                                  var(there) + " = search_obj (\"Qx\"," + var(other) + ")\n" + var(found_twin) +
                                  " = search_obj (\"T\")\n" + var(hidden_twin) + " = search_obj (" +
                                  literal(hidden_twin->get_unique_nr()) + ")\n" + var(stored) + " = search_obj (" +
                                  literal(stored->get_unique_nr()) + ")\n" + var(unnamed) + " = search_obj (" +
                                  literal(unnamed->get_unique_nr()) + ")\n" + var(renamed) +
                                  " = search_obj (\"R\")\nname ( " + var(renamed) + ", \"R2\" )\n");
}

TEST_F(Dbm_test, JournalEditNamesAndEscapesTexts)
{
    open_journal();
    Zor_object* a = xy(1, 2);
    Zor_object* b = offset(a, 1);
    // One text holds the characters that need care: a quote, a newline, a backslash, a tab, and an
    // at sign followed by digits.
    b->set_name("say \"hi\"\n\\end\t@065");
    dbm_protocol_name(b, false);
    // The edit of a named result goes through its creator; the name does not appear in it.
    dbm_protocol_edit(b);
    b->set_name(nullptr);
    dbm_protocol_name(b, false);  // unnamed: nothing without force
    dbm_protocol_name(b, true);
    // In the journal the quote and the backslash get a backslash, the newline becomes \n, the tab
    // becomes the octal \011 and the at sign is doubled. The three calls for the name leave two
    // statements, since the unforced one without a name writes nothing.
    std::string expected = var(a) + " = point_xy (" + point_props + ", 1.0, 2.0)\n" + var(b) + " = point_offset (" +
               point_props + ", " + var(a) + ", 1.0)\n" + "name ( " + var(b) +
               ", \"say \\\"hi\\\"\\n\\\\end\\011@@065\" )\n" + "edit (e_" +
               std::to_string(b->get_is_created_by()->get_unique_nr()) + "," + point_props + ", " + var(a) +
               ", 1.0)\n" + "name ( " + var(b) + ", \"\" )\n";
    EXPECT_EQ(journal_text(), expected);
}

TEST_F(Dbm_test, JournalAttributeDeleteAndRemovalStatements)
{
    Zor_object* a = xy(1, 2);
    Zor_object* b = xy(3, 4);
    a->set_flag(flag_must_be_protocolled, false);
    b->set_flag(flag_must_be_protocolled, false);
    open_journal();
    // Both objects are bound beforehand and that text is kept as the head. The statements below
    // can then be compared without search lines in between.
    a->protocol_reference();
    b->protocol_reference();
    std::string head = journal_text();
    // Without a reference object the statement has three arguments; with one, as in the next call,
    // its variable stands between the name and the expression. Quotes inside the expression are
    // escaped.
    a->protocol_set_attrib_expr("len", nullptr, "x * \"2\"");
    a->protocol_set_attrib_expr("ref", b, "b");
    a->protocol_delete_attrib("len");
    // These calls write statements and do not carry out the operation, so the same object can
    // serve for all the lines that follow.
    a->protocol_delete();
    a->protocol_undo_delete();
    // A null target means the object becomes absolute, written as the quoted word "ABSOLUTE" in
    // the place of a variable.
    a->protocol_redefine(nullptr);
    a->protocol_redefine(b);
    a->protocol_redefine_effect(nullptr);
    // The target here is a point and not a layer; the call just writes its variable.
    a->protocol_move_to_layer(b);
    std::string A = var(a), B = var(b);
    EXPECT_EQ(journal_text(), head +
                                  "set_attrib_expr (" + A + ", \"len\", \"x * \\\"2\\\"\")\n" +
                                  "set_attrib_expr (" + A + ", \"ref\", " + B + ", \"b\")\n" +
                                  "delete_attrib (" + A + ", \"len\")\n" +
                                  "delete (" + A + ")\n" +
                                  "undo_delete (" + A + ")\n" +
                                  "redefine (" + A + ",\"ABSOLUTE\")\n" +
                                  "redefine (" + A + "," + B + ")\n" +
                                  "redefine_effect (" + A + ",\"ABSOLUTE\")\n" +
                                  "move_object_to_layer (" + A + "," + B + ")\n");
}

TEST_F(Dbm_test, JournalEffectIdFormAndActionRemovals)
{
    open_journal();
    Zor_object* p = xy(1, 0);
    Zor_action* split = run(tst().a_point_split, {{"n", 2}}, {{"p", p}});
    ASSERT_NE(split, nullptr);
    ASSERT_EQ(split->get_effects().size(), 2u);
    // With n = 2 the split has two effects. The last one is not its result, so it cannot be named
    // through the action's number alone and needs the id form.
    Zor_object* e1 = split->get_effects().back();  // semantic number 1
    e1->protocol_reference();
    // The statement names the effect's own variable but lists the parameters of the split that
    // made it.
    dbm_protocol_edit(e1);  // an edit of an object other than the result
    split->protocol_remove_action();
    // A manipulator's statement has no object properties, because it changes an existing point:
    // just the point and 1.0 follow the name.
    Zor_action* m = shift(p, 1);
    m->protocol_remove_manipulator();
    // The id form is built from the kind of element, the model, the action, the semantic number 1
    // and the key object p. The model's variable is therefore bound just before the effect's first
    // use.
    std::string expected =
        var(p) + " = point_xy (" + point_props + ", 1.0, 0.0)\n" + var(split) + " = point_split (" +
        point_props + ", " + var(p) + ", 2.0)\n" + var(model_) + " = model (\"m\")\n" + var(e1) +
        " = point_absolute (id (\"effect\", " + var(model_) + ", e_" + std::to_string(split->get_unique_nr()) +
        ", 1," + var(p) + "))\n" + "edit (" + var(e1) + "," + point_props + ", " + var(p) + ", 2.0)\n" +
        "remove_action (" + var(split) + ")\n" + var(m) + " = point_shift (" +
        var(p) + ", 1.0)\n" + "remove_manipulator (" + var(m) + ")\n";
    EXPECT_EQ(journal_text(), expected);
}

// An action's own side result is made again by the action when its
// statement is replayed: the statement does not bind it first (its id form
// would name the action before the action exists); a later use binds it
// after the action.
TEST_F(Dbm_test, JournalBindsNoOwnEffectOfAnActionBeforeTheActionsStatement)
{
    Zor_object* p = xy(1, 0);
    Zor_action* split = run(tst().a_point_split, {{"n", 2}}, {{"p", p}});
    ASSERT_NE(split, nullptr);
    ASSERT_EQ(split->get_effects().size(), 2u);
    Zor_object* own = split->get_effects().back();
    // This makes a cycle: the split now takes its own effect as input. Binding inputs first would
    // need the effect's id form, which names the split.
    ASSERT_TRUE(split->find_par(tst().par(tst().a_point_split, "p"))->set_object(own));
    open_journal();
    // Exactly one line is expected, with the effect's variable used in it but not bound before it.
    split->protocol_reference();
    const std::string action = var(split) + " = point_split (" + point_props + ", " + var(own) + ", 2.0)\n";
    EXPECT_EQ(journal_text(), action);
    own->protocol_reference();
    const std::string text = journal_text();
    // The later reference may add further bindings, so the test requires that the action's
    // statement still stands first and looks for the effect's statement anywhere in the text.
    EXPECT_EQ(text.compare(0, action.size(), action), 0) << text;
    EXPECT_NE(text.find(var(own) + " = point_absolute (id (\"effect\", " + var(model_) + ", e_" +
                        std::to_string(split->get_unique_nr()) + ", 1,"),
              std::string::npos)
        << text;
}

TEST_F(Dbm_test, JournalOptionalsAndEvents)
{
    open_journal();
    zor_node_rec* d = tst().par(tst().a_point_offset, "d");
    // The action just supplies a parameter that carries the value 2.5. It is never closed, so it
    // gets no statement of its own.
    Zor_action* a = dbm_create_pseudo_interactive_action(basket(), tst().a_point_offset);
    set_real(a, "d", 2.5);
    dbm_set_optional_on(d, a->find_par(d), basket());
    // The three calls cover the three forms: a basket gives the level "model", the true flag gives
    // "kex" even though a basket is passed, and no basket without the flag leaves the level out.
    dbm_set_optional_off(d, basket(), false);
    dbm_set_optional_off(d, basket(), true);
    dbm_set_optional_off(d, nullptr, false);
    dbm_free_action(a, true, true);
    Zor_event* ping = dbm_new_event(tst().e_ping);
    ping->set_value(new Tst_real(7));
    dbm_protocol_event(ping);
    // Writing the event does not use it up; it still belongs to the caller, who deletes it.
    delete ping;
    EXPECT_EQ(journal_text(), "set_optional_on (application.a_point_offset.p_d, 2.5)\n"
                              "set_optional_off (application.a_point_offset.p_d, \"model\")\n"
                              "set_optional_off (application.a_point_offset.p_d, \"kex\")\n"
                              "set_optional_off (application.a_point_offset.p_d)\n"
                              "ping (7.0)\n");
}

TEST_F(Dbm_test, JournalHasNoStatementForAnOptionalThatWasNotSet)
{
    Zor_object* p = xy(1, 2);
    p->set_flag(flag_must_be_protocolled, false);  // as if read from a file
    zor_node_rec* pts = tst().par(tst().a_point_mid, "pts");
    zor_node_rec* src = tst().par(tst().a_point_alt, "src");
    zor_node_rec* d = tst().par(tst().a_point_offset, "d");
    Zor_action* mid = dbm_create_pseudo_interactive_action(basket(), tst().a_point_mid);
    Zor_action* alt = dbm_create_pseudo_interactive_action(basket(), tst().a_point_alt);
    Zor_action* off = dbm_create_pseudo_interactive_action(basket(), tst().a_point_offset);
    set_real(off, "d", 2.5);
    open_journal();
    struct Case {
        zor_node_rec* node;
        Zor_par* par;
        Zor_basket_rec* model;
        const char* message;  // none: refused without a message
    } cases[] = {
        {pts, mid->find_par(pts), basket(), "Set optional star not yet implemented !"},
        {src, alt->get_pars(), basket(), "An 'alt' parameter may not exist anymore at this stage"},
        {d, off->find_par(d), nullptr, nullptr},  // no model to hold it
    };
    for (const Case& c : cases) {
        // A capture for each case keeps the message of one refusal from satisfying the check of
        // the next.
        Mes_print_capture out;
        dbm_set_optional_on(c.node, c.par, c.model);
        std::string text = out.text();
        if (c.message != nullptr) {
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
        EXPECT_FALSE(dbm_optional_set_for_model(c.node, basket())) << dbm_node_name(c.node);
    }
    // An empty journal also shows that a refused call binds no objects first: p would have needed
    // a search line.
    EXPECT_EQ(journal_text(), "");
    // Accepted, for the alternative the parameter chose: the objects it
    // names are bound first, then the statement names the alternative node.
    zor_node_rec* src_point = cdl_get_pars_of_alt(src);
    // The call below gets the alt node together with a parameter of the chosen alternative. The
    // optional is then found under the alternative's node, while the statement names the path of
    // the alt, p_src.
    Zor_par* chosen = dbm_prepare_par(src_point, false, nullptr);
    ASSERT_TRUE(chosen->set_object(p));
    dbm_set_optional_on(src, chosen, basket());
    // Deleted before the look-up, so the optional must not depend on the caller's parameter still
    // being there.
    delete chosen;
    EXPECT_EQ(dbm_find_optional_object(dbm_optional_level_model, src_point, basket()), p);
    EXPECT_EQ(journal_text(), var(p) + " = search_obj (" + literal(p->get_unique_nr()) + ")\n" +
                                  "set_optional_on (application.a_point_alt.p_src, " + var(p) + ")\n");
    // The actions were never closed; they lent their parameters and are freed by the test.
    for (Zor_action* a : {mid, alt, off})
        dbm_free_action(a, true, true);
}

TEST_F(Dbm_test, JournalNodePaths)
{
    zor_node_rec* alt = tst().par(tst().a_point_alt, "src");
    // A path starts at the application and goes down through the owners, joined by dots: an enum
    // field lies below its enum, a property below its object type, and a parameter inside an
    // alternative below both the action and the alt.
    struct Case {
        const zor_node_rec* node;
        const char* path;
    } cases[] = {
        {tst().o_point, "application.o_point"},
        {tst().a_point_xy, "application.a_point_xy"},
        {tst().v_real, "application.v_real"},
        {tst().en_mode, "application.en_mode"},
        {tst().ef_slow, "application.en_mode.ef_slow"},
        {tst().p_label, "application.o_point.p_label"},
        {cdl_get_pars_of_alt(alt), "application.a_point_alt.p_src.p_src_point"},
        {tst().o_user, "application.o_user"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dbm_node_path(c.node), c.path);
    open_journal();
    Mes_print_capture out;
    // This kind of node has no path in the journal, so the writer reports an error for it.
    dbm_protocol_node(tst().ov_pos);
    EXPECT_NE(out.text().find("Error in protocol node : illegal node type"), std::string::npos);
}

TEST_F(Dbm_test, JournalProgrammedObjectsAndActions)
{
    open_journal();
    Zor_object* p = xy(1, 0);
    Zor_action* owner = p->get_is_created_by();
    Zor_object* key = p;
    // The 2 comes back in the id form as the number that tells this action from others of the same
    // owner, and the key object stands last.
    Zor_action* programmed = dbm_new_action(owner, basket(), tst().a_note, 2, 1, &key);
    programmed->find_par(tst().par(tst().a_note, "m"))->set_enum(tst().ef_fast);
    programmed->set_flag(flag_must_be_protocolled, true);
    programmed->protocol_reference();

    // A number an application reserves for an object of its own.
    uint32_t fixed = uint32_t(glob_id_manager.make_id_for_application_number(5, 42));
    // The reserved number is made from 5 and 42 alone and takes no model into account. The
    // programmed flag is set before close.
    Zor_object* applic = dbm_prepare_object(basket(), tst().o_point, fixed, nullptr, false, false);
    applic->set_flag(flag_programmed, true);
    applic->close(true, true);
    EXPECT_TRUE(applic->is_programmed_number());
    applic->protocol_reference();
    // The same for an action.
    uint32_t fixed_action = uint32_t(glob_id_manager.make_id_for_application_number(5, 43));
    Zor_action* applic_action = dbm_prepare_action(basket(), tst().a_note, fixed_action, false, nullptr, false);
    applic_action->set_flag(flag_programmed, true);
    applic_action->set_flag(flag_must_be_protocolled, true);
    applic_action->protocol_reference();
    // A programmed object under an ordinary number: its id form.
    Zor_object* object = dbm_new_programmed_object(owner, basket(), tst().o_marker, 3, 1, &key);
    // The target does not show in the expected text: in the id form the identification takes the
    // place of the property list.
    static_cast<Tst_marker*>(object)->target = p;
    object->close(false, true);
    object->set_flag(flag_must_be_protocolled, true);
    object->protocol_reference();

    std::string M = var(model_);
    // Elements under a reserved number get the model's number in their variable: model 3 and
    // number 9 give m_3_e_9 instead of e_9.
    std::string prefix = "m_" + std::to_string(model_->get_unique_nr()) + "_e_";
    std::string expected = var(p) + " = point_xy (" + point_props + ", 1.0, 0.0)\n" + M + " = model (\"m\")\n" +
                           var(programmed) + " = note (id (\"programmed action\", " + M + ", " + var(owner) +
                           ", 2," + var(p) + "))\n" + prefix + std::to_string(fixed) + " = applic_obj (" +
                           literal(fixed) + ")\n" + prefix + std::to_string(fixed_action) + " = applic_action (" +
                           literal(fixed_action) + ")\n" + var(object) + " = marker_absolute (id (\"programmed object\", " +
                           M + ", " + var(owner) + ", 3," + var(p) + "))\n";
    EXPECT_EQ(journal_text(), expected);
    dbm_free_action(applic_action, true, true);
    dbm_free_action(programmed, true, true);
}

TEST_F(Dbm_test, JournalFindsNewElementsOfAnInstanceThroughTheirMasters)
{
    // A definition model holding the master construction, read from a file.
    Zor_object* definition = dbm_new_model("def", "", false, false, nullptr, nullptr);
    // The master has to lie in the definition model, so that model is active while it is made.
    dbm_set_active_basket(definition->get_user_rec());
    Zor_object* master = xy(1, 0);
    master->set_flag(flag_must_be_protocolled, false);
    master->get_is_created_by()->set_flag(flag_must_be_protocolled, false);
    dbm_set_active_basket(basket());
    // An instance of the user-defined type in the model, with a model of its
    // own whose construction carries the master's numbers.
    struct Definition_info {
        Zor_user_definition_rec record;
        explicit Definition_info(Zor_basket_rec* b)
        {
            // The node keeps a pointer to this record, so the record must live as long as the info
            // is attached.
            record.basket = b;
            dbm_add_info_to_node(tst().o_user, glob_udot_or_uda_info_id, &record);
        }
        // The removal sits in the destructor so that it also happens when a failed assertion
        // leaves the test early; otherwise the node would point to a record that is gone.
        ~Definition_info() { dbm_remove_info_from_node(tst().o_user, glob_udot_or_uda_info_id); }
    } info(definition->get_user_rec());
    // The module's user object brings its own model, its content.
    Zor_object* instance = dbm_create_object(basket(), tst().o_user);
    instance->close(true, true);
    // The action is made in the instance's own basket under the master's number. That shared
    // number is the link by which the master is found, as checked below.
    Zor_action* made = dbm_prepare_action(instance->get_user_rec(), tst().a_point_xy, master->get_unique_nr(), true,
                                          nullptr, false);
    Zor_object* copy = made->select_result();
    made->set_flag(flag_must_be_protocolled, true);
    copy->set_flag(flag_must_be_protocolled, true);
    ASSERT_EQ(copy->find_instance_master(), master);

    open_journal();
    // Marked as written already, the instance gets no statement, and its variable appears in the
    // text without a binding.
    instance->set_flag(flag_already_protocolled, true);
    copy->protocol_reference();
    // The object and the action are bound separately, each through its own master, but the
    // definition model is not bound a second time.
    made->protocol_reference();
    std::string I = var(instance), D = var(definition), M = var(master);
    // An element inside an instance has the instance's number in its variable: instance 40 and
    // master 7 give i_40_e_7.
    std::string inner = "i_" + std::to_string(instance->get_unique_nr()) + "_" + M;
    EXPECT_EQ(journal_text(), D + " = model (\"def\")\n" + M + " = search_obj (" + literal(master->get_unique_nr()) +
                                  "," + D + ")\n" + inner + " = search_obj (" + M + ", " + I + ")\n" + M +
                                  " = search_action (" + literal(master->get_unique_nr()) + "," + D + ")\n" +
                                  inner + " = search_action (" + M + ", " + I + ")\n");
}

TEST_F(Dbm_test, QuotedTextsReadBackUnchangedByTheInterpreter)
{
    // One text contains a quote and a bracket followed by what looks like a statement; it must
    // come back as plain text. The others cover control characters, a byte above ASCII, a closing
    // backslash and the at sign that quoting doubles.
    const char* texts[] = {
        "plain", "", "quote \" inside", "back\\slash", "new\nline", "tab\tand\rreturn",
        "\") \nmodel (\"x", "at @065 and @@", "bytes \x01\x16\x7f\xe9", "end \\",
    };
    for (const char* text : texts) {
        Kex_symbol_rec result;
        // An evaluation result of 0 means success. The assertion stops the test here because the
        // symbol holds nothing to compare after a failure.
        ASSERT_EQ(kex_evaluate_expression(dbm_kex_quote(text).c_str(), &result), 0) << dbm_kex_quote(text);
        EXPECT_STREQ(kex_get_string_readonly(&result), text) << dbm_kex_quote(text);
    }
}

TEST_F(Dbm_test, AFatalExitClosesTheJournalWithWhatItHeld)
{
    // In this style the test binary is started again for the child, which runs this test from its
    // beginning, including the opening of the journal.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    open_journal();
    EXPECT_EXIT(
        {
            xy(1, 2);
            dbm_protocol_text("e_1 = ");  // a statement not yet ended
            fau_make_it_crash("fatal");
        },
        testing::ExitedWithCode(1), "");
    // The child wrote the statements, so the parent reads the file itself.
    std::ifstream in(journal_path_);
    std::stringstream text;
    text << in.rdbuf();
    // The first line is the point's statement; what follows must be the unfinished text, with no
    // line end added. Without any newline, npos + 1 wraps to 0 and the whole text is compared,
    // which then fails on a missing first line.
    EXPECT_EQ(text.str().substr(text.str().find('\n') + 1), "e_1 = ") << text.str();
}

// Temporary elements are no statements: a replay that makes other
// temporaries than its run must still number the real elements alike.
TEST_F(Dbm_test, TemporaryElementsTakeNoNumbersFromTheRealOnes)
{
    const uint32_t first = xy(0, 0)->get_unique_nr();
    // The distance between two points made in a row is measured rather than assumed. With numbers
    // 100 and 101 the step is 1, and the next real point must get 102.
    const uint32_t step = xy(0, 0)->get_unique_nr() - first;

    // The temporaries are made in different ways: directly, by preparing with the temporary flag,
    // as an action with its result, and as an effect keyed by another temporary.
    Zor_object* scratch = dbm_create_temporary_object(basket(), tst().o_point);
    Zor_object* copy = dbm_prepare_object(basket(), tst().o_point, 0, nullptr, false, true);
    Zor_action* trial = dbm_create_temporary_action(basket(), tst().a_point_xy);
    Zor_action* split = dbm_create_temporary_action(basket(), tst().a_point_split);
    Zor_object* key = scratch;
    ASSERT_TRUE(scratch && copy && trial && trial->select_result() && split);
    Zor_object* effect = split->find_or_create_result_v(tst().o_point, 1, 1, &key);
    ASSERT_NE(effect, nullptr);
    // The numbers are copied now because the elements are freed before the comparison.
    const std::vector<uint32_t> temporary = {scratch->get_unique_nr(), copy->get_unique_nr(),
                                             trial->get_unique_nr(), trial->select_result()->get_unique_nr(),
                                             split->get_unique_nr(), effect->get_unique_nr()};
    // The split goes first and scratch last, since the split's effect was made with scratch as its
    // key.
    dbm_free_action(split, true, true);
    dbm_free_action(trial, true, true);
    dbm_free_object(copy, 0);
    dbm_free_object(scratch, 0);

    const uint32_t next = xy(0, 0)->get_unique_nr();
    EXPECT_EQ(next, first + 2 * step);
    for (std::size_t i = 0; i < temporary.size(); ++i) {
        EXPECT_NE(temporary[i], 0u) << i;
        // The whole range from first to next is checked, so a temporary may not sit on a number
        // between the real ones either.
        for (uint32_t real = first; real <= next; ++real)
            EXPECT_NE(temporary[i], real) << i;
        // (A result carries its action's number.)
        for (std::size_t j = 0; j < i; ++j)
            if (!(i == 3 && j == 2)) {
                // Entries 2 and 3 are the trial action and its result, which share a number by
                // rule. The split and its effect, entries 4 and 5, must differ.
                EXPECT_NE(temporary[i], temporary[j]) << i << " " << j;
            }
    }
}
