// The basic application loaded from the installation data that its tool
// makes: its tables, type flags and texts, and a model of layers, groups
// and a table opened, walked, written and read back to the same bytes.

#include "v3_basic_fixture.h"

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_basic_records.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_language.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Checks what loading leaves in the tables: the flags, the value sizes, the number of types and
// the languages. Later tests rely on several of these, such as the nil definition and the layer
// record's size.
TEST_F(V3_basic_model, TheApplicationLoadsWithItsFlagsSizesAndTexts)
{
    EXPECT_STREQ(v3_tables().application[0]->text, "basic_2.1");
    EXPECT_EQ(v3_entry(0)->version_word, 0x00010015u);
    EXPECT_EQ(v3_entry(0)->head_mark, v3_entry_head_mark);
    EXPECT_EQ(v3_entry(0)->end_mark, v3_entry_end_mark);
    // Type flags set after loading.
    EXPECT_TRUE(v3_flag(v3_type_node(0, 61), v3_node_flags::epp));
    // Each flag is sampled on different nodes, so one missed step in the flag setting fails on its
    // own line.
    EXPECT_TRUE(v3_flag(v3_type_node(0, 54), v3_node_flags::epp));
    EXPECT_TRUE(v3_flag(v3_type_node(0, 103), v3_node_flags::imp));
    EXPECT_TRUE(v3_flag(v3_type_node(0, 56), v3_node_flags::spt));
    EXPECT_TRUE(v3_flag(v3_type_node(0, 130), v3_node_flags::nac));
    EXPECT_TRUE(v3_flag(v3_type_node(0, 151), v3_node_flags::nna));
    EXPECT_EQ(v3_type_node(0, 89)->field58, -2);
    // Value sizes became the records' sizes; commands have none.
    EXPECT_GE(v3_type_node(0, v3_basic::layer_record)->count, 716);
    // Only lower bounds are checked for the two large records, 716 and 408 bytes, while the name
    // string must be exactly 32.
    EXPECT_GE(v3_type_node(0, v3_basic::row_index)->count, 408);
    EXPECT_EQ(v3_type_node(0, v3_basic::namestr)->count, 32);
    EXPECT_EQ(v3_entry(0)->value_size(v3_type_node(0, 119)), 0);
    // Six primitives; the commands are not types.
    EXPECT_EQ(v3_tables().type_count, 6);
    // The nil test further down makes its element from this definition, so it must exist after
    // loading.
    EXPECT_NE(v3_special().nil_value_definition, nullptr);
    // The languages: deutsch first and current.
    ASSERT_EQ(language_list().size(), 2u);
    EXPECT_EQ(language_current()->name, "deutsch");
    EXPECT_STREQ(v3_prompt_text(40), "Name der Ebene:");
    // The switch works at once: the same prompt number 40 gives the other text on the next call,
    // without loading again.
    language_switch("english");
    EXPECT_STREQ(v3_prompt_text(40), "Layer name:");
    EXPECT_STREQ(v3_error_text(49), "The layer is locked.");
}

