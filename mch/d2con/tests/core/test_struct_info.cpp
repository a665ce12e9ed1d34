// The labels, line counts, colours and saved naming mode of the structure
// view's nodes for user objects of the active model.

#include "obj_fixture.h"

#include "d2con_core/s_struct_info.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "basic_core/a_layer.h"
#include "basic_core/o_user.h"
#include "basic_core/v_user_rec.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/mif_buffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The framework makes a new fixture for each test, so info starts in its default naming mode and a
// mode set in one test does not reach the next. The objects, however, are made in the active
// basket.
class Struct_info : public testing::Test {
protected:
    void SetUp() override { obj_register(); }
    // Makes a user object in the active basket and closes it before handing it out. With a name it
    // becomes a layer; with nullptr it stays a plain user object, which the labels show as
    // "Default_name" and "user".
    Zor_object* user(const char* layer_name)
    {
        Zor_object* u = dbm_create_object(dbm_get_active_basket(), &n_basic_user);
        if (layer_name != nullptr) {
            EXPECT_TRUE(basic_layer_create_execute(u, layer_name, false));
        }
        u->close(false, true);
        return u;
    }
    // Gives the record of the object itself, so a flag set through it shows in the next label. The
    // object must be a Basic_user, as the result of the cast is used without a test.
    static Basic_user_rec* record(Zor_object* u) { return dynamic_cast<Basic_user*>(u)->content(); }
    // Collects as many texts as get_line_count announces, so the result depends on the naming mode
    // set at that moment.
    std::vector<std::string> lines(Zor_object* o) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < info.get_line_count(o); ++i)
            out.push_back(info.get_text(o, i));
        return out;
    }
    D2con_struct_info info;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(Struct_info, LockedExternalAndReadOnlyModelsAreMarkedInTheLabels)
{
    // Mode 1 adds the line with the type below the name, and it is this second line that carries
    // the "(r)" of a read-only layer.
    info.set_naming_mode(1);
    Zor_object* plain = user("parts");
    EXPECT_EQ(lines(plain), (Lines{"parts", "layer"}));

    Zor_object* ext = user("ext");
    record(ext)->read_only = false;  // a new content is read-only until saved
    record(ext)->external = true;
    EXPECT_EQ(lines(ext), (Lines{"{ext}", "layer"}));
    record(ext)->read_only = true;
    EXPECT_EQ(lines(ext), (Lines{"{ext}", "layer (r)"}));
    // Locked goes before external.
    record(ext)->locked = true;
    // The object is still external here, but square brackets replace the braces and are not added
    // to them.
    EXPECT_EQ(info.get_text(ext, 0), "[ext]");

    // A user object without a name that is no layer.
    Zor_object* unnamed = user(nullptr);
    record(unnamed)->locked = true;
    EXPECT_EQ(lines(unnamed), (Lines{"[Default_name]", "user"}));
    record(unnamed)->read_only = true;
    record(unnamed)->external = true;
    EXPECT_EQ(info.get_text(unnamed, 1), "user") << "read-only marks only a layer or a definition from a file";
}

TEST_F(Struct_info, TheNamingModeGivesTheFurtherTypesOfTheRecord)
{
    Zor_object* u = user("typed");
    // The calls are made for their effect on the record, their results are not used: asking for
    // the entry of a type is enough for mode 2 to list it. The point and the world appear after
    // the layer, the user type itself does not.
    record(u)->get_node_entry(&n_basic_user);
    record(u)->get_node_entry(&n_d2con_point);
    record(u)->get_node_entry(&n_d2con_world);
    EXPECT_EQ(lines(u), Lines{"typed"});
    info.set_naming_mode(1);
    EXPECT_EQ(lines(u), (Lines{"typed", "layer"}));
    info.set_naming_mode(2);
    EXPECT_EQ(lines(u), (Lines{"typed", "layer", "point", "world"}));
    // A mode without a meaning of its own shows the name alone, as the default mode does.
    info.set_naming_mode(7);
    EXPECT_EQ(info.get_line_count(u), 1);
    info.set_naming_mode(2);
    EXPECT_EQ(info.get_line_count(user("bare")), 2) << "no further types";
}

