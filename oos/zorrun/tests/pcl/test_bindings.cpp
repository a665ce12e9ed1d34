// The bindings called from C++: what a single call reports (every message,
// in order), the dialog's parameter substitution through installed
// routines, layers (access, colours, user types), the small script types
// that C++ hands out, pick positions and identifiers.

#include "pcl_fixture.h"

#include "dbm/dbm_journal.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_par.h"
#include "file_io/fil_output.h"
#include "file_io/his_history.h"
#include "kex/kex.h"
#include "evaluation/kex_eval.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "pcl/pcl.h"
#include "pcl_builtins.h"
#include "run_attrib_object.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A function-local static, because the visualiser is a plain function pointer and cannot carry a
// list of its own. SetUp empties it for each case.
std::vector<int>& reported_numbers()
{
    static std::vector<int> numbers;
    return numbers;
}

// Keeps only the number of a message and drops its texts. A case that installs it compares the
// numbers, in the order they were reported, and TearDown takes it out again.
void collecting_visualiser(Zor_application*, int number, int, const char*, const char*)
{
    reported_numbers().push_back(number);
}

// A script type that a real value may be told to have, with an "x" of its own.
Kex_object_type real_kind_type("bindings_real_kind");
// The cell points straight at a Geo_real. The cast holds only as long as this type is given to
// real values alone, as the case that renames the type of geo().v_real does.
void real_kind_x(Kex_symbol_rec* cell, const char*, Kex_symbol_rec* result)
{
    result->set_real(static_cast<Geo_real*>(cell->get_object_value())->v);
}
Kex_attrib_decl real_kind_declarations[] = {{"x", &real_kind_type, real_kind_x}};

// Base of the cases: each starts in batch mode on a fresh model with an empty error queue.
// Built-ins and action nodes are called directly, without a program around them, and what they
// report is read back from the queue. A case may install its own dialog, frame, basic interface or
// visualiser; TearDown replaces them all.
class Bindings : public testing::Test {
protected:
    void SetUp() override
    {
        dbm_reset_global_basket();
        dbm_optionals_clear();
        // Set for each case, since some switch batch mode off and TearDown does not put it back.
        fut_batch = true;
        model_ = geo_new_model();
        kex_clear_error_queue();
        reported_numbers().clear();
        // Taken before a case can install another interface, so that TearDown has the module's own
        // one to put back.
        module_basic_ = &pcl_basic();
    }
    void TearDown() override
    {
        // Cases install frames and basic interfaces that live on their own stack, so these
        // pointers must not be left for the next case.
        pcl_install_dialog(nullptr, nullptr);
        pcl_install_frame(nullptr, nullptr);
        // The module's answer for the cases after this one.
        pcl_install_basic(module_basic_, "basic");
        mes_set_visualiser(nullptr);
        dbm_close_protocol();
        kex_clear_error_queue();
    }

    // Calls a built-in outside any program run: every error it reports is
    // queued (a run shows only the first of a statement).
    std::vector<std::string> call(Kex_builtin_function function, const char* name, std::vector<Kex_symbol_rec> args,
                                  Kex_symbol_rec* result = nullptr)
    {
        kex_clear_error_queue();
        // The record supplies the name the reporters quote: with "layer_change_access" a message
        // starts "Function layer_change_access :". It lives on the stack and serves for this one
        // call.
        kex_func_rec entry{name, function};
        Kex_symbol_rec self;
        self.set_object(&kex_standard_function_type, static_cast<void*>(&entry));
        Kex_symbol_rec ignored;
        // Swallows what the call prints; the captured text is not read, because the queue holds
        // the messages that count.
        Mes_print_capture captured;
        function(&self, args.data(), int(args.size()), result != nullptr ? result : &ignored);
        return queued();
    }

    // Calls an action node as a program calls its name.
    Zor_action* call_action(zor_node_rec* node, std::vector<Kex_symbol_rec> args, std::vector<std::string>* errors = nullptr)
    {
        kex_clear_error_queue();
        Kex_symbol_rec cell;
        cell.set_object(&pcl_action_node_type, node);
        Kex_symbol_rec result;
        Mes_print_capture captured;
        pcl_run_action_node(&cell, args.data(), int(args.size()), &result);
        if (errors != nullptr)
            *errors = queued();
        // An action with a result answers with an identifier, and the action is found as the
        // creator of the identifier's object. One without a result, such as a_point_shift, answers
        // with the action itself, so a case that needs it calls pcl_run_action_node directly.
        if (Pcl_action_identifier* identifier = pcl_get_action_identifier(&result))
            return identifier->object != nullptr ? identifier->object->get_is_created_by() : nullptr;
        return nullptr;
    }

    static std::vector<std::string> queued()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < kex_error_queue_length(); ++i)
            texts.push_back(kex_error_queue_text(i));
        return texts;
    }

    static Kex_symbol_rec real(double v)
    {
        Kex_symbol_rec c;
        c.set_real(v);
        return c;
    }
    static Kex_symbol_rec text(const char* s)
    {
        Kex_symbol_rec c;
        c.set_string(s);
        return c;
    }
    static Kex_symbol_rec object(Zor_object* o)
    {
        Kex_symbol_rec c;
        c.set_object(&kex_zor_object_type, o);
        return c;
    }

    // The model's own basket, whichever basket is active at the moment.
    Zor_basket_rec* basket() const { return model_->get_user_rec(); }
    // Cases count before and after a call to show that a refused action left no object behind.
    int objects() const
    {
        int n = 0;
        for (Zor_object* o = basket()->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
            ++n;
        return n;
    }

    // A layer in the active basket: the module's user object brings its
    // content, the layer's basket.
    Zor_object* make_layer(const char* name, bool external)
    {
        // To nest layers, a case makes the outer layer's basket active before it calls this for
        // the inner one.
        Zor_object* layer = dbm_create_object(dbm_get_active_basket(), geo().o_user);
        Zor_basket_rec* record = layer->get_user_rec();
        record->pick_through = true;
        record->external = external;
        layer->close(true, true);
        layer->set_name(name, true);
        return layer;
    }

    // Goes through the point_xy action, so the point has a creating action, unlike one made by
    // dbm_create_object. It lands in the active basket, and the result is null when the action
    // failed.
    Zor_object* point(double x, double y)
    {
        Zor_action* a = call_action(geo().a_point_xy, {real(x), real(y)});
        return a != nullptr ? a->select_result() : nullptr;
    }

    Zor_object* model_ = nullptr;
    // Borrowed, not owned: the interface that was installed when the case began.
    Pcl_basic_interface* module_basic_ = nullptr;
};