// Builds a model with nested layers and groups that refer across layers, writes it, reads it and
// writes it again. Equal bytes at the end show that reading lost and added nothing the file
// records.
TEST_F(V3_basic_model, AModelIsWalkedInDependencyOrderAndWrittenBackToTheSameBytes)
{
    std::string name = path("plant");
    Mes_print_capture capture;
    ASSERT_EQ(v3_open_model(name), 1); // no file yet: an empty model
    v3_element* top = v3_top_layer;
    EXPECT_EQ(v3_layer_of(top)->state, v3_layer_active);
    v3_element* walls = layer(top, "walls");
    EXPECT_EQ(v3_layer_of(walls)->state, v3_layer_inactive);
    EXPECT_EQ(v3_layer_of(walls)->application_map[5], -1);
    v3_element* doors = layer(walls, "doors");
    // Colour and lock are set away from the values of a plain layer, so that their loss on the way
    // through the file would show.
    doors->colour = 6;
    v3_layer_of(doors)->lock = 1;
    v3_element* parts = table(doors, "parts.tab", "parts");
    v3_element* screws = table(top, "screws.tab", "screws");
    // The members lie in different layers, one in doors and one in the top layer, so the order of
    // the walk cannot simply follow the layers.
    v3_element* both = group(top, {parts, screws});
    // A group that contains a group makes the chain two steps deep: the tables first, then both,
    // then this one.
    group(walls, {both, screws});
    ASSERT_TRUE(fil_write_all(top, name.c_str()));
    const std::string written = v3_file_bytes(path("plant.top"));

    std::string again = path("plant");
    ASSERT_EQ(v3_open_model(again), 0) << capture.text();
    // Elements that the reader had to leave out would be listed here, so an empty list means that
    // the file was read whole.
    EXPECT_TRUE(fil_dropped_elements().empty());
    // The walk of the converter: every element after what it refers to,
    // with its parameters.
    std::vector<std::string> listed;
    std::vector<v3_element*> order;
    v3_for_each_in_dependency_order(v3_top_layer, [&](v3_element* e) {
        order.push_back(e);
        // Each element becomes one text line: type and number, then a table's file, name and size,
        // or the numbers of a group's members. Comparing text checks all of this in one search.
        std::string line = std::string(e->primitive->text) + " " + std::to_string(e->number);
        if (e->primitive == v3_special().table)
            line += std::string(" ") + static_cast<const char*>(v3_get_par_element(e, 155)) + " " +
                    static_cast<const char*>(v3_get_par_element(e, 69)) + " " +
                    std::to_string(*static_cast<const int16_t*>(v3_get_par_element(e, 74)));
        // A group's members hang as a list of slots below its parameter 52, in the order in which
        // they were given.
        if (e->primitive == v3_special().group)
            for (v3_value_slot* s = v3_get_par_slot(e, 52)->sub(); s; s = s->next)
                line += " " + std::to_string(s->element()->number);
        listed.push_back(line);
    });
    // The two tables and the two groups. The layers are not handed out by this walk.
    ASSERT_EQ(order.size(), 4u);
    // Gives an element's place in the walk. A missing number gives order.size(), past every real
    // place, so the comparisons below fail if the earlier element of a pair is missing.
    auto at = [&](int number) {
        for (std::size_t k = 0; k < order.size(); ++k)
            if (order[k]->number == number)
                return k;
        return order.size();
    };
    EXPECT_LT(at(parts->number), at(both->number));
    EXPECT_LT(at(screws->number), at(both->number));
    // Here the comparison with the size checks that the group was found at all.
    EXPECT_LT(at(both->number), order.size());
    std::string all;
    for (const std::string& l : listed)
        all += l + "\n";
    // The searched text ends with a newline, so nothing may follow the 24 on that line.
    EXPECT_NE(all.find("tab " + std::to_string(parts->number) + " parts.tab parts 24\n"), std::string::npos) << all;
    EXPECT_NE(all.find("group " + std::to_string(both->number) + " " + std::to_string(parts->number) + " " +
                       std::to_string(screws->number) + "\n"),
              std::string::npos)
        << all;
    // The layers came back with their names, states, locks and colours.
    v3_element* doors_again = v3_find_element_in_layer(doors->number, v3_top_layer);
    bool found = false;
    // The layer is found by its name, and the checks inside run only if it exists. That is why
    // found must be tested afterwards.
    v3_traverse(v3_top_layer, nullptr, v3_special().layer, 2, 0, false, [&](v3_element* l) {
        if (std::strcmp(v3_layer_of(l)->name, "doors") == 0) {
            found = true;
            EXPECT_EQ(v3_layer_of(l)->lock, 1);
            EXPECT_EQ(l->colour, 6);
            // The containing layer is checked too, so the nesting came back and not just a flat
            // set of layers.
            EXPECT_STREQ(v3_layer_of(l->layer)->name, "walls");
        }
    });
    EXPECT_TRUE(found);
    (void)doors_again;

    std::string copy = path("copy");
    ASSERT_TRUE(fil_write_all(v3_top_layer, copy.c_str()));
    // The second file has another name, so equal bytes also show that the name does not enter the
    // contents.
    EXPECT_EQ(v3_file_bytes(path("copy.top")), written);
}

