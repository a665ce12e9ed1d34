// New models and the object-system side of user-definition files; the
// file reading itself is played by stand-ins installed as the model-file interface.

#include "tst_fixture.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_services.h"
#include "dbm/nod_manage.h"
#include "runtime/mes.h"

#include <string>
#include <vector>

namespace {

// The numbers of an application nobody registers: no schema node has them,
// so the user-definition nodes the cases make take them.
constexpr int32_t unused_application = 3 << 14;

// What the installed interfaces and the recording application saw during a case, kept in call
// order so that a case can compare the whole sequence at once.
struct Recorder {
    std::vector<std::string> events;
    zor_boolean newfile_seen = false;
    Zor_basket_rec* active_during_read = nullptr;
};
// The classes local to a test body cannot reach the fixture's members, so they write through this
// pointer. It is set by SetUp and null outside a case of Dbm_model_test.
Recorder* recorder = nullptr;

class Recording_application : public Zor_application {
public:
    using Zor_application::Zor_application;
    // The event keeps the value dbm_newfile has at the moment of the call; after the model is made
    // the flag is down again and could not tell a new file from a named one.
    void INIT_NEW_FILE() override
    {
        recorder->events.push_back(std::string("init_new_file ") + (dbm_newfile ? "new" : "named"));
    }
};

// Takes back the interfaces a test installs.
class Hook_guard {
public:
    // Runs with the destruction of the fixture object, so the interfaces are taken back even when
    // a failed ASSERT leaves the test body early.
    ~Hook_guard()
    {
        dbm_install_files(nullptr, nullptr);
        dbm_install_basic(nullptr, nullptr);
    }
};

// A user-definition node as a definition record would make it.
struct Definition {
    // The node is made by dbm_new_node and stays with the case: unloading takes it out of the
    // schema, and the case frees it afterwards. Where the record is attached to the node as info,
    // this struct must live until that info is removed.
    zor_node_rec* node = nullptr;
    Zor_user_definition_rec record;
};

// A user-defined type "thing" and a user-defined action "make_thing" that
// uses it, registered under the numbers first and first + 1.
void register_thing_pair(Definition& udot, Definition& uda, int first)
{
    // The order of the parts gives the numbers: the type takes first, the action first + 1.
    const struct {
        Definition* d;
        const char* name;
        int16_t typ;
        uint32_t codeset;
    } parts[] = {{&udot, "thing", appl_objects_of_application, att_object_user},
                 {&uda, "make_thing", appl_actions_of_application, att_action_user}};
    for (const auto& p : parts) {
        p.d->node = dbm_new_node();
        p.d->node->name = p.name;
        p.d->node->typ = p.typ;
        p.d->node->codeset = p.codeset;
        // The loop variable must be a reference into the array, as its distance from the start is
        // the index. With first = 901 the type gets 49152 + 901 + 0 = 50053 and the action 50054;
        // a caller must leave both numbers free.
        p.d->node->number = unused_application + first + int(&p - parts);
        dbm_register_user_definition(p.d->node);
    }
    struct Thing_dependencies : Dbm_file_interface {
        // The dependency runs one way: make_thing depends on thing, thing on nothing. The order of
        // unloading and the refusals in the unload check rest on this answer.
        zor_boolean definition_depends_on(zor_node_rec* d, zor_node_rec* other) override
        {
            return std::string(d->name) == "make_thing" && std::string(other->name) == "thing";
        }
    };
    // Static because the installed interface is used after this function has returned. It holds no
    // state, so a second call can install the same object again.
    static Thing_dependencies files;
    dbm_install_files(&files, "test");
}

}  // namespace

// Gives each case a fresh Recorder and takes back its interfaces at the end. A case that changes
// other globals, such as dbm_keep_language or the permanent marks, has to reset them itself.
class Dbm_model_test : public Dbm_test {
protected:
    void SetUp() override
    {
        Dbm_test::SetUp();
        recorder = &rec_;
    }
    void TearDown() override
    {
        recorder = nullptr;
        Dbm_test::TearDown();
    }
    Recorder rec_;
    // Declared after rec_ and therefore destroyed before it: the interfaces that write to the
    // recorder are taken back while rec_ still exists.
    Hook_guard guard_;
};