// Messages may go on after the part a case knows, so only the start is compared. A text shorter
// than start is unequal, not an error.
bool begins(const std::string& text, const char* start)
{
    return text.compare(0, std::strlen(start), start) == 0;
}

// ---- reporters -----------------------------------------------------------------------------

TEST_F(Bindings, FunctionErrorsPutTheTextOnItsOwnLineOnlyOutsideBatchMode)
{
    // Never called: it only fills the function field, as the reporters are called directly below.
    auto report = [](Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec*) {};
    kex_func_rec entry{"layer_change_access", report};
    Kex_symbol_rec self;
    self.set_object(&kex_standard_function_type, static_cast<void*>(&entry));
    Mes_print_capture captured;
    fut_batch = true;
    kex_clear_error_queue();
    pcl_wrong_arguments(&self, "layer");
    std::vector<std::string> batch = queued();
    fut_batch = false;
    kex_clear_error_queue();
    pcl_wrong_arguments(&self, "layer");
    std::vector<std::string> interactive = queued();
    kex_clear_error_queue();
    pcl_function_error(&self, std::string(400, 'x').c_str());
    std::vector<std::string> long_text = queued();
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_TRUE(begins(batch[0], "Function layer_change_access : wrong argument(s): ( layer ) expected."));
    ASSERT_EQ(interactive.size(), 1u);
    EXPECT_TRUE(begins(interactive[0], "Function layer_change_access :  \nwrong argument(s): ( layer ) expected."));
    ASSERT_EQ(long_text.size(), 1u);
    // The prefix has 33 characters and no x in it, so 222 of the 400 are expected to remain.
    std::size_t kept = std::count(long_text[0].begin(), long_text[0].end(), 'x');
    EXPECT_EQ(kept, 255 - std::strlen("Function layer_change_access :  \n")) << "cut to 255 characters";
}

TEST_F(Bindings, TheEmptyVisualiserSilencesCatalogueAndComposedReports)
{
    // Hands back the visualiser in force, which enable_messages needs to restore it. The silence
    // covers just the three calls in between; their results are checked afterwards.
    message_visualiser saved = disable_messages();
    // 64: through pcl_runtime_error; 53: through the five-argument report;
    // copy_value: a composed text with code 999 through the two-argument one.
    std::vector<std::string> quiet = call(pcl_name_fn, "name", {real(1)});
    // A group whose only element is a real: delete wants objects, so it has a wrong element to
    // report.
    Kex_symbol_rec group;
    kex_init_group_return(&group);
    Kex_symbol_rec five = real(5);
    kex_store_group_symbol(&group, &five);
    std::vector<std::string> element = call(pcl_delete_fn, "delete", {group});
    std::vector<std::string> composed = call(pcl_copy_value, "copy_value", {real(1)});
    enable_messages(saved);
    EXPECT_TRUE(quiet.empty());
    EXPECT_TRUE(element.empty());
    EXPECT_TRUE(composed.empty());
    // Once enabled again the composed report is shown.
    composed = call(pcl_copy_value, "copy_value", {real(1)});
    ASSERT_EQ(composed.size(), 1u);
    EXPECT_TRUE(begins(composed[0], "ERROR: KEX-function copy_value - wrong arguments."));
}

TEST_F(Bindings, IdReportsTheFailedStepAndThenTheInvalidElement)
{
    struct Case {
        std::vector<Kex_symbol_rec> args;
        std::vector<const char*> messages;
    };
    // Each row lists its messages in the order they must come. Outside an action "effect" fails on
    // its scope and then on the element 7; a real as first argument draws no complaint of its own,
    // so only the element is reported; "effect" alone and an empty call stay silent.
    Case cases[] = {
        {{text("x"), real(7)}, {"id : first argument must be", "id : invalid element"}},
        {{text("effect"), real(7)}, {"id : impossible to create 'id' outside the scope of action", "id : invalid element"}},
        {{real(3), real(7)}, {"id : invalid element"}},
        {{text("effect")}, {}},
        {{}, {}},
    };
    for (Case& c : cases) {
        std::vector<std::string> errors = call(pcl_id_fn, "id", c.args);
        // Has to be an ASSERT: the loop below indexes c.messages by the number of errors and would
        // run past its end if there were more of them.
        ASSERT_EQ(errors.size(), c.messages.size());
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_TRUE(begins(errors[i], c.messages[i])) << errors[i];
    }
}

TEST_F(Bindings, AGroupDeletionReportsEachWrongElementByPositionAndGoesOn)
{
    Zor_object* a = point(1, 1);
    Zor_object* b = point(2, 2);
    Kex_symbol_rec group;
    kex_init_group_return(&group);
    // The real sits between the two objects at position 2, counted from 1. That b is deleted as
    // well shows that the work goes on behind the wrong element.
    for (Kex_symbol_rec element : {object(a), real(5), object(b)})
        kex_store_group_symbol(&group, &element);
    std::vector<std::string> errors = call(pcl_delete_fn, "delete", {group});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(begins(errors[0], "delete : element  2  of group is not an object"));
    EXPECT_TRUE(a->deleted_on());
    EXPECT_TRUE(b->deleted_on());
}

// ---- parameter substitution ----------------------------------------------------------------------