// No old file is stored for this test. It writes a present model and changes the application's
// name in the bytes to the first version.
TEST_F(V3_basic_model, AModelOfTheFirstVersionIsRead)
{
    std::string name = path("old");
    Mes_print_capture capture;
    v3_open_model(name);
    table(v3_top_layer, "old.tab", "old");
    ASSERT_TRUE(fil_write_all(v3_top_layer, name.c_str()));
    std::string bytes = v3_file_bytes(path("old.top"));
    const std::size_t at = bytes.find("basic_2.1");
    ASSERT_NE(at, std::string::npos);
    // Both names are 9 characters long, so the bytes after them keep their places in the file.
    bytes.replace(at, 9, "basic_1.0");
    ASSERT_TRUE(fut_write_file(path("old.top").c_str(), bytes.data(), static_cast<int32_t>(bytes.size())));
    std::string again = path("old");
    EXPECT_EQ(v3_open_model(again), 0) << capture.text();
    int tables = 0;
    // The comparison gives a bool that adds 1 for a table and 0 for anything else.
    v3_traverse(v3_top_layer, v3_tables().all_types, nullptr, 2, 0, false,
                [&](v3_element* e) { tables += e->primitive == v3_special().table; });
    EXPECT_EQ(tables, 1);
}

// The seeds of the basic model reader's fuzz target, into
// $V3_BASIC_SEED_DIR: an empty model and one of layers, groups and tables.
class V3_basic_seeds : public V3_basic_model {};

TEST_F(V3_basic_seeds, ModelsOfTheBasicApplicationReadBack)
{
    const char* dir = std::getenv("V3_BASIC_SEED_DIR");
    // Without the variable the files go to the test's own folder, so the test runs the same way
    // but leaves no seeds elsewhere.
    const fs::path folder = dir ? fs::path(dir) : root_;
    Mes_print_capture capture;
    std::string empty = (folder / "basic_empty").string();
    v3_open_model(empty);
    ASSERT_TRUE(fil_write_all(v3_top_layer, empty.c_str()));
    std::string full = (folder / "basic_full").string();
    v3_open_model(full);
    v3_element* walls = layer(v3_top_layer, "walls");
    v3_element* a = table(walls, "a.tab", "a");
    // The quotes in the name make the reader meet quoted text in the full seed.
    v3_element* b = table(v3_top_layer, "b.tab", "b \"quoted\"");
    group(walls, {a, b});
    ASSERT_TRUE(fil_write_all(v3_top_layer, full.c_str()));
    // Both files are opened again, and 0 is the answer for a model that was read. A seed that
    // could not be read would fail here.
    for (std::string name : {empty, full})
        EXPECT_EQ(v3_open_model(name), 0) << name;
    v3_release_lock();
}

TEST_F(V3_basic_model, JournalLineOfALayerAndTheModelNameRequest)
{
    v3_flags().journal = true;
    v3_journal().enabled = true;
    v3_flags().no_wait = true;
    std::string name = path("journal");
    Mes_print_capture capture;
    v3_open_model(name);
    v3_element* l = layer(v3_top_layer, "store");
    v3_layer_of(l)->lock = 1;
    // With these last two arguments the edit line is written; the call for the table below swaps
    // them and gets the creation statement.
    v3_journal_element(l, l->number, true, false);
    // The file is read by its path on the next line, so what is still buffered must be written out
    // first.
    std::fflush(v3_journal().file);
    const std::string text = v3_file_bytes(path("journal.tst"));
    EXPECT_NE(text.find(" edit (  e" + std::to_string(l->number) + " ,  \"store\" , \"inactive\" , true  )\n"),
              std::string::npos)
        << text;

    // A table's texts in its creation statement, quoted with escapes.
    v3_element* t = table(v3_top_layer, "C:\\parts.tab", "say \"hi\"");
    v3_journal_element(t, t->number, false, true);
    std::fflush(v3_journal().file);
    const std::string after = v3_file_bytes(path("journal.tst"));
    // In the source text each pair of backslashes is one character. The table's file has a single
    // backslash, and the journal must hold two.
    EXPECT_NE(after.find(" \"C:\\\\parts.tab\" "), std::string::npos) << after;
    EXPECT_NE(after.find(" \"say \\\"hi\\\"\" "), std::string::npos) << after;
    EXPECT_NE(after.find(" 24 "), std::string::npos) << after;

    // The request drops "paper" from the last part of the name, but only for a name that begins
    // with '#'. The second name below is the same without that sign and stays as it is.
    std::snprintf(v3_layer_of(v3_top_layer)->name, v3_layer_name_size, "#symbols/paperA4");
    appl_request(0, v3_top_layer, 0);
    EXPECT_STREQ(v3_layer_of(v3_top_layer)->name, "#symbols/A4");
    std::snprintf(v3_layer_of(v3_top_layer)->name, v3_layer_name_size, "symbols/paperA4");
    appl_request(0, v3_top_layer, 0);
    EXPECT_STREQ(v3_layer_of(v3_top_layer)->name, "symbols/paperA4");
}