TEST_F(Dbm_model_test, NewModelsInitialiseApplicationsAndReadConfigurationInOrder)
{
    zor_node_rec root{};
    root.typ = appl_application;
    // An application number is a multiple of 1 << 14; this one, 7 << 14 = 114688, lies apart from
    // the range of unused_application, which starts at 49152.
    root.number = 7 << 14;
    Recording_application app(&root, nullptr, "recorder", "V1");
    struct Recording_files : Dbm_file_interface {
        void run_access_program(int, uint32_t, const char* path, const char* kind, const char* reason) override
        {
            recorder->events.push_back(std::string("access ") + path + " " + kind + " " + reason);
        }
        zor_boolean read_configuration(Zor_basket_rec*, zor_node_rec* kind) override
        {
            recorder->events.push_back(std::string("config ") + kind->name);
            // Each read overwrites the last one, so what the case compares afterwards is the
            // basket active during the read of user_config, the second of the two.
            recorder->active_during_read = dbm_get_active_basket();
            return true;
        }
    } files;
    dbm_install_files(&files, "test");

    Zor_basket_rec* before = dbm_get_active_basket();
    Zor_object* fresh = dbm_new_model("fresh", "", true, true, nullptr, nullptr);
    ASSERT_NE(fresh, nullptr);
    // The access program comes first, then the applications, then the system's configuration
    // before the user's, so that a user's setting is applied over the system's.
    EXPECT_EQ(rec_.events, (std::vector<std::string>{"access fresh user newfile", "init_new_file new",
                                                     "config system_config", "config user_config"}));
    // The new model is active while its configuration is read, and the basket active before is put
    // back once it is made.
    EXPECT_EQ(rec_.active_during_read, fresh->get_user_rec());
    EXPECT_EQ(dbm_get_active_basket(), before);
    EXPECT_FALSE(dbm_newfile);
    Zor_basket_rec* record = fresh->get_user_rec();
    EXPECT_TRUE(record->layer_included && record->unloaded && !record->no_evaluation);
    // Two baskets are in play: the model object itself lies in the global basket, while its user
    // record is the basket for its own contents.
    EXPECT_EQ(fresh->get_basket(), dbm_global_basket());
    EXPECT_STREQ(fresh->get_name(), "fresh");
    EXPECT_TRUE(fresh->get_flag(flag_user_type));

    // A temporary model asks no access program; a named file neither.
    rec_.events.clear();
    // The fourth argument, false here, leaves out both configuration reads, so each call adds one
    // event. The empty path of the first counts as a new file, the path of the second as a named
    // one.
    dbm_new_model("scratch", "", true, false, nullptr, dbm_blob_kind("tmp"));
    dbm_new_model("stored", "/models/stored.zor", true, false, nullptr, nullptr);
    EXPECT_EQ(rec_.events, (std::vector<std::string>{"init_new_file new", "init_new_file named"}));
}

// A configuration read into a new model may bring its own language; the
// keep-language switch puts back the one in force before.
TEST_F(Dbm_model_test, KeepLanguageOutlastsTheConfigurationOfANewModel)
{
    // Static so that the member functions of the local classes can use it; it plays the language
    // setting of the whole program.
    static std::string language;
    struct Settings : Dbm_basic_interface {
        Zor_dynstring language_code() override { return Zor_dynstring(language.c_str()); }
        void set_language_code(const char* code) override { language = code; }
    } basic;
    struct Configuring_files : Dbm_file_interface {
        zor_boolean read_configuration(Zor_basket_rec*, zor_node_rec* kind) override
        {
            // The two reads leave different languages, so the result tells which came last: De
            // becomes It with system_config and Fr with user_config.
            language = std::string(kind->name) == "user_config" ? "Fr" : "It";
            return true;
        }
    } files;
    dbm_install_basic(&basic, "test");
    dbm_install_files(&files, "test");
    // Without the switch the user's Fr stays. With it the end value is De again, which can come
    // about through set_language_code alone, as nothing else here writes De after the reads.
    for (const bool keep : {false, true}) {
        language = "De";
        dbm_keep_language = keep;
        dbm_new_model(keep ? "kept" : "changed", "", false, true, nullptr, nullptr);
        EXPECT_EQ(language, keep ? "De" : "Fr");
    }
    // The switch is a global that the fixture does not reset; left on, it would change how later
    // cases make their models.
    dbm_keep_language = false;
}