TEST_F(Bindings, SubstitutionWithoutDialogFailsInBothAttemptsAndCreatesNothing)
{
    int before = objects();
    std::vector<std::string> errors;
    EXPECT_EQ(call_action(geo().a_point_offset, {object(point(1, 1)), text("$")}, &errors), nullptr);
    // Each of the two attempts reports the missing dialog, and then the parameter d, still
    // unfilled, is reported as one of the wrong type.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_TRUE(begins(errors[0], "Parameter substitution (\"$\") not possible - dialog manager is not active"));
    EXPECT_EQ(errors[1], errors[0]);
    EXPECT_TRUE(begins(errors[2], "Invalid parameter type : point_offset Parameter with name  d of type  real  expected"));
    // The one object more is the point made for the first argument; the refused point_offset added
    // none.
    EXPECT_EQ(objects(), before + 1);
}

// A dialog that answers every question with the next of its values.
struct Fake_dialog {
    // The answers and records lie in function-local statics, so cases reach them without holding
    // the dialog. install() resets all of them but next(), which a case sets itself when the
    // values matter.
    static std::vector<std::string>& asked()
    {
        static std::vector<std::string> names;
        return names;
    }
    static double& next()
    {
        static double value = 0;
        return value;
    }
    static bool& cancel()
    {
        static bool c = false;
        return c;
    }
    static int& cancel_events()
    {
        static int n = 0;
        return n;
    }
    static void install()
    {
        asked().clear();
        cancel() = false;
        cancel_events() = 0;
        // Static, since the installed pointer is still used after install() has returned.
        static Dialog dialog;
        pcl_install_dialog(&dialog, "test");
    }
    struct Dialog : Pcl_dialog_interface {
        zor_boolean gui_ready() override { return true; }
        zor_boolean ask_parameter(Zor_par* par, zor_node_rec* node, Zor_action*, Zor_object*) override
        {
            // Noted before the cancel is looked at, so a cancelled question counts as asked too.
            asked().push_back(dbm_node_name(node));
            if (cancel())
                return false;
            Zor_key key;
            // Writes the answer into the parameter's value and steps on: with next() at 5 the
            // first question gets 5 and the second 6. The same key goes to update_value once the
            // value is changed.
            if (Zor_value* v = par->access_value(key)) {
                static_cast<Geo_real*>(v)->v = next()++;
                par->update_value(key);
            }
            return true;
        }
        zor_boolean consume_pending_event(const char* name) override
        {
            // Adds 1 for "cancel_event" and 0 for another name, while every event is answered as
            // consumed.
            cancel_events() += std::strcmp(name, "cancel_event") == 0;
            return true;
        }
    };
};