// Counts the calls of the function below, since the status alone cannot tell a new failure from a
// remembered one.
int computations = 0;
void failing(v3_element*, uint8_t* status)
{
    ++computations;
    *status = 0;
}

TEST_F(V3_basic_model, TheValueFunctionProtocol)
{
    std::string name = path("values");
    Mes_print_capture capture;
    v3_open_model(name);
    // A new element to be checked whose first computation fails is
    // deleted; asking again answers the failure without computing.
    v3_element* e = nullptr;
    // The true marks the element as new and to be checked. The element made further down with
    // false passes through the same failure and is kept.
    v3_new_element(&e, v3_special().group, v3_special().group_definition, true, nullptr);
    ASSERT_NE(e, nullptr);
    computations = 0;
    // The first round computes and fails; the second must answer 0 from the element's state alone,
    // so the count stays at 1.
    for (int k = 0; k < 2; ++k) {
        uint8_t status = 255;
        void* value = nullptr;
        v3_basic_value_frame(e, &value, &status, failing);
        EXPECT_EQ(status, 0);
    }
    EXPECT_EQ(computations, 1);
    // The element is marked as deleted but can still be read here, as the line below does.
    EXPECT_TRUE(v3_is_deleted(e));
    EXPECT_FALSE(e->state & v3_state_valid);
    // One that is not new keeps its display flags.
    v3_element* kept = nullptr;
    v3_new_element(&kept, v3_special().group, v3_special().group_definition, false, nullptr);
    uint8_t status = 255;
    // The caller may pass null for the value when only the status matters.
    v3_basic_value_frame(kept, nullptr, &status, failing);
    EXPECT_FALSE(v3_is_deleted(kept));
    uint8_t none = 255;
    // A missing element is answered with a failure status, so callers need not test for null
    // first.
    v3_basic_value_frame(nullptr, nullptr, &none, failing);
    EXPECT_EQ(none, 0);

    // The bound value functions: a group is always valid.
    v3_element* g = group(v3_top_layer, {});
    // Starts as 0, so the 255 must have been written by the evaluation.
    uint8_t answer = 0;
    appl_evaluate(g, &answer);
    EXPECT_EQ(answer, 255);
    EXPECT_TRUE(g->state & v3_state_valid);
    // Drawing a group only marks it computed.
    v3_element* h = group(v3_top_layer, {});
    // Clears just this one bit and leaves the others, so the drawing has something to set again.
    // The cast is needed because ~ yields an int.
    h->state &= static_cast<uint8_t>(~v3_state_computed);
    const uint8_t display = h->display;
    v3_basic_draw(h);
    EXPECT_TRUE(h->state & v3_state_computed);
    // Drawing does not make the group valid. In contrast to g above, h has not been evaluated.
    EXPECT_FALSE(h->state & v3_state_valid);
    EXPECT_EQ(h->display, display);
}

TEST_F(V3_basic_model, FreeingALayerFreesItsContentsAndAGroupLeavesItsMembers)
{
    std::string name = path("free");
    Mes_print_capture capture;
    v3_open_model(name);
    v3_element* store = layer(v3_top_layer, "store");
    v3_element* a = table(store, "a.tab", "a");
    // No pointer is kept to this table. Freeing its layer must find it through the layer's
    // contents.
    table(store, "b.tab", "b");
    v3_element* g = group(v3_top_layer, {a});
    // The count is taken after all elements are made, so the differences below come from freeing
    // alone.
    const int32_t before = pool_in_use(v3_pools().element);
    v3_free_element(g);
    // One less means that only the group went; its member a stays in the layer.
    EXPECT_EQ(pool_in_use(v3_pools().element), before - 1);
    v3_free_element(store);
    // The layer and its two tables make three more, so 1 + 3 = 4 in all.
    EXPECT_EQ(pool_in_use(v3_pools().element), before - 4);
}

TEST_F(V3_basic_model, WithoutItsDescriptorTheApplicationIsSkippedWithAMessage)
{
    // The file must go before the start below, since that is when the application is loaded.
    fs::remove(root_ / "basic_2.1.appl");
    Mes_print_capture capture;
    EXPECT_FALSE(v3_start_basic_system());
    EXPECT_NE(capture.text().find("application basic_2.1 is not loaded"), std::string::npos);
    // The entry is null for an application that was not loaded, so code that fetches an entry must
    // be ready for that.
    EXPECT_EQ(v3_entry(0), nullptr);
}

} // namespace