TEST_F(Dbm_model_test, FirstModelAndOptionalsModel)
{
    // With a model present, the first one is activated and returned and no new one is made.
    EXPECT_EQ(dbm_activate_first_model(), model_);
    EXPECT_EQ(dbm_get_active_basket(), basket());

    dbm_create_optionals_model();
    EXPECT_TRUE(dbm_optionals_model_exists);
    ASSERT_NE(dbm_optionals_model, nullptr);
    Zor_object* optionals = dbm_optionals_model->get_owner();
    EXPECT_STREQ(optionals->get_name(), "optionals");
    EXPECT_TRUE(optionals->deleted_on());  // listed nowhere
    // Making the optionals model must not change which model is active.
    EXPECT_EQ(dbm_get_active_basket(), basket());

    // Without any model a first one is made.
    dbm_free_object(model_, 1);
    // Both models have to go before the next call, which is to find none. The fixture's pointer is
    // cleared along with them, as it would otherwise point to a freed object.
    dbm_free_object(optionals, 1);
    model_ = nullptr;
    Zor_object* std_model = dbm_activate_first_model();
    ASSERT_NE(std_model, nullptr);
    EXPECT_STREQ(std_model->get_name(), "std");
    EXPECT_FALSE(std_model->get_user_rec()->read_only);
    EXPECT_EQ(dbm_get_active_basket(), std_model->get_user_rec());
}

namespace {
// The definition that the reading interface of the next case fills; the case sets it before it
// installs that interface.
Definition* loaded_definition = nullptr;
}  // namespace

TEST_F(Dbm_model_test, UserDefinitionFilesAreLoadedIntoModelsOfTheirOwn)
{
    static Definition uda;
    // The static outlives a run of the case, so it is emptied here: a node left from an earlier
    // run in the same process would make the first read look like a reload.
    uda = Definition{};
    loaded_definition = &uda;
    uint32_t number = uint32_t(unused_application + 900);
    struct Definition_files : Dbm_file_interface {
        // The kind follows from the path, so /defs/my.uda is a uda and /defs/other.udot a udot,
        // while the number is 49152 + 900 = 50052 for both.
        zor_boolean identify_model_file(const char* path, zor_node_rec** kind, uint32_t* n) override
        {
            *kind = dbm_blob_kind(std::string(path).find(".uda") != std::string::npos ? "uda" : "udot");
            *n = uint32_t(unused_application + 900);
            return true;
        }
        zor_boolean read_user_definition(Zor_basket_rec* basket, const char* path, zor_node_rec*, zor_boolean,
                                         void*, uint32_t* n) override
        {
            recorder->events.push_back(std::string("read ") + path);
            recorder->active_during_read = dbm_get_active_basket();
            // The first read makes and registers the node; a later one finds it and hands back its
            // number, as a reload refills a definition that already exists. The record then keeps
            // the basket of the first read.
            if (loaded_definition->node == nullptr) {
                zor_node_rec* node = dbm_new_node();
                node->name = "my_uda";
                node->typ = appl_actions_of_application;
                node->codeset = att_action_user;
                node->number = int32_t(unused_application + 900);
                loaded_definition->node = node;
                loaded_definition->record.basket = basket;
                // The node gets a pointer to the record inside the static uda, so the info must be
                // removed before the node is freed. It is attached before the registration, which
                // thus sees a complete node.
                dbm_add_info_to_node(node, glob_udot_or_uda_info_id, &loaded_definition->record);
                dbm_register_user_definition(node);
            }
            *n = uint32_t(loaded_definition->node->number);
            return true;
        }
    } files;
    dbm_install_files(&files, "test");

    // Loading activates the definition's model for the read; starting from no active model shows
    // that even this state is put back.
    dbm_set_active_basket(nullptr);  // no model active
    // The first application's own actions, before the definition's.
    zor_node_rec* const module_actions = cdl_get_actions_of_application(glob_application_description());
    zor_node_rec* node = dbm_load_uda_file("/defs/my.uda", false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node, uda.node);
    EXPECT_EQ(nod_find_node(int32_t(number)), node);
    // The reading interface gives the node att_action_user alone, so this attribute was added
    // while the definition was registered or loaded.
    EXPECT_TRUE(dbm_node_has_attribute(node, att_action_edit_not_allowed));
    EXPECT_EQ(dbm_get_active_basket(), nullptr);
    EXPECT_FALSE(dbm_loading_user_definition);
    Zor_object* definition_model = uda.record.basket->get_owner();
    // The model is named after the file without its directory and extension, not after the node,
    // which is my_uda.
    EXPECT_STREQ(definition_model->get_name(), "my");
    EXPECT_TRUE(uda.record.basket->definition_model);
    EXPECT_EQ(rec_.active_during_read, uda.record.basket);
    // The definition becomes the head of the application's list of actions and the former head its
    // right neighbour. Unloading must restore that head, which is checked below.
    EXPECT_EQ(cdl_get_actions_of_application(glob_application_description()), node);
    EXPECT_EQ(node->right, module_actions);

    // A reload refills the same definition model.
    EXPECT_EQ(dbm_load_uda_file("/defs/my.uda", true), node);
    EXPECT_EQ(uda.record.basket->get_owner(), definition_model);
    {
        Mes_print_capture out;
        EXPECT_EQ(dbm_load_uda_file("/defs/other.udot", true), nullptr);
        EXPECT_NE(out.text().find("Trying to reload a file which is not a UDA model"), std::string::npos);
    }

    // Unloading: the definition model goes, the node leaves schema and cache.
    EXPECT_TRUE(dbm_unload_user_definition(node, true));
    EXPECT_EQ(nod_find_node(int32_t(number)), nullptr);
    EXPECT_EQ(cdl_get_actions_of_application(glob_application_description()), module_actions);
    EXPECT_TRUE(dbm_unload_user_definition(node, true));  // not loaded: nothing to do
    // Unloading has left the node itself alive. The info is detached because its record is static,
    // and the name is cleared because it points to a string literal, neither of which belongs to
    // the node's memory.
    dbm_remove_info_from_node(node, glob_udot_or_uda_info_id);
    node->name = nullptr;
    dbm_free_node(node);
}

