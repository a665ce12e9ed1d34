// The join of two row selections in the dialog: the column indexes that
// its routines propose, called with the dialog's reason on an action being
// filled, and nothing proposed to a script.

#include "act_fixture.h"

#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/v_column_index.h"

#include "dbm/dbm_modes.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An internal table of an integer column `first` and a text column "t".
Zor_object* table(const char* first)
{
    Zor_object* object = d23bs_new_object(&n_d23bs_tab, nullptr, 0, false, true);
    D23bs_table_rec* record = dynamic_cast<D23bs_tab*>(object)->record();
    record->set_storage_type(D23bs_table_rec::intern_storage);
    // Columns are addressed by position in both calls, so the two are inserted before they are
    // named; `first` belongs to column 0, the integer one.
    record->insert_column(0, tint, 10);
    record->insert_column(1, tstr, 8);
    record->set_name(0, first);
    record->set_name(1, "t");
    d23bs_close_object(object, false);
    return object;
}

// A row selection of the table by its column.
Zor_object* selection(Zor_object* of, const char* column)
{
    Zor_object* object = d23bs_new_object(&n_d23bs_tab_instance, nullptr, 0, false, true);
    D23bs_tab_instance_rec* record = dynamic_cast<D23bs_tab_instance*>(object)->record();
    record->table_object = of;
    record->set_colname(column);
    // The value type matches the integer type that table() gives its first column, which is the
    // column both selections in join() name.
    record->value_type = tint;
    d23bs_close_object(object, false);
    return object;
}

// Spells the column index that the action holds at the node, its level names joined by slashes:
// levels "k" and "t" would read "k/t". A missing value or one of another type fails the cast and
// reads "(none)", so it can't be mistaken for an index without levels, which reads "".
std::string names(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    const auto* path = dynamic_cast<const D23bs_column_index*>(action->select_value_par(node, found));
    std::string text;
    for (int32_t level = 0; path != nullptr && level < path->get_count(); ++level)
        text += std::string(level > 0 ? "/" : "") + path->get_name(level);
    return path != nullptr ? text : "(none)";
}

// Stores the two selections first and then runs the pre-actions of both index parameters, which
// find the rows' columns through the action. The tables name their first columns differently, "k"
// and "a", so proposals that were swapped would show. The caller frees the action.
Zor_action* join(const Dbm_reason* reason)
{
    Zor_object* master = selection(table("k"), "k");
    Zor_object* joined = selection(table("a"), "a");
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d23bs_tab_instancejoin);
    EXPECT_TRUE(action->store_object_par(master, &n_d23bs_tab_instancejoin_tim));
    EXPECT_TRUE(action->store_object_par(joined, &n_d23bs_tab_instancejoin_tiv));
    for (zor_node_rec* node : {&n_d23bs_tab_instancejoin_rcm, &n_d23bs_tab_instancejoin_rcv})
        dbm_call_node_pre_action(node, action->find_par(node), action, reason);
    return action;
}

}  // namespace

TEST(JoinDialog, TheDialogProposesTheColumnsThatSelectTheRows)
{
    act_register();
    Zor_action* dialog = join(&dbm_pre_or_post_for_dialog);
    EXPECT_EQ(names(dialog, &n_d23bs_tab_instancejoin_rcm), "k");
    EXPECT_EQ(names(dialog, &n_d23bs_tab_instancejoin_rcv), "a");
    dbm_free_action(dialog, true, true);

    // The same steps with the script's reason. The expected "" still requires a column index at
    // both nodes, since an absent one would read "(none)".
    Zor_action* script = join(&dbm_pre_or_post_for_kex);
    EXPECT_EQ(names(script, &n_d23bs_tab_instancejoin_rcm), "");
    EXPECT_EQ(names(script, &n_d23bs_tab_instancejoin_rcv), "");
    dbm_free_action(script, true, true);
}
