// Descriptor files: writing and loading the rule tree, the type table and
// type indexes, the limit on types, and damaged or missing files.

#include "v3_fixture.h"

#include "v3_tables/v3_appl_file.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class V3_descriptor : public testing::Test {
protected:
    void TearDown() override
    {
        v3_reset_tables();
        v3_free_runtime_pools();
    }
    std::string appl() const { return (scratch_.path() / "basic_2.1.appl").string(); }
    std::string read_appl() const { return v3_file_bytes(appl()); }
    void write_appl(const std::string& bytes) const
    {
        ASSERT_TRUE(fut_write_file(appl().c_str(), bytes.data(), static_cast<int32_t>(bytes.size())));
    }
    V3_scratch scratch_;
};

TEST_F(V3_descriptor, LoadedTreeFillsTheTypeTableAndTypeLists)
{
    ASSERT_TRUE(v3_fixture_start(scratch_.path()));
    const V3_tables& t = v3_tables();
    ASSERT_NE(t.application[0], nullptr);
    EXPECT_STREQ(t.application[0]->text, "basic_2.1");
    EXPECT_EQ(t.application[0]->number, 21);
    for (auto [number, text] : {std::pair{10, "point"}, {11, "point_xy"}, {12, "x"}, {21, "line_pp"}, {55, "layer"},
                                {61, "layer_def"}, {100, "real"}}) {
        v3_rule_node* node = v3_type_node(0, number);
        ASSERT_NE(node, nullptr) << number;
        EXPECT_STREQ(node->text, text);
        EXPECT_EQ(node->application, 0);
        EXPECT_EQ(v3_code_of(node), number);
    }
    EXPECT_EQ(v3_type_node(0, 14), nullptr);
    EXPECT_EQ(v3_type_node(1, 10), nullptr);
    // References within the file became pointers to their nodes.
    EXPECT_EQ(v3_type_node(0, 22)->sub2, v3_type_node(0, 10));
    EXPECT_EQ(v3_type_node(0, 12)->sub2, v3_type_node(0, 100));
    EXPECT_EQ(v3_special().layer, v3_type_node(0, 55));
    EXPECT_EQ(v3_special().group_definition, v3_type_node(0, 56));
    EXPECT_EQ(v3_special().user, nullptr);

    // Type indexes in list order; the all-types list leaves the layer out.
    EXPECT_EQ(v3_type_index(10, 0), 0);
    EXPECT_EQ(v3_type_index(20, 0), 1);
    EXPECT_EQ(v3_type_index(55, 0), 3);
    EXPECT_EQ(t.type_count, 4);
    std::string all;
    for (const v3_type_list* l = t.all_types; l; l = l->next)
        all += std::to_string(l->primitive) + " ";
    EXPECT_EQ(all, "10 20 51 ");
    // The descriptor's value sizes became the value pools' record sizes.
    EXPECT_EQ(v3_type_node(0, 101)->count, static_cast<int16_t>(sizeof(v3_layer_record)));
    EXPECT_NE(v3_node_pool(v3_type_node(0, 100)), nullptr);
}

TEST_F(V3_descriptor, WrittenAgainTheImageIsTheSame)
{
    V3_fixture_tree tree;
    tree.build();
    ASSERT_TRUE(v3_appl_write(appl(), tree.root, {{"deridu_1.0", 10, 1}}));
    const std::string first = read_appl();
    EXPECT_EQ(first.size() % 88, 0u);
    EXPECT_EQ(std::string(first.data() + 16), "deridu_1.0");
    EXPECT_EQ(std::string(first.data() + 1408 + 16), "basic_2.1");
    V3_fixture_tree again;
    again.build();
    ASSERT_TRUE(v3_appl_write(appl(), again.root, {{"deridu_1.0", 10, 1}}));
    EXPECT_EQ(read_appl(), first);
}

TEST_F(V3_descriptor, DamagedFilesAreRefused)
{
    ASSERT_TRUE(v3_fixture_start(scratch_.path()));
    const std::string good = read_appl();
    v3_reset_tables();
    auto offset_field = [](std::string bytes, std::size_t node, std::size_t field, uint32_t value) {
        std::memcpy(&bytes[1408 + node * 88 + field], &value, 4);
        return bytes;
    };
    const std::string damaged[] = {
        good.substr(0, good.size() - 3),                  // not a whole number of nodes
        good.substr(0, 1408),                             // no root
        offset_field(good, 0, 4, 1409),                   // a link into the middle of a node
        offset_field(good, 0, 4, static_cast<uint32_t>(good.size())), // past the end
        offset_field(good, 1, 0, 1408),                   // a cycle back to the root
        offset_field(good, 0, 0, 1408),                   // the root its own sibling
    };
    for (const std::string& bytes : damaged) {
        write_appl(bytes);
        Mes_print_capture capture;
        v3_rule_node* root = nullptr;
        EXPECT_EQ(v3_appl_load(&root, appl().substr(0, appl().size() - 5)), -4);
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(capture.text(), "can't read " + appl() + "\n");
        EXPECT_EQ(v3_tables().last_application, -1);
    }
    std::string bad_kind = good;
    bad_kind[1408 + 54] = 11;
    write_appl(bad_kind);
    Mes_print_capture capture;
    v3_rule_node* root = nullptr;
    EXPECT_EQ(v3_appl_load(&root, appl().substr(0, appl().size() - 5)), -4);
}