TEST_F(Dbm_model_test, FileWithoutDefinitionLeavesADeletedUnloadedModel)
{
    struct Empty_definition : Dbm_file_interface {
        // The read succeeds but reports number 0, which stands for a file that holds no
        // definition; this differs from a read that fails by returning false.
        zor_boolean read_user_definition(Zor_basket_rec*, const char*, zor_node_rec*, zor_boolean, void*,
                                         uint32_t* n) override
        {
            *n = 0;
            return true;
        }
    } files;
    dbm_install_files(&files, "test");
    EXPECT_EQ(dbm_load_udo_file("/defs/empty.udot", false), nullptr);
    Zor_object* found = nullptr;
    // The model is looked up by name because the load returned null. The flags let the traversal
    // reach deleted objects too. The callback captures nothing, so it gets the address of found as
    // its data, and it tests the name for null before making a string of it.
    dbm_global_basket()->traverse_by_type(nullptr, nullptr, false, false, true, true, [](Zor_object* o, void* d) {
        if (o->get_name() != nullptr && std::string(o->get_name()) == "empty")
            *static_cast<Zor_object**>(d) = o;
    }, &found);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->deleted_on());
    EXPECT_TRUE(found->get_user_rec()->unloaded);
}

TEST_F(Dbm_model_test, WrongModelTypeIsReportedEvenWithMessagesOff)
{
    struct Plain_model_files : Dbm_file_interface {
        zor_boolean preread_by_number(uint32_t, zor_node_rec*, Zor_dynstring* path) override
        {
            *path = "/defs/plain.zor";
            return true;
        }
        zor_boolean identify_model_file(const char*, zor_node_rec** kind, uint32_t* n) override
        {
            *kind = dbm_blob_kind("model");
            *n = 0;
            return true;
        }
    } files;
    dbm_install_files(&files, "test");
    // The previous visualiser is kept and given back below. The check between the two shows that
    // the load, which has to report its error all the same, leaves the messages off as it found
    // them.
    message_visualiser saved = disable_messages();
    Mes_print_capture out;
    EXPECT_EQ(dbm_load_user_definition(77), nullptr);
    std::string text = out.text();
    EXPECT_FALSE(mes_has_visualiser());  // switched off again
    enable_messages(saved);
    // The lines of the argument are catalogue texts too.
    EXPECT_NE(text.find("The following model file has the wrong model type.\n\n"
                        "File:       /defs/plain.zor\n"
                        "Number:     77\n"
                        "Expected:   udo, uda, udv\n"
                        "Found:      model\n"
                        "\nRemove the file."),
              std::string::npos)
        << text;
}

