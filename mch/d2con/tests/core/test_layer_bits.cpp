// The bits a copied layer carries in its user attribute: set and cleared
// one at a time in the one byte, read only with all asked bits, gone with
// the attribute.

#include "obj_fixture.h"

#include "d2con_core/s_layer_bits.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

#include <string>

TEST(D2conLayerBits, EachBitIsKeptInTheOneCharacterOfTheAttribute)
{
    obj_register();
    Zor_object* layer = dbm_create_object(dbm_get_active_basket(), &n_d2con_point);
    EXPECT_FALSE(dupl3_get_layer_bits(layer, dupl3_layer_shown));

    dupl3_set_layer_bits(layer, dupl3_layer_shown, true);
    ASSERT_NE(layer->get_user_attrib("id_user_attrib"), nullptr);
    EXPECT_EQ(std::string(layer->get_user_attrib("id_user_attrib")), std::string(1, char(1 | 4)));
    dupl3_set_layer_bits(layer, dupl3_layer_selected | dupl3_layer_reopen, true);
    dupl3_set_layer_bits(layer, dupl3_layer_selectable, false);
    EXPECT_EQ(std::string(layer->get_user_attrib("id_user_attrib")), std::string(1, char(1 | 4 | 8 | 16)));

    const struct {
        uint8_t bits;
        bool set;
    } reads[] = {
        {dupl3_layer_shown, true},
        {dupl3_layer_selected | dupl3_layer_reopen, true},
        {dupl3_layer_selectable, false},
        {dupl3_layer_shown | dupl3_layer_selectable, false},  // all of them, not any
    };
    for (const auto& r : reads)
        EXPECT_EQ(dupl3_get_layer_bits(layer, r.bits), r.set) << int(r.bits);

    dupl3_set_layer_bits(layer, dupl3_layer_reopen, false);
    EXPECT_FALSE(dupl3_get_layer_bits(layer, dupl3_layer_reopen));
    EXPECT_TRUE(dupl3_get_layer_bits(layer, dupl3_layer_selected));
    // Clearing every bit still leaves a character behind.
    dupl3_set_layer_bits(layer, 0xFF, false);
    EXPECT_EQ(std::string(layer->get_user_attrib("id_user_attrib")), std::string(1, char(1)));

    dupl3_remove_layer_bits(layer);
    EXPECT_EQ(layer->get_user_attrib("id_user_attrib"), nullptr);
    EXPECT_FALSE(dupl3_get_layer_bits(layer, dupl3_layer_selected));
}