TEST_F(Bindings, ATrailingDollarAsksForEveryRemainingParameterAndAMiddleOneForOne)
{
    Fake_dialog::install();
    Fake_dialog::next() = 5;
    // The "$" is the last argument, so it stands for both x and y. They get 5 and 6, which leaves
    // next() at 7.
    Zor_action* all = call_action(geo().a_point_xy, {text("$")});
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(Fake_dialog::asked(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(geo_point(all->select_result())->pos.x, 5);
    EXPECT_EQ(geo_point(all->select_result())->pos.y, 6);

    Fake_dialog::asked().clear();
    // Here an argument follows the "$", so it stands for x alone and takes the 7 left over from
    // the call before; the 2 goes to y.
    Zor_action* first = call_action(geo().a_point_xy, {text("$"), real(2)});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Fake_dialog::asked(), (std::vector<std::string>{"x"}));
    EXPECT_EQ(geo_point(first->select_result())->pos.x, 7);
    EXPECT_EQ(geo_point(first->select_result())->pos.y, 2);
}

TEST_F(Bindings, ACancelledSubstitutionReportsNothingAndConsumesTheCancelEvent)
{
    Fake_dialog::install();
    Fake_dialog::cancel() = true;
    int before = objects();
    std::vector<std::string> errors;
    // A false from ask_parameter is the cancel. Unlike a missing dialog, which is tried twice and
    // reported, it ends the call at once and without a message.
    EXPECT_EQ(call_action(geo().a_point_xy, {text("$")}, &errors), nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Fake_dialog::asked().size(), 1u) << "a cancel is not retried";
    EXPECT_EQ(Fake_dialog::cancel_events(), 1);
    EXPECT_EQ(objects(), before);
}

// ---- layers -------------------------------------------------------------------------------------

TEST_F(Bindings, LayerAccessIsRefusedForInternalAndUnloadedLayers)
{
    mes_set_visualiser(collecting_visualiser);
    Zor_object* internal = make_layer("inner", false);
    Zor_object* unloaded = make_layer("outer", true);
    // A new layer is read-only until a file of its own is reserved for it.
    ASSERT_TRUE(internal->get_user_rec()->read_only);
    ASSERT_TRUE(unloaded->get_user_rec()->read_only);
    call(pcl_layer_change_access, "layer_change_access", {object(internal)});
    call(pcl_layer_change_access, "layer_change_access", {object(unloaded)});
    // The internal layer gives 243. The other one is marked external but has no file, and gives
    // 239.
    EXPECT_EQ(reported_numbers(), (std::vector<int>{243, 239}));
    EXPECT_TRUE(internal->get_user_rec()->read_only);
    EXPECT_TRUE(unloaded->get_user_rec()->read_only);
}

TEST_F(Bindings, TwoAccessChangesOfAnExternalLayerRestoreItAndMakeTheModelActive)
{
    std::string file = "layer_file.m";
    Zor_object* layer = make_layer("ext", true);
    // The layer's file is an external layer file whose history the layer
    // holds, as after its load: the module reserves it again when write
    // access comes back.
    zor_node_rec* kind = dbm_blob_kind("external_layer");
    {
        // The writer is gone at the end of the block, before store_history_if_needed is given the
        // same file.
        Zor_fil_model_output_class writer(kind, layer->get_user_rec(), layer->get_unique_nr(), file.c_str(), 1, 0,
                                          Zor_fil_model_output_class::mode_file, 1);
        writer.write_contents();
        ASSERT_TRUE(writer.finish());
    }
    glob_zor_history.store_history_if_needed(layer->get_user_rec(), kind, file.c_str(), 0);
    layer->get_user_rec()->file_name = file.c_str();
    layer->get_user_rec()->read_only = false;  // loaded with write access
    // Made active on purpose, so that the loss of write access also has to move the active basket
    // back to the model.
    dbm_set_active_basket(layer->get_user_rec());
    call(pcl_layer_change_access, "layer_change_access", {object(layer)});
    EXPECT_TRUE(layer->get_user_rec()->read_only);
    EXPECT_EQ(dbm_get_active_basket(), basket()) << "a read-only active layer gives way to its model";
    // The same call works as a switch: the first one took write access away, the second one asks
    // for it again.
    call(pcl_layer_change_access, "layer_change_access", {object(layer)});
    EXPECT_FALSE(layer->get_user_rec()->read_only);
    // SetUp does not clear the histories, so the entry made for this layer is taken out here.
    glob_zor_history.remove_history(layer->get_user_rec());
    std::remove(file.c_str());
}

TEST_F(Bindings, ObjectsInALockedLayerAreNeitherDeletedNorMoved)
{
    mes_set_visualiser(collecting_visualiser);
    Zor_object* locked = make_layer("locked", false);
    Zor_object* other = make_layer("other", false);
    // The point has to lie in the layer that is to be locked, so that basket is active while the
    // point is made. The lock is set only once the point is there and the model's basket is active
    // again.
    dbm_set_active_basket(locked->get_user_rec());
    Zor_object* p = point(1, 1);
    dbm_set_active_basket(basket());
    locked->get_user_rec()->locked = true;
    call(pcl_delete_fn, "delete", {object(p)});
    call(pcl_move_object_to_layer, "move_object_to_layer", {object(p), object(other)});
    // 54 comes from the refused deletion and 70 from the refused move, in the order of the calls.
    EXPECT_EQ(reported_numbers(), (std::vector<int>{54, 70}));
    EXPECT_FALSE(p->deleted_on());
    EXPECT_EQ(p->get_basket(), locked->get_user_rec());
}

TEST_F(Bindings, AMoveToALayerChangesTheBasketAndIsJournalled)
{
    std::string journal = "move.journal";
    ASSERT_TRUE(dbm_open_protocol(journal.c_str()));
    Zor_object* layer = make_layer("target", false);
    Zor_object* p = point(1, 1);
    call(pcl_move_object_to_layer, "move_object_to_layer", {object(p), object(layer)});
    // Closed before the file is read below, so that the text is complete.
    dbm_close_protocol();
    EXPECT_EQ(p->get_basket(), layer->get_user_rec());
    std::string text = read_file(journal);
    // The journal names objects by variables, so the expected line is put together from
    // dbm_object_variable and not from fixed names.
    EXPECT_NE(text.find("move_object_to_layer (" + dbm_object_variable(p) + "," + dbm_object_variable(layer) + ")\n"),
              std::string::npos) << text;
    std::remove(journal.c_str());
}

TEST_F(Bindings, LayerEditingGoesOnAfterAnEmptyNameAndKeepsTheActiveLayerUnlocked)
{
    // Static because a member function of a local struct cannot use the automatic variables around
    // it. It is emptied first, since it would keep its entries when the case is repeated in one
    // process.
    static std::vector<std::pair<bool, bool>> states;
    states.clear();
    struct Layer_frame : Pcl_frame_interface {
        void set_layer_display_state(Zor_object*, zor_boolean visible, zor_boolean selectable) override
        {
            states.emplace_back(visible, selectable);
        }
    } frame;
    pcl_install_frame(&frame, "test");
    Zor_object* layer = make_layer("L", false);
    // The words after the layer are worked through in turn. The empty name is refused with one
    // message and the layer stays "L", yet "visible" still takes effect and reaches the frame as
    // (true, false).
    std::vector<std::string> errors = call(pcl_edit_fn, "edit", {object(layer), text(""), text("visible")});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(begins(errors[0], "edit_layer : name is an empty string"));
    EXPECT_STREQ(layer->get_name(), "L");
    EXPECT_EQ(states, (std::vector<std::pair<bool, bool>>{{true, false}}));

    Kex_symbol_rec yes;
    yes.set_boolean(true);
    // Name and activation go through. Only the boolean, which asks for the lock, is refused,
    // because the word before it has just made this layer the active one.
    errors = call(pcl_edit_fn, "edit", {object(layer), text("N"), text("active"), yes});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(begins(errors[0], "edit_layer : the active layer cannot be locked"));
    EXPECT_EQ(dbm_get_active_basket(), layer->get_user_rec());
    EXPECT_FALSE(layer->get_user_rec()->locked);
    EXPECT_STREQ(layer->get_name(), "N");
}

TEST_F(Bindings, LayerPredicatesFollowTheOwnersOfTheBaskets)
{
    Zor_object* outer = make_layer("outer", false);
    dbm_set_active_basket(outer->get_user_rec());
    Zor_object* inner = make_layer("inner", false);
    dbm_set_active_basket(inner->get_user_rec());
    // The container comes first: true says that inner lies in outer.
    EXPECT_TRUE(pcl_layer_is_inside(outer, inner));
    EXPECT_FALSE(pcl_layer_is_inside(inner, outer));
    // A layer is not inside itself, whereas pcl_contains_active_layer counts the layer itself, as
    // the check on inner below shows.
    EXPECT_FALSE(pcl_layer_is_inside(outer, outer));
    EXPECT_TRUE(pcl_contains_active_layer(outer));
    EXPECT_TRUE(pcl_contains_active_layer(inner));
    dbm_set_active_basket(basket());
    EXPECT_FALSE(pcl_contains_active_layer(outer));
}

// The colour of a layer is kept by the basic module; the bindings pack and
// unpack it and drop the colour that colour number 0 already gives.
TEST_F(Bindings, LayerColoursArePackedAndTheFirstTableColourMeansNoneOfItsOwn)
{
    // Plays the module's store of colours. It is static so that the local Colour_basic can reach
    // it, and an entry appears only when set_user_color is called or a test indexes a new key.
    static std::map<Zor_object*, uint32_t> colours;
    colours.clear();
    Zor_object* layer = make_layer("coloured", false);
    Zor_object* p = point(1, 1);
    auto group = [](std::vector<int> parts) {
        Kex_symbol_rec cell;
        kex_init_group_return(&cell);
        for (int v : parts) {
            Kex_symbol_rec part;
            part.set_integer(v);
            kex_store_group_symbol(&cell, &part);
        }
        return cell;
    };
    // Gives the colour as text: "{  }" for a layer without one, "{ 10, 20, 30 }" for a layer with
    // one, and an empty text for an object that is no layer.
    auto get = [&](Zor_object* o) {
        Kex_symbol_rec result;
        call(pcl_layer_get_color, "layer_get_color", {object(o)}, &result);
        return std::string(pcl_symbol_to_text(&result).content());
    };
    // Without the basic module's answer no layer has a colour, and nothing is set.
    pcl_install_basic(nullptr, nullptr);
    EXPECT_EQ(get(layer), "{  }");
    call(pcl_layer_set_color, "layer_set_color", {object(layer), group({1, 2, 3})});

    struct Colour_basic : Pcl_basic_interface {
        zor_boolean user_color(Zor_object* o, uint32_t* colour) override
        {
            auto at = colours.find(o);
            if (at == colours.end())
                return false;
            *colour = at->second;
            return true;
        }
        void set_user_color(Zor_object* o, uint32_t colour) override { colours[o] = colour; }
    } basic;
    pcl_install_basic(&basic, "test");
    EXPECT_TRUE(colours.empty());
    call(pcl_layer_set_color, "layer_set_color", {object(layer), group({10, 20, 30})});
    // The first part goes into the highest of the three bytes: 10, 20 and 30 are 0x0a, 0x14 and
    // 0x1e.
    EXPECT_EQ(colours[layer], 0x0a141eu);
    EXPECT_EQ(get(layer), "{ 10, 20, 30 }");

    Kex_symbol_rec with_real = group({1, 2});
    Kex_symbol_rec half = real(0.5);
    kex_store_group_symbol(&with_real, &half);
    struct Refused {
        const char* why;
        std::vector<Kex_symbol_rec> args;
    };
    const Refused refused[] = {
        {"a part above 255", {object(layer), group({1, 2, 256})}},
        {"a negative part", {object(layer), group({1, -2, 3})}},
        {"two parts", {object(layer), group({1, 2})}},
        {"a real part", {object(layer), with_real}},
        {"no colour", {object(layer)}},
        {"not a layer", {object(p), group({1, 2, 3})}},
    };
    // A refusal is silent, so it shows only in what stays as it was: one entry in the map, with
    // the colour set before. The size also proves that the point p was given none.
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.why);
        EXPECT_TRUE(call(pcl_layer_set_color, "layer_set_color", r.args).empty());
        EXPECT_EQ(colours.size(), 1u);
        EXPECT_EQ(colours[layer], 0x0a141eu);
    }
    EXPECT_EQ(get(p), "") << "only user objects have a colour";

    // The colour of colour number 0 (its low 24 bits) is no colour of the layer's own.
    struct Colour_frame : Pcl_frame_interface {
        zor_boolean color_by_number(int number, uint32_t* colour) override
        {
            *colour = 0xff000000u | 0x102030u;
            return number == 0;
        }
    } frame;
    pcl_install_frame(&frame, "test");
    call(pcl_layer_set_color, "layer_set_color", {object(layer), group({0x10, 0x20, 0x30})});
    // 16777216 is 0x1000000, one more than the largest 24-bit colour, so it cannot be mistaken for
    // a real one. The match with colour number 0 was made although the frame answers with 0xff in
    // the top byte.
    EXPECT_EQ(colours[layer], 16777216u);
    EXPECT_EQ(get(layer), "{  }");
    // One step in the last part, 0x31 against 0x30, is enough for the colour to be kept as the
    // layer's own.
    call(pcl_layer_set_color, "layer_set_color", {object(layer), group({0x10, 0x20, 0x31})});
    EXPECT_EQ(get(layer), "{ 16, 32, 49 }");
}

