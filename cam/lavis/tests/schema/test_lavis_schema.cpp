// The structure view's schema, registered after "basic" alone: the numbers
// of the nodes that other modules change or refer to, the order of its
// lists and the visualisation method it hangs into the basic object "user".

#include "basic_core/basic_register.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_viewing.h"
#include "lavis_core/lavis_register.h"
#include "lavis_schema/lavis_nodes_tree.h"
#include "lavis_schema/lavis_nodes_objects.h"
#include "lavis_schema/lavis_nodes_enums.h"
#include "lavis_schema/lavis_nodes_actions_lavis.h"
#include "lavis_schema/lavis_nodes_menus.h"
#include "lavis_schema/lavis_nodes_viewports.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Checks the node tables of two registered modules by walking their linked records directly. The
// fixture registers both modules and builds the applications once for the process, and the tests
// then only read the shared static nodes. One test pins numbers, types and single links; the other
// turns lists into name vectors through names() and compares them in order.
class Lavis_schema : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs before each test, but the nodes are global, so the static flag lets just the
        // first run register. "basic" goes first because a node of this module hangs into its
        // object "user".
        static bool done = false;
        if (done)
            return;
        done = true;
        basic_module_register();
        lavis_module_register();
        dbm_init_applications();
    }
};

// Below an owner, the list heads form a chain through down, each with the negated kind as its typ;
// a head's entries follow through right. The walk ends at null or at the first typ that is not
// negative. An owner without a head of that kind gives an empty vector.
Names names(const zor_node_rec* owner, int kind)
{
    Names texts;
    for (const zor_node_rec* h = owner->down; h != nullptr && h->typ < 0; h = h->down)
        if (h->typ == -kind)
            for (const zor_node_rec* n = h->right; n != nullptr; n = n->right)
                texts.emplace_back(n->name != nullptr ? n->name : n->down != nullptr ? n->down->name : "");
    return texts;
}

TEST_F(Lavis_schema, NodesThatOtherModulesUseHaveTheirNumbers)
{
    struct Numbered {
        const zor_node_rec* node;
        uint32_t index;
        int16_t typ;
    };
    const Numbered cases[] = {
        {&n_lavis_structure, 13, appl_viewporttypes_of_application},
        {&n_lavis_structure_view, 192, appl_popup_menus_of_application},
        {&n_lavis_structure_view_zoom_out, 200, appl_ref_action_of_popup_element},
        {&n_lavis_ag_lavis, 16, appl_actiongroups_of_application},
        {&n_lavis_lavis, 189, appl_menus_of_application},
        {&n_lavis_view_centerstruct, 176, appl_actions_of_application},
        {&n_lavis_viewport_detailstr_overview_vp_rect, 174, appl_ref_value_of_par},
        {&n_lavis_user_structure, 20, appl_visualisation_methods_of_object},
    };
    for (const Numbered& c : cases) {
        // The module's number sits above the low 14 bits and the node's index in them: 8046 *
        // 16384 + 13 = 131825677, the literal checked below for n_lavis_structure.
        EXPECT_EQ(c.node->number, (8046u << 14) + c.index) << c.node->name;
        EXPECT_EQ(c.node->typ, c.typ) << c.node->name;
    }
    EXPECT_EQ(n_lavis_structure.number, 131825677u);
    EXPECT_EQ(n_lavis_viewport_detailstr_overview_vp_rect.codeset, uint32_t(att_par_cursor));
    EXPECT_EQ(n_lavis_structure_view_zoom_out.down, &n_basic_view_zoom_out);
}

TEST_F(Lavis_schema, ListsKeepTheTablesOrder)
{
    // Whole vectors are compared, so a missing, extra or swapped entry fails.
    EXPECT_EQ(names(&n_lavis_ag_lavis, appl_ref_actions_of_actiongroup),
              (Names{"udo_create", "udo_attach", "udo_detach", "view_showsubstruct", "view_expandstruct1",
                     "view_togglestruct", "viewport_detailstr", "view_centerstruct"}));
    EXPECT_EQ(names(&n_lavis_lavis, appl_ref_actiongroups_of_menu), Names{"ag_lavis"});
    EXPECT_EQ(names(&n_lavis_structure_view, appl_entries_of_popup_menu),
              (Names{"edit_layer", "resize", "move", "front", "back", "pan", "zoom_in", "zoom_out", "view",
                     "visualisation"}));
    EXPECT_EQ(names(&n_lavis_structure, appl_ref_popup_of_viewporttype), Names{"popup"});
    EXPECT_EQ(names(&n_lavis_structure, appl_ref_additional_value_of_viewporttype), Names{"val"});
    EXPECT_EQ(names(&n_lavis_orientation, appl_enum_fields_of_enum), (Names{"horizontal", "vertical"}));
    EXPECT_EQ(names(&n_lavis, appl_actions_of_application).size(), 8u);
    // Hung into "user" right after "by_group", not under the module's root.
    const Names vis = names(&n_basic_user, appl_visualisation_methods_of_object);
    // Stops the test before the indexing below could run past the end; entries after the third are
    // left open.
    ASSERT_GE(vis.size(), 3u);
    EXPECT_EQ(vis[0], "full");
    EXPECT_EQ(vis[1], "by_group");
    EXPECT_EQ(vis[2], "structure");
    EXPECT_EQ(names(&n_lavis_user_structure, appl_ref_viewporttypes_of_vis_method), Names{"structure"});
    const Zor_application* app = dbm_find_application("lavis");
    ASSERT_NE(app, nullptr);
    // Starts at the first entry behind the group's first list head; each must carry the group's
    // own application index.
    for (const zor_node_rec* n = n_lavis_ag_lavis.down->right; n != nullptr; n = n->right)
        EXPECT_EQ(n->applic_index, n_lavis_ag_lavis.applic_index);
}

}  // namespace