// A definition loaded by its number is read while its file is accessed
// under its kind, and its node keeps the file's name.
TEST_F(Dbm_model_test, DefinitionLoadedByNumberIsAccessedUnderItsKindAndNamed)
{
    // Decides what the reading interface returns: the node in the first half of each round, null
    // in the second. It is static so that the local struct can use it.
    static zor_node_rec* read_node = nullptr;
    zor_node_rec* node = dbm_new_node();
    node->name = "by_number";
    node->typ = appl_actions_of_application;
    node->number = unused_application + 907;
    // The node is entered by hand, as the read below makes none; it can then be found by the
    // number that the read reports, 49152 + 907 = 50059.
    nod_insert_node(node);
    read_node = node;
    struct Numbered_files : Dbm_file_interface {
        static std::string kind_name(const zor_node_rec* kind) { return kind != nullptr ? kind->name : "none"; }
        zor_boolean preread_by_number(uint32_t n, zor_node_rec* kind, Zor_dynstring* path) override
        {
            recorder->events.push_back("preread " + kind_name(kind) + " " + std::to_string(n));
            *path = "/defs/numbered";
            return true;
        }
        void postread_by_number(uint32_t, zor_node_rec* kind) override
        {
            recorder->events.push_back("postread " + kind_name(kind));
        }
        void access_by_number(uint32_t n, zor_node_rec* kind, zor_boolean on) override
        {
            recorder->events.push_back(std::string(on ? "access " : "release ") + kind_name(kind) + " " +
                                       std::to_string(n));
        }
        void attach_file_name_by_number(uint32_t n, zor_node_rec* kind, zor_node_rec* named) override
        {
            recorder->events.push_back("name " + kind_name(kind) + " " + std::to_string(n) + " " + named->name);
        }
        zor_boolean read_user_definition(Zor_basket_rec*, const char*, zor_node_rec*, zor_boolean, void*,
                                         uint32_t* n) override
        {
            recorder->events.push_back("read");
            *n = read_node != nullptr ? uint32_t(read_node->number) : 0;
            return read_node != nullptr;
        }
        // A udv file is read through this function, the other two kinds through
        // read_user_definition. Both record the same event, so one expected list serves all three
        // kinds.
        zor_node_rec* read_udv_file(const char*, zor_boolean) override
        {
            recorder->events.push_back("read");
            return read_node;
        }
    } files;
    dbm_install_files(&files, "test");

    const struct {
        const char* kind;
        zor_node_rec* (*load)(uint32_t);
    } kinds[] = {{"uda", dbm_load_uda_by_number}, {"udot", dbm_load_udo_by_number}, {"udv", dbm_load_udv_by_number}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        const std::string kind = k.kind;
        // The second half of the round before left this null.
        read_node = node;
        rec_.events.clear();
        EXPECT_EQ(k.load(42), node);
        // The hooks get the number that was asked for, 42, not the node's own 50059. The access is
        // released before the file name is attached, and postread closes the sequence.
        EXPECT_EQ(rec_.events, (std::vector<std::string>{"preread " + kind + " 42", "access " + kind + " 42", "read",
                                                         "release " + kind + " 42", "name " + kind + " 42 by_number",
                                                         "postread " + kind}));
        // Nothing read: the access is released all the same, no node is named.
        read_node = nullptr;
        rec_.events.clear();
        // Keeps what the failed load may print out of the test's output.
        Mes_print_capture quiet;
        EXPECT_EQ(k.load(43), nullptr);
        EXPECT_EQ(rec_.events, (std::vector<std::string>{"preread " + kind + " 43", "access " + kind + " 43", "read",
                                                         "release " + kind + " 43", "postread " + kind}));
    }
    // Taken out of the number lookup before it is freed, so that no entry is left pointing to
    // freed memory.
    nod_remove_node(node);
    node->name = nullptr;
    dbm_free_node(node);
}

