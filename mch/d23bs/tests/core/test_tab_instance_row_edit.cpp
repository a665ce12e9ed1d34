// The row selection at an edit in the dialog: the placeholder is offered
// as the default of its key, until an edit takes the key from an object.

#include "act_fixture.h"

#include "d23bs_core/d23bs_classes_base.h"
#include "d23bs_core/o_nilprim.h"
#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/v_tab_instance_rec.h"

#include "basic_records/v_object_reference.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

namespace {

// The object that the model's optionals offer for the key, or none.
Zor_object* offered_key()
{
    Dbm_optional_found found;
    if (!dbm_optional_set_for_model(&n_d23bs_tab_instance_row_refer_var, dbm_get_active_basket(), &found))
        return nullptr;
    return found.object;
}

TEST(TabInstanceRowEdit, AnEditOffersAFreshPlaceholderAsTheKeyUntilTheKeyComesFromAnObject)
{
    act_register();
    Zor_object* source = d23bs_new_object(&n_d23bs_tab, nullptr, 0, false, true);
    auto* tab = dynamic_cast<D23bs_tab*>(source);
    ASSERT_NE(tab, nullptr);
    D23bs_table_rec* table = tab->record();
    table->set_storage_type(D23bs_table_rec::intern_storage);
    table->insert_column(0, tint, 10);
    table->set_name(0, "n");
    table->allocate_lines(3);
    for (int32_t l = 0; l < 3; ++l)
        table->set_cell_from_text(l, 0, std::to_string(l + 1).c_str());
    d23bs_close_object(source, false);

    Zor_action* action = act_make_with(&n_d23bs_tab_instance_row, [&](Zor_action* a) {
        a->store_object_par(source, &n_d23bs_tab_instance_row_tab);
        // The table names the selection.
        if (Zor_par* tab_par = a->find_par(&n_d23bs_tab_instance_row_tab))
            tab_par->POST_ACTION(a, &dbm_pre_or_post_for_kex);
        D23bs_tab_instance_rec selection;
        selection.set_colname("n");
        selection.set_key_integer(2);
        a->store_value_par(&selection, &n_d23bs_tab_instance_row_colrow);
        // As a script gives it: the key from the table leaves a placeholder.
        if (Zor_par* colrow = a->find_par(&n_d23bs_tab_instance_row_colrow))
            colrow->POST_ACTION(a, &dbm_pre_or_post_for_kex);
    });
    ASSERT_TRUE(act_last_close);
    ASSERT_FALSE(action->first_exec_on());
    // A selection made from the table keeps a placeholder as its key.
    Zor_par* refer = action->find_par(&n_d23bs_tab_instance_row_refer_var_refer_nil);
    ASSERT_NE(refer, nullptr);
    Zor_object* own = refer->get_object();
    ASSERT_NE(dynamic_cast<D23bs_nilprim*>(own), nullptr);
    EXPECT_EQ(offered_key(), nullptr);

    // The edit offers the model's placeholder, which refers to nothing.
    action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    auto* offered = dynamic_cast<D23bs_nilprim*>(offered_key());
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered, own);
    EXPECT_EQ(offered->record()->object, nullptr);
    // Outside the dialog nothing is offered anew.
    action->PRE_ACTION(&dbm_pre_or_post_for_kex);
    EXPECT_EQ(offered_key(), offered);

    Zor_par* colrow = action->find_par(&n_d23bs_tab_instance_row_colrow);
    ASSERT_NE(colrow, nullptr);
    auto* selection = dynamic_cast<D23bs_tab_instance_rec*>(colrow->get_value());
    ASSERT_NE(selection, nullptr);
    // A key from the table keeps the offer; one from an object ends it.
    colrow->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(offered_key(), offered);
    Zor_object* key = act_number(2);
    selection->key_from_object = 1;
    selection->key_object = key;
    colrow->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
    EXPECT_EQ(offered_key(), nullptr);
    ASSERT_NE(action->find_par(&n_d23bs_tab_instance_row_refer_var), nullptr);
}

}  // namespace