TEST_F(V3_descriptor, MissingFileSkipsItsApplicationWithAMessage)
{
    ASSERT_TRUE(v3_fixture_start(scratch_.path()));
    v3_reset_tables();
    std::filesystem::remove(appl());
    Mes_print_capture capture;
    EXPECT_FALSE(v3_load_application("basic_2.1"));
    EXPECT_NE(capture.text().find("can't open " + appl() + "\n"), std::string::npos);
    EXPECT_NE(capture.text().find("application basic_2.1 is not loaded\n"), std::string::npos);
    EXPECT_EQ(v3_tables().application[0], nullptr);
    EXPECT_EQ(v3_entry(0), nullptr);
}

TEST_F(V3_descriptor, MoreTypesThanALayerHoldsAreRefused)
{
    Mes_print_capture capture;
    EXPECT_TRUE(v3_fixture_start(scratch_.path(), 46));
    EXPECT_EQ(v3_tables().type_count, 50);
    EXPECT_FALSE(v3_fixture_start(scratch_.path(), 47));
    EXPECT_NE(capture.text().find("the applications declare 51 primitive types, a layer holds 50"), std::string::npos);
}

TEST_F(V3_descriptor, FindingApplicationsAndPrimitives)
{
    ASSERT_TRUE(v3_fixture_start(scratch_.path()));
    EXPECT_EQ(v3_find_application("basic_2.1", 21, 0, 0), 0);
    EXPECT_EQ(v3_find_primitive(v3_tables().application[0], "line"), v3_type_node(0, 20));
    EXPECT_EXIT(v3_find_primitive(v3_tables().application[0], "circle"), testing::ExitedWithCode(2),
                "");
}

} // namespace

#include "v3_tables/v3_rule_builder.h"

#include <functional>

namespace {

TEST_F(V3_descriptor, AnExtensionTakesTheFlagsOfWhatItExtendsOred)
{
    ASSERT_TRUE(v3_fixture_start(scratch_.path()));
    // A second application whose "point" extends the first one's; both
    // carry the visible-type flag, the extension also "imp".
    V3_rule_builder b;
    v3_rule_node* more = b.value_type(12, "more", 4);
    // A value description makes it a primitive's extension, not a command's.
    v3_rule_node* ext = b.primitive(10, "point", {b.definition(11, "point_more", {})}, more);
    v3_set_flag(ext, v3_node_flags::ext);
    v3_set_flag(ext, v3_node_flags::imp);
    v3_rule_node* root = b.application("other_1.0", 10, {ext}, {}, {more});
    // Its own nodes name reference 1 (itself), the extension reference 0.
    std::function<void(v3_rule_node*)> own = [&](v3_rule_node* n) {
        for (; n; n = n->next) {
            n->application_ref = 1;
            own(n->sub);
        }
    };
    own(root);
    ext->application_ref = 0;
    const std::string other = (scratch_.path() / "other_1.0.appl").string();
    ASSERT_TRUE(v3_appl_write(other, root, {{"basic_2.1", 21, 0}}));
    static V3_application_entry entry;
    std::snprintf(entry.name, sizeof entry.name, "other_1.0");
    v3_register_semantics(&entry);
    ASSERT_TRUE(v3_load_application("other_1.0"));
    v3_rule_node* loaded = v3_type_node(1, 10);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(v3_flag(loaded, v3_node_flags::sel));
    EXPECT_TRUE(v3_flag(loaded, v3_node_flags::imp));
    EXPECT_TRUE(v3_flag(loaded, v3_node_flags::ext));
    EXPECT_FALSE(v3_flag(loaded, 68, 7));
}

} // namespace

#include "v3_tables/v3_rule_lists.h"

namespace {

// Lists run through the second links; the first ones are left alone but
// where a list is taken from the source's first next.
TEST(V3_rule_lists, LastAppendAndUnlinkFollowTheSecondLinks)
{
    v3_rule_node a, b, c;
    a.next2 = &b;
    b.next2 = &c;
    a.next = &c; // a first link that must not be followed
    b.next = &a;
    v3_rule_node* last = &b;
    rule_list_last(&a, &last);
    EXPECT_EQ(last, &c);
    rule_list_last(nullptr, &last);
    EXPECT_EQ(last, &c);

    // The source's list is taken through its header's first next.
    v3_rule_node target, target_header, t1, source, source_header, s1, s2;
    target.sub2 = &target_header;
    target_header.next2 = &t1;
    source.sub2 = &source_header;
    source_header.next = &s1;
    source_header.next2 = &s2;
    EXPECT_EQ(rule_list_append(&source, &target), &t1);
    EXPECT_EQ(t1.next2, &s1);
    EXPECT_EQ(target_header.next2, &t1);
    // An empty target list: its header takes the source's list.
    v3_rule_node empty, empty_header;
    empty.sub2 = &empty_header;
    EXPECT_EQ(rule_list_append(&source, &empty), &empty_header);
    EXPECT_EQ(empty_header.next2, &s1);
    EXPECT_EQ(rule_list_append(&source, nullptr), nullptr);

    // Unlinking at level 2 of the merged tree: root -> h1 -> h2 -> x -> y -> z.
    v3_rule_node root, h1, h2, x, y, z;
    root.sub2 = &h1;
    h1.sub2 = &h2;
    h1.next2 = &y; // the level-1 list also names y: it must stay
    h2.next2 = &x;
    x.next2 = &y;
    y.next2 = &z;
    v3_rule_node* saved = v3_tables().global_root;
    v3_tables().global_root = &root;
    rule_list_unlink(2, &y);
    v3_tables().global_root = saved;
    EXPECT_EQ(x.next2, &z);
    EXPECT_EQ(y.next2, nullptr);
    EXPECT_EQ(h1.next2, &y);
    EXPECT_EQ(h2.next2, &x);
}

} // namespace