TEST_F(Struct_info, OnlyUserObjectsOfALoadedModelAreShown)
{
    EXPECT_TRUE(info.is_shown(user("shown")));
    EXPECT_TRUE(info.is_shown(user(nullptr)));
    // A length is an object too but no user object, and a null pointer is answered with false.
    EXPECT_FALSE(info.is_shown(obj_length(2)));
    EXPECT_FALSE(info.is_shown(nullptr));
}

TEST_F(Struct_info, TheFirstLineTakesTheRecordsOwnColour)
{
    Zor_object* u = user("coloured");
    uint32_t colour = 0;
    EXPECT_EQ(info.get_line_color(u, 0, &colour), 0);
    EXPECT_EQ(info.get_line_color(u, 1, &colour), 1);
    record(u)->colour = 0x00ff00;
    EXPECT_EQ(info.get_line_color(u, 0, &colour), -1);
    EXPECT_EQ(colour, 0x00ff00u);
    EXPECT_EQ(info.get_line_color(u, 2, &colour), 1);
}

TEST_F(Struct_info, TheNamingModeIsSavedWithTheWindowAndCopied)
{
    info.set_naming_mode(2);
    Zor_mif_buffer_class buffer;
    info.write_to_file(buffer);
    // Writing leaves the position behind the saved data, so it must go back to 0 before the same
    // buffer is read.
    buffer.set_position(0);
    std::unique_ptr<D2con_struct_info> restored(new_d2con_struct_info());
    // The new object starts in mode 0, so the 2 found after reading can only have come from the
    // buffer.
    EXPECT_EQ(restored->get_naming_mode(), 0);
    EXPECT_EQ(restored->get_count(), 1);
    EXPECT_TRUE(restored->read_from_file(buffer));
    EXPECT_EQ(restored->get_naming_mode(), 2);
    D2con_struct_info window;
    window.copy_settings(*restored);
    EXPECT_EQ(window.get_naming_mode(), 2);
}

TEST_F(Struct_info, TheColoursComeFromTheIconResourcesAndTheScheme)
{
    std::vector<std::string> asked;
    // Acts as a resource file in which the user has set nothing: whatever name is asked for, the
    // fallback comes back, so the names checked below are the built-in defaults.
    const auto defaults = [&](const char* name, const char*, const char* fallback) {
        asked.push_back(name);
        return std::string(fallback);
    };
    const D2con_struct_info::Colour_names normal = D2con_struct_info::colour_names(defaults, "standard");
    EXPECT_EQ(normal.line[0], "bisque3");
    EXPECT_EQ(normal.line[1], "bisque1");
    EXPECT_EQ(normal.node, "bisque4");
    EXPECT_EQ(normal.selection, "bisque1");
    EXPECT_EQ(normal.background, "cornsilk3");
    EXPECT_EQ(normal.foreground, "black");
    EXPECT_EQ(normal.text, "black");
    EXPECT_EQ(normal.active_node, "red");
    EXPECT_EQ(normal.highlight, "red");
    // The active node and the highlight are red under "standard"; under "screendump" they turn to
    // grey and black.
    const D2con_struct_info::Colour_names dump = D2con_struct_info::colour_names(defaults, "screendump");
    EXPECT_EQ(dump.active_node, "grey80");
    EXPECT_EQ(dump.highlight, "black");
    // A resource set by the user wins over the default.
    const auto set = [](const char* name, const char*, const char* fallback) {
        return std::string(name) == "background" ? std::string("navy") : std::string(fallback);
    };
    EXPECT_EQ(D2con_struct_info::colour_names(set, "").background, "navy");
}
