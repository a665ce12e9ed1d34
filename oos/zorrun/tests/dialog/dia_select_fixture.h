#pragma once

// The selection tests' world: the frame's main window on the test X server
// of a depth with a text line and viewports in the work area, a small model
// layer behind the viewports (one user, always active), a strategy that
// picks the test schema's points by their position, and the basic module's
// selection events as test events that carry their records. These stand in
// for the module's display side (its views, users and selection records),
// which the tests leave out: they control what a pick finds and see what
// the selection asked for.

#include <gtest/gtest.h>

#include "geo_schema.h"

#include "dialog/dialog.h"

#include "dbm/zor_group.h"
#include "frame/g_strategy.h"
#include "frame/vp_hooks.h"
#include "frame/zor_viewport_window.h"
#include "pcl/pcl_hooks.h"

#include <string>
#include <vector>

// A selection event of the test: the record it carries.
class Sel_test_event : public Zor_event {
public:
    using Zor_event::Zor_event;
    bool has_record = false;
    zor_viewport_coord press, release;
    int shift = 0; // the modifiers of the press: 1 Shift, 2 Control
    Zor_group_rec group;
    zor_node_rec* type = nullptr;
    Zor_object* object = nullptr;
    Zor_action* action = nullptr;
    Zor_viewport_window* viewport = nullptr;
};

class Sel_fixture : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override;
    void TearDown() override;

    // A free point at (x, y) in the active model.
    Zor_object* point(double x, double y, const char* name = nullptr);
    // A free object of the type in the active model.
    Zor_object* object_of(zor_node_rec* type);
    Zor_viewport_window* viewport() const { return viewport_; }

    zor_node_rec* ev(const char* name) const;
    // Events queued on the program's own window, in order.
    void post(const char* name);
    void post_pick(double x1, double y1, double x2, double y2, int shift = 0, const char* name = "select_event");
    void post_group(const std::vector<Zor_object*>& objects);
    void post_type(const char* name, zor_node_rec* type);
    void post_value(Zor_value* value);

    static bool mask_is_clear();
    static std::vector<Zor_object*> members(const Zor_group_rec& group);
    // The warnings reported, as "number text".
    std::vector<std::string>& reported();
    // The name selection's form offers the object under that name; a group
    // object's contents.
    void name_for_form(const char* name, Zor_object* object);
    void set_contents(Zor_object* group, const std::vector<Zor_object*>& members);
    // The user object every pick of the type "user" finds; the user object
    // the last pick of points was restricted to.
    void set_user_object(Zor_object* user);
    Basic_user* last_pick_user() const;
    // The user option of cursor icons.
    void set_cursor_icons_option(bool on);
    // The definition mode of user-defined actions, and the user object
    // whose record asks for its user actions to be loaded.
    void set_user_actions_to_load(bool defining, Zor_object* user);
    // What the text window's Return posts.
    void post_text(const std::string& text);
    // The last selection named, and its name.
    const Zor_group_rec& named_group() const;
    const std::string& named_as() const;

    Zor_object* model_ = nullptr;
    Zor_viewport_window* viewport_ = nullptr;
};