TEST_F(Dbm_model_test, UnloadingWithUsersUnloadsTheUsersFirst)
{
    Definition udot;
    Definition uda;
    register_thing_pair(udot, uda, 901);
    static std::vector<const zor_node_rec*> order;
    // The list is static for the local struct's sake, so entries of an earlier run would still be
    // in it.
    order.clear();
    struct Forgetting : Dbm_basic_interface {
        // Called as each definition is unloaded, which makes the list the order of unloading.
        void forget_definition_file(zor_node_rec* n) override { order.push_back(n); }
    } basic;
    dbm_install_basic(&basic, "test");
    EXPECT_TRUE(dbm_unload_user_definition_with_users(udot.node, true));
    // The unload is asked for thing alone; make_thing depends on it and must go first, since it
    // would otherwise be left using an unloaded type.
    EXPECT_EQ(order, (std::vector<const zor_node_rec*>{uda.node, udot.node}));
    // Reading the numbers is still possible here because unloading leaves the nodes to the case,
    // which frees them below.
    EXPECT_EQ(nod_find_node(udot.node->number), nullptr);
    EXPECT_EQ(nod_find_node(uda.node->number), nullptr);
    for (Definition* d : {&udot, &uda}) {
        d->node->name = nullptr;
        dbm_free_node(d->node);
    }
}

TEST_F(Dbm_model_test, UnloadCheckRefusesWhatMustStayLoaded)
{
    Definition udot;
    Definition uda;
    register_thing_pair(udot, uda, 903);
    struct Case {
        const char* what;
        zor_node_rec* node;
        zor_node_rec* permanent;
        bool instanced;
        const char* message;  // none: the definition may go
    };
    // A permanent user blocks the definition it uses, and the message names the definition asked
    // about: thing is refused while make_thing is permanent. The reverse does not hold, so
    // make_thing may go while thing is permanent.
    const Case cases[] = {
        {"no definition", tst().o_point, nullptr, false, "Cannot unload Udx 'point' : Udx is not of type Udx"},
        {"free", udot.node, nullptr, false, nullptr},
        {"permanent", udot.node, udot.node, false, "Cannot unload Udx 'thing' : Udx is permanent loaded"},
        {"permanent user", udot.node, uda.node, false, "Cannot unload Udx 'thing' : Udx is permanent loaded"},
        {"permanent other", uda.node, udot.node, false, nullptr},
        {"instanced", udot.node, nullptr, true, "Cannot unload Udx 'thing' : Udx or dependend Udx are instanced"},
    };
    for (const Case& c : cases) {
        dbm_ud_set_permanent(c.permanent, true);
        Zor_object* instance = nullptr;
        if (c.instanced) {
            // An object of the user-defined type itself, so that the definition counts as
            // instanced. It is freed at the end of the round, or the later unload would meet it.
            instance = new Zor_object(basket(), udot.node, nullptr, 0, nullptr, udot.node);
            instance->close(false, true);
        }
        {
            Mes_print_capture out;
            EXPECT_EQ(dbm_ud_check_unload(c.node, true, nullptr), c.message == nullptr) << c.what;
            std::string text = out.text();
            if (c.message != nullptr)
                EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
            else
                EXPECT_EQ(text, "") << c.what;
        }
        {
            // Without the report flag: the same answer, silently.
            Mes_print_capture out;
            EXPECT_EQ(dbm_ud_check_unload(c.node, false, nullptr), c.message == nullptr) << c.what;
            EXPECT_EQ(out.text(), "") << c.what;
        }
        if (instance != nullptr)
            dbm_free_object(instance, 0);
        // The mark is taken off again in each round, as the next case uses the same two nodes and
        // would be refused for the wrong reason.
        dbm_ud_set_permanent(c.permanent, false);
    }
    // With no mark and no instance left, the same pair that was refused above can be unloaded.
    EXPECT_TRUE(dbm_unload_user_definition_with_users(udot.node, true));
    for (Definition* d : {&udot, &uda}) {
        d->node->name = nullptr;
        dbm_free_node(d->node);
    }
}