namespace {

// The top layer's nil element is an element like the others: written,
// read back with its number, referred to, and written again to the same
// bytes; a second read does not add another.
TEST_F(V3_basic_model, TheTopLayersNilElementIsWrittenAndReadBackOnce)
{
    std::string name = path("nil");
    Mes_print_capture capture;
    v3_open_model(name);
    v3_element* nil = nullptr;
    v3_new_element(&nil, v3_special().nil, v3_special().nil_value_definition, false, nullptr);
    v3_element_attach(v3_top_layer, nil, true, 0, false);
    // The group gives the nil element a user, so the test can follow a reference to it through the
    // file.
    v3_element* holder = group(v3_top_layer, {nil});
    const int32_t nil_number = nil->number;
    // The next free number is kept to show that reading does not use one up for a further nil
    // element.
    const int32_t next = v3_layer_of(v3_top_layer)->next_number;
    ASSERT_TRUE(fil_write_all(v3_top_layer, name.c_str()));
    const std::string written = v3_file_bytes(path("nil.top"));

    // Collects the nil elements of the whole model, so that both a lost and a doubled one show in
    // the count.
    auto nils = [] {
        std::vector<v3_element*> found;
        v3_traverse(v3_top_layer, nullptr, v3_special().nil, 2, 0, true, [&](v3_element* e) { found.push_back(e); });
        return found;
    };
    // Round 0 reads the file of the model built above; round 1 reads the one written at the end of
    // round 0. An element added by reading would therefore show at the latest in the second round.
    for (int round = 0; round < 2; ++round) {
        std::string again = path("nil");
        ASSERT_EQ(v3_open_model(again), 0) << capture.text();
        const std::vector<v3_element*> found = nils();
        ASSERT_EQ(found.size(), 1u) << round;
        EXPECT_EQ(found[0]->number, nil_number);
        EXPECT_EQ(found[0]->definition, v3_special().nil_value_definition);
        EXPECT_EQ(v3_layer_of(v3_top_layer)->next_number, next);
        v3_element* g = v3_find_element_in_layer(holder->number, v3_top_layer);
        ASSERT_NE(g, nullptr);
        // Pointers are compared: the group must refer to the very element found by the walk, not
        // to another with the same number.
        EXPECT_EQ(v3_get_par_slot(g, 52)->sub()->element(), found[0]);
        ASSERT_TRUE(fil_write_all(v3_top_layer, again.c_str()));
        EXPECT_EQ(v3_file_bytes(path("nil.top")), written) << round;
    }
}

} // namespace

// The top layer's formal parameters belong to the model that was opened: a
// model opened after one that had some starts without them and writes none.
TEST_F(V3_basic_model, AModelOpenedAfterOneWithFormalParametersHasNone)
{
    Mes_print_capture capture;
    std::string first = path("with");
    v3_open_model(first);
    v3_make_user_parameter(group(v3_top_layer, {}));
    // Makes sure that the first model really has a formal parameter; without one the checks on the
    // second model would prove nothing.
    ASSERT_NE(v3_top_layer->definition->sub2->next2, nullptr);
    ASSERT_TRUE(fil_write_all(v3_top_layer, first.c_str()));

    std::string second = path("without");
    v3_open_model(second);
    // The header node stays when there are no parameters. The list after it must be empty and its
    // count 0, and both are checked since they are kept apart.
    const v3_rule_node* header = v3_top_layer->definition->sub2;
    EXPECT_EQ(header->next2, nullptr);
    EXPECT_EQ(header->count, 0);
    EXPECT_EQ(v3_layer_of(v3_top_layer)->user_parameters, nullptr);
    ASSERT_TRUE(fil_write_all(v3_top_layer, second.c_str()));
    // Read back, each has its own.
    for (auto [name, count] : {std::pair{"without", 0}, std::pair{"with", 1}}) {
        std::string again = path(name);
        ASSERT_EQ(v3_open_model(again), 0) << name;
        // The model without parameters is read first and the one with a parameter second, so each
        // count must come from its own file.
        EXPECT_EQ(v3_top_layer->definition->sub2->count, count) << name;
        int nodes = 0;
        // The list is walked as well, so a count that does not match the number of linked nodes
        // fails.
        for (const v3_rule_node* n = v3_top_layer->definition->sub2->next2; n; n = n->next2)
            ++nodes;
        EXPECT_EQ(nodes, count) << name;
    }
}