// The small script types that C++ hands out: a group lists its objects in
// order, a world coordinate its three parts.
TEST_F(Bindings, GroupsListTheirObjectsInOrderAndWorldCoordinatesTheirParts)
{
    Zor_object* a = point(1, 1);
    Zor_object* b = point(2, 2);
    // The declarations reach their types as a run starts.
    link_all();
    Zor_group_rec group;
    // Stored in the reverse of the order in which they were made, so the list can only be right if
    // it follows the storing.
    group.store_object(b);
    group.store_object(a);
    Kex_symbol_rec cell;
    cell.set_object(&kex_group_value_type, &group);
    Kex_symbol_rec list;
    kex_get_attribute(cell, "list", list);
    std::vector<Zor_object*> listed;
    element_pointer at = nullptr;
    // Both calls move at and answer false when there is no element left, so an empty group skips
    // the body.
    for (bool more = kex_group_get_first(&list, &at); more; more = kex_group_next(&at)) {
        Zor_object* o = nullptr;
        ASSERT_TRUE(kex_read_object(at, &o, &kex_zor_object_type));
        listed.push_back(o);
    }
    EXPECT_EQ(listed, (std::vector<Zor_object*>{b, a}));

    double xyz[3] = {1.5, -2.0, 0.25};
    Kex_symbol_rec coordinate;
    // The cell points at the array itself, which must outlive it. The values are exact in binary,
    // so the plain comparison below is sound.
    coordinate.set_object(&kex_world_coord_type, xyz);
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        Kex_symbol_rec part;
        kex_get_attribute(coordinate, names[i], part);
        double v = 0;
        EXPECT_TRUE(kex_read_real(&part, &v)) << names[i];
        EXPECT_EQ(v, xyz[i]) << names[i];
    }
}

// A model whose object is deleted (a closed one, or the system's hidden
// "optionals") is no part of the root's lists that leave deleted objects
// out: neither its object nor what its basket holds is listed. The list
// that keeps deleted objects, and the lists of a type, still reach them.
TEST_F(Bindings, TheRootsListsLeaveADeletedModelOutWithWhatItHolds)
{
    Zor_object* shown = point(1, 1);
    Zor_object* hidden_model = dbm_new_model("hidden", "", false, false, nullptr, nullptr);
    ASSERT_NE(hidden_model, nullptr);
    // Makes the next point land in the hidden model; the shown model's basket is active again
    // before the hidden one is deleted.
    dbm_set_active_basket(hidden_model->get_user_rec());
    Zor_object* held = point(2, 2);
    ASSERT_NE(held, nullptr);
    dbm_set_active_basket(basket());
    // Only the model's object is marked as deleted, not the point in it. That held is absent from
    // the lists below is therefore due to its model and not to a mark of its own.
    hidden_model->set_deleted();
    link_all();
    Kex_symbol_rec root;
    root.set_object(&kex_container_value_type, dbm_global_basket());
    // Reads one of the root's lists by its attribute name and gathers the objects in it; an
    // element that is not an object is passed over.
    auto listed = [&](const char* list) {
        Kex_symbol_rec objects;
        kex_get_attribute(root, list, objects);
        std::vector<Zor_object*> found;
        element_pointer at = nullptr;
        for (bool more = kex_group_get_first(&objects, &at); more; more = kex_group_next(&at)) {
            Zor_object* o = nullptr;
            if (kex_read_object(at, &o, &kex_zor_object_type))
                found.push_back(o);
        }
        return found;
    };
    auto has = [](const std::vector<Zor_object*>& list, Zor_object* o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    for (const char* list : {"list_all", "list_out", "list_basket"}) {
        SCOPED_TRACE(list);
        const std::vector<Zor_object*> found = listed(list);
        EXPECT_TRUE(has(found, model_));
        EXPECT_TRUE(has(found, shown));
        EXPECT_FALSE(has(found, hidden_model));
        EXPECT_FALSE(has(found, held));
    }
    // The one list here that keeps deleted objects, so the hidden model and the point in it both
    // have to turn up.
    const std::vector<Zor_object*> recursive = listed("list_recursive");
    EXPECT_TRUE(has(recursive, hidden_model));
    EXPECT_TRUE(has(recursive, held));
    EXPECT_TRUE(has(listed("list_point"), held));
}

// Giving a layer or a UDO a user type is the basic module's work; the
// bindings only choose who may get one and hand over the values.
TEST_F(Bindings, AUserTypeGoesToLayersAndUdosInsideAModelOnly)
{
    struct Given {
        Zor_object* user;
        zor_node_rec* node;
    };
    // Collects what reaches the interface. It is emptied before each row below, so that a call let
    // through by mistake shows up under its own row.
    static std::vector<Given> given;
    given.clear();
    struct Typing_basic : Pcl_basic_interface {
        zor_boolean connected() override { return true; }
        // Succeeds only when a values object was handed over.
        zor_boolean set_user_type(Zor_object* user, zor_node_rec* node, Zor_object* values) override
        {
            given.push_back({user, node});
            return values != nullptr;
        }
    } basic;
    pcl_install_basic(&basic, "test");
    auto node = [](zor_node_rec* n) {
        Kex_symbol_rec c;
        c.set_object(&kex_node_type, n);
        return c;
    };
    Zor_object* layer = make_layer("typed", false);
    Zor_object* p = point(1, 1);
    struct Case {
        const char* why;
        Kex_builtin_function function;
        const char* name;
        std::vector<Kex_symbol_rec> args;
        bool typed;
    };
    // The module's user type has one property, the boolean "dum": the
    // argument after the node fills it.
    Kex_symbol_rec dum;
    dum.set_boolean(true);
    // The first two rows give the same layer, since both functions take a user object. Each of the
    // others breaks one condition: the model is itself the top, the point is no user object,
    // o_point is no user type, or the node is missing.
    const Case cases[] = {
        {"a layer", pcl_layer_is_a, "layer_is_a", {object(layer), node(geo().o_user), dum}, true},
        {"a UDO", pcl_udo_is_a, "udo_is_a", {object(layer), node(geo().o_user), dum}, true},
        {"the top model", pcl_layer_is_a, "layer_is_a", {object(model_), node(geo().o_user)}, false},
        {"no user object", pcl_udo_is_a, "udo_is_a", {object(p), node(geo().o_user)}, false},
        {"no user type", pcl_layer_is_a, "layer_is_a", {object(layer), node(geo().o_point)}, false},
        {"no node", pcl_layer_is_a, "layer_is_a", {object(layer)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        given.clear();
        EXPECT_TRUE(call(c.function, c.name, c.args).empty()) << "refusals say nothing";
        if (c.typed) {
            ASSERT_EQ(given.size(), 1u);
            EXPECT_EQ(given[0].user, layer);
            EXPECT_EQ(given[0].node, geo().o_user);
        } else {
            EXPECT_TRUE(given.empty());
        }
    }
    // Neither an accepted nor a refused call may leave another basket active.
    EXPECT_EQ(dbm_get_active_basket(), basket());
}

// Two calls that only pass on to the modules: reset_fun_keys refuses any
// argument, update_graphics ignores them.
TEST_F(Bindings, KeyResetAndGraphicsUpdateReachTheirModules)
{
    static int resets = 0;
    static int updates = 0;
    // Set to zero here as well, so that a repeated run of the case in the same process counts from
    // the start.
    resets = updates = 0;
    struct Key_basic : Pcl_basic_interface {
        void reset_user_fun_keys() override { ++resets; }
    } basic;
    struct Updating_frame : Pcl_frame_interface {
        void process_pending_events() override { ++updates; }
    } frame;
    pcl_install_basic(&basic, "test");
    pcl_install_frame(&frame, "test");
    std::vector<std::string> errors = call(pcl_reset_fun_keys, "reset_fun_keys", {real(1)});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(begins(errors[0], "reset_fun_keys :  argument error : no argument expected")) << errors[0];
    // The call with an argument must be stopped before it reaches the module; only the empty one
    // below gets through.
    EXPECT_EQ(resets, 0);
    EXPECT_TRUE(call(pcl_reset_fun_keys, "reset_fun_keys", {}).empty());
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(call(pcl_update_graphics, "update_graphics", {real(1), text("x")}).empty());
    EXPECT_TRUE(call(pcl_update_graphics, "update_graphics", {}).empty());
    EXPECT_EQ(updates, 2);
}

// ---- pick positions, identifiers ------------------------------------------------------------------

TEST_F(Bindings, PickPositionsKeepOneRecordPerObjectWithTheLastPick)
{
    Zor_object* p = point(1, 1);
    // Evaluates o.pick_pos as a program would and splits its seven elements into six reals and one
    // object, of which only its presence is told. The results go out by reference because ASSERT
    // needs a function that returns void.
    auto pick_pos = [&](std::vector<double>& reals, bool& view) {
        Kex_program_area area;
        area.define_name("o", object(p));
        Kex_symbol_rec position;
        ASSERT_EQ(area.kex_evaluate_expression("o.pick_pos", &position), 0);
        ASSERT_EQ(kex_group_length(&position), 7);
        reals.clear();
        element_pointer at = nullptr;
        for (bool more = kex_group_get_first(&position, &at); more; more = kex_group_next(&at)) {
            if (at->type() == symbol_object)
                view = at->get_object_value() != nullptr;
            else
                reals.push_back(at->get_real_value());
        }
    };
    std::vector<double> reals;
    // Starts as true, so the false expected below has to come from the evaluation.
    bool view = true;
    pick_pos(reals, view);
    EXPECT_EQ(reals, (std::vector<double>{0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(view);

    zor_pick_coord first;
    first.pick_pos[0] = 1;
    zor_pick_coord second;
    second.pick_pos[0] = 2;
    second.pick_dir[0] = 0.5;
    second.pick_vpc.x = 30;
    Pcl_pick_record* kept = pcl_store_pick_pos(p, first);
    // The same address comes back: a second pick overwrites the object's record and does not add
    // another.
    EXPECT_EQ(pcl_store_pick_pos(p, second), kept);
    pick_pos(reals, view);
    // The second pick's 2, 0.5 and 30 stand at indexes 0, 3 and 4, and nothing is left of the
    // first pick's 1.
    EXPECT_EQ(reals, (std::vector<double>{2, 0, 0, 0.5, 30, 0}));
    // Drops the record while p still exists; the next case resets the basket p belongs to.
    pcl_forget_pick_pos(p);
}

TEST_F(Bindings, SearchActionAnswersAnIdentifierForAnActionWithAResultAndTheActionOtherwise)
{
    Zor_object* p = point(1, 1);
    Zor_action* shift = nullptr;
    {
        Kex_symbol_rec cell;
        cell.set_object(&pcl_action_node_type, geo().a_point_shift);
        Kex_symbol_rec args[2] = {object(p), real(1)};
        Kex_symbol_rec result;
        pcl_run_action_node(&cell, args, 2, &result);
        // The shift has no result object, so the cell holds the action itself. ASSERT guards the
        // cast that follows.
        ASSERT_EQ(result.get_object_type(), &kex_zor_action_type);
        shift = static_cast<Zor_action*>(result.get_object_value());
    }
    Kex_symbol_rec by_result;
    // The number is that of the action, but as the action has a result, the answer is an
    // identifier that carries the point and can be read as an object or as an action.
    pcl_return_action_identifier(basket(), p->get_is_created_by()->get_unique_nr(), &by_result);
    Pcl_action_identifier* identifier = pcl_get_action_identifier(&by_result);
    ASSERT_NE(identifier, nullptr);
    EXPECT_EQ(identifier->object, p);
    EXPECT_EQ(pcl_read_object(&by_result), p);
    uint32_t number = 0;
    Zor_action* action = nullptr;
    ASSERT_TRUE(pcl_read_action_reference(&by_result, &number, &action, nullptr));
    EXPECT_EQ(action, p->get_is_created_by());

    Kex_symbol_rec by_void;
    pcl_return_action_identifier(basket(), shift->get_unique_nr(), &by_void);
    EXPECT_EQ(by_void.get_object_type(), &kex_zor_action_type);

    // A number under which only an object lies: its identifier has no name.
    Zor_object* absolute = dbm_create_object(basket(), geo().o_point);
    absolute->close(true, true);
    Kex_symbol_rec by_object;
    pcl_return_action_identifier(basket(), absolute->get_unique_nr(), &by_object);
    ASSERT_NE(pcl_get_action_identifier(&by_object), nullptr);
    EXPECT_EQ(pcl_get_action_identifier(&by_object)->object, absolute);
    EXPECT_EQ(pcl_get_action_identifier(&by_object)->protocol_name, nullptr);

    // An identifier without object yields no object and no action.
    Kex_symbol_rec empty;
    pcl_return_new_action_identifier(&empty, nullptr, 77, nullptr);
    EXPECT_EQ(pcl_read_object(&empty), nullptr);
    ASSERT_TRUE(pcl_read_action_reference(&empty, &number, &action, nullptr));
    // action still pointed at p's creator from the check above, so the null proves that the call
    // wrote it.
    EXPECT_EQ(action, nullptr);
    EXPECT_EQ(number, 77u);
}

TEST_F(Bindings, APassiveEventIsDroppedInBatchModeAndPostedOtherwise)
{
    static int posted = 0;
    posted = 0;
    struct Posting_frame : Pcl_frame_interface {
        void post_own_event(Zor_event* event) override
        {
            ++posted;
            // The event belongs to the frame once it is posted, so the frame has to delete it.
            delete event;
        }
    } frame;
    pcl_install_frame(&frame, "test");
    Kex_symbol_rec pong;
    pcl_find_event_symbol("pong", &pong);
    ASSERT_EQ(pong.get_object_type(), &pcl_event_node_type);
    Kex_symbol_rec result;
    pcl_event_interpreter(&pong, nullptr, 0, &result);
    // SetUp left batch mode on, so the event must not have reached the frame.
    EXPECT_EQ(posted, 0);
    fut_batch = false;
    pcl_event_interpreter(&pong, nullptr, 0, &result);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(result.type(), symbol_invalid);
}

TEST_F(Bindings, ObjectSymbolsNeedANameBeforeAbsolute)
{
    // Only a known type name directly before a closing "_absolute" is found. The other rows lack
    // the name, lack the ending, name an unknown type, or go on after the ending.
    struct Case {
        const char* name;
        bool found;
    } cases[] = {{"point_absolute", true}, {"_absolute", false}, {"point", false}, {"nothing_absolute", false},
                 {"point_absolutely", false}};
    for (const Case& c : cases) {
        Kex_symbol_rec result;
        pcl_find_absolute_object_symbol(c.name, &result);
        EXPECT_EQ(result.type() == symbol_object, c.found) << c.name;
    }
    Kex_symbol_rec hidden;
    // Hides the action from KEX for a single lookup. The node belongs to the schema shared by all
    // cases, so the attribute is put back before the check.
    dbm_node_set_attribute(geo().a_note, att_action_not_kex, true);
    pcl_find_action_symbol("note", &hidden);
    dbm_node_set_attribute(geo().a_note, att_action_not_kex, false);
    EXPECT_EQ(hidden.type(), symbol_invalid);
}

TEST_F(Bindings, AnObjectsValueTypeIsFoundAgainWhenItsTypeOrItsValueSpecChanges)
{
    // The object keeps the type of its value between accesses; the access
    // sites of "x" meet the objects before and after each change.
    Zor_object* number = dbm_create_object(basket(), geo().o_number);
    static_cast<Geo_number*>(number)->val.v = 4.5;
    Zor_object* point = dbm_create_object(basket(), geo().o_point);
    static_cast<Geo_point*>(point)->pos.x = 1.5;
    Kex_program_area area;
    // get and put each hold one place where "x" is accessed, and both objects pass through the one
    // in get. A type remembered there for one object must not be used for the other.
    ASSERT_EQ(area.load_text("function get(o) return (o.x) end  function put(o, v) o.x = v end\n"), 0);
    Kex_symbol_rec n = object(number), p = object(point);
    // An integer prints as "7" and a real with decimals, so the text tells the object's own
    // attribute from the x of its value.
    auto read = [&](Kex_symbol_rec& o) {
        Kex_symbol_rec result;
        EXPECT_EQ(area.call("get", &result, &o, nullptr), 0);
        if (result.type() == symbol_integer)
            return std::to_string(result.get_integer_value());
        return result.type() == symbol_real ? std::to_string(result.get_real_value()) : std::string("other");
    };
    // A real has nothing of "x": the object gets its own.
    Kex_symbol_rec seven, ignored;
    kex_return_integer(&seven, 7);
    ASSERT_EQ(area.call("put", &ignored, &n, &seven, nullptr), 0);
    EXPECT_EQ(read(n), "7");
    EXPECT_EQ(read(p), std::to_string(1.5));
    Zor_value_node_spec* spec = dbm_value_spec(geo().v_real);
    // Kept to undo the renaming, because the spec belongs to the schema and other cases use it
    // too.
    const char* plain = spec->kex_type_name;
    // From here on a real value has an x of its own, so n.x reads 4.5 from the value and the 7 on
    // the object is covered. Renaming back uncovers it.
    object_attr::rename_value_kex_type(spec, "bindings_real_kind");
    EXPECT_EQ(read(n), std::to_string(4.5));
    object_attr::rename_value_kex_type(spec, plain);
    EXPECT_EQ(read(n), "7");

    Kex_object_type* vec = Kex_object_type::find("vec");
    EXPECT_EQ(object_attr::main_value_kex_type(point), vec);
    // The marker has no value type, so the answer must turn to null and not stay at the remembered
    // "vec"; going back to o_point must find "vec" again.
    point->set_main_type(geo().o_marker);
    EXPECT_EQ(object_attr::main_value_kex_type(point), nullptr);
    point->set_main_type(geo().o_point);
    EXPECT_EQ(object_attr::main_value_kex_type(point), vec);
    EXPECT_EQ(read(p), std::to_string(1.5));
    // Takes off the x that put stored on the object itself.
    kex_remove_dynamic_attributes(number);
}

TEST_F(Bindings, AReadSiteKeepsNoObjectsValueTypeAcrossAChangeOfIt)
{
    // A point retyped to a marker has no value: "x" is its own attribute.
    // The sites of "x" meet the same object again and again; once it is a
    // point again its value's x answers.
    Zor_object* point = dbm_create_object(basket(), geo().o_point);
    static_cast<Geo_point*>(point)->pos.x = 1.5;
    point->set_main_type(geo().o_marker);
    Kex_program_area area;
    ASSERT_EQ(area.load_text("function get(o) return (o.x) end  function put(o, v) o.x = v end\n"), 0);
    Kex_symbol_rec p = object(point), seven, result, ignored;
    kex_return_integer(&seven, 7);
    ASSERT_EQ(area.call("put", &ignored, &p, &seven, nullptr), 0);
    // Read twice, since the second pass meets an access site that has already seen this object.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(area.call("get", &result, &p, nullptr), 0);
        ASSERT_EQ(result.type(), symbol_integer);
        EXPECT_EQ(result.get_integer_value(), 7);
    }
    // Another object of the same script type whose value has an x.
    Zor_object* other = dbm_create_object(basket(), geo().o_point);
    static_cast<Geo_point*>(other)->pos.x = 3.5;
    Kex_symbol_rec q = object(other);
    ASSERT_EQ(area.call("get", &result, &q, nullptr), 0);
    ASSERT_EQ(result.type(), symbol_real);
    EXPECT_EQ(result.get_real_value(), 3.5);
    // The same site has just answered from the value of another point. The retyped one must still
    // give its own integer and not the value's real.
    ASSERT_EQ(area.call("get", &result, &p, nullptr), 0);
    EXPECT_EQ(result.type(), symbol_integer);
    // As a point again the object has a value, whose x was left at 1.5 when put stored the 7, and
    // this x now answers first.
    point->set_main_type(geo().o_point);
    ASSERT_EQ(area.call("get", &result, &p, nullptr), 0);
    ASSERT_EQ(result.type(), symbol_real);
    EXPECT_EQ(result.get_real_value(), 1.5);
    kex_remove_dynamic_attributes(point);
}

}  // namespace
