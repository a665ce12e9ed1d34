// Viewport windows without a display: the table, titles, views and frame
// colours, with a small model layer behind the view interface.

#include <gtest/gtest.h>

#include "frame/vp_hooks.h"
#include "frame/zor_viewport_window.h"

#include "dbm/zor_node.h"
#include "runtime/mes.h"

#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Plays the model layer with plain records, so that viewport windows can be opened, filled and
// closed without a display. The fixture installs the fake interface and a message collector, and
// open() creates windows that enter themselves in the global viewport table. A window given a view
// links itself to it through the interface and releases it on letting go; the tests read the
// result from the records, the table and the collected messages. Views live on a test's stack, so
// windows must drop them before the test returns. The pick tests at the end do without the
// fixture.
struct Fake_user {
    std::string name, file;
    bool read_only = false;
};
// The window field is the back link written by view_set_window. Nothing clears released, so once
// set it shows that the view was let go at some time.
struct Fake_view {
    Fake_user* user = nullptr;
    zor_node_rec* type = nullptr;
    Zor_viewport_window* window = nullptr;
    bool released = false;
};

// The frame code gets these pointers only as handles: no real Basic_view or Basic_user lies behind
// them, so they must be cast back with fv or fu before a field is read.
Basic_view* as_view(Fake_view* v) { return reinterpret_cast<Basic_view*>(v); }
Basic_user* as_user(Fake_user* u) { return reinterpret_cast<Basic_user*>(u); }
Fake_view* fv(Basic_view* v) { return reinterpret_cast<Fake_view*>(v); }
Fake_user* fu(Basic_user* u) { return reinterpret_cast<Fake_user*>(u); }

class Fake_models : public Frame_view_interface {
public:
    zor_boolean view_evaluates(Basic_view* v) override { return v != nullptr; }
    zor_node_rec* view_type(Basic_view* v) override { return fv(v)->type; }
    Zor_viewport_window* view_window(Basic_view* v) override { return fv(v)->window; }
    void view_set_window(Basic_view* v, Zor_viewport_window* w) override { fv(v)->window = w; }
    void view_release(Basic_view* v) override { fv(v)->released = true; }
    Basic_user* view_user(Basic_view* v) override { return as_user(fv(v)->user); }
    Basic_user* active_user() override { return active; }
    std::string user_name(Basic_user* u) override { return fu(u)->name; }
    std::string user_file_name(Basic_user* u) override { return fu(u)->file; }
    zor_boolean user_read_only(Basic_user* u) override { return fu(u)->read_only; }
    // An empty file name stands for a model that is not in a file.
    zor_boolean user_in_file(Basic_user* u) override { return !fu(u)->file.empty(); }
    void viewport_opened(int n) override { opened.push_back(n); }
    // Keeps the number and not the pointer, since the window is about to go.
    void viewport_closing(Zor_viewport_window* w) override { closing.push_back(w->get_vp_number()); }
    Basic_user* active = nullptr;
    std::vector<int> opened, closing;
};

// Outside the fixture because the collector is a plain function with no object to write to; SetUp
// empties it for each test.
std::vector<std::string> reported;
void collect(Zor_application*, int number, int, const char* text, const char*)
{
    reported.push_back(std::to_string(number) + " " + text);
}

class ViewportsWithoutDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame_install_view(&models, "test");
        reported.clear();
        saved = mes_set_visualiser(collect);
    }
    void TearDown() override
    {
        // Closing windows still call the view interface, so they must go before it is uninstalled
        // below. Slots already emptied by a test are simply null.
        for (auto& w : windows)
            w.reset();
        mes_set_visualiser(saved);
        frame_install_view(nullptr, nullptr);
    }
    // The vector owns the window and the caller gets a plain pointer, valid until close(), a clear
    // or TearDown.
    Zor_viewport_window* open()
    {
        windows.push_back(std::make_unique<Zor_viewport_window>(nullptr, "vp", true, &type, false, 0, false, 0,
                                                                 false, 200, false, 100));
        return windows.back().get();
    }
    // Empties the slot but keeps it, so the size of the vector is not the number of open windows;
    // dwi_count_viewports tells that.
    void close(Zor_viewport_window* w)
    {
        for (auto& p : windows)
            if (p.get() == w)
                p.reset();
    }
    Fake_models models;
    zor_node_rec type;
    std::vector<std::unique_ptr<Zor_viewport_window>> windows;
    message_visualiser saved = nullptr;
};

TEST_F(ViewportsWithoutDisplay, TakeTheLowestFreeEntryUpToTen)
{
    for (int i = 0; i < c_max_viewports; ++i)
        EXPECT_EQ(open()->get_vp_number(), i);
    EXPECT_EQ(dwi_count_viewports(), 10);
    EXPECT_EQ(glob_last_used_viewport, windows.back().get());
    Zor_viewport_window* third = glob_viewport_arr[3];
    close(third);
    EXPECT_EQ(glob_viewport_arr[3], nullptr);
    EXPECT_EQ(dwi_count_viewports(), 9);
    EXPECT_EQ(models.closing, std::vector<int>{3});
    // Entry 3 is the only one free, so the new window must take it over.
    EXPECT_EQ(open()->get_vp_number(), 3);
    // Ten openings in the loop and the one that refilled entry 3.
    EXPECT_EQ(models.opened.size(), 11u);
    close(glob_last_used_viewport);
    // The pointer is cleared, not passed on to one of the windows still open.
    EXPECT_EQ(glob_last_used_viewport, nullptr) << "the last used window went";
}

// The block runs in a child process, so its windows never reach this one's table. The early exit
// with status 0 makes a wrong count after ten windows fail the test, as the predicate wants a
// signal or a non-zero status.
TEST_F(ViewportsWithoutDisplay, TheEleventhIsAFatalError)
{
    // The message goes to standard output; the fatal path ends the program.
    EXPECT_EXIT(
        {
            for (int i = 0; i < c_max_viewports; ++i)
                open();
            if (dwi_count_viewports() != c_max_viewports)
                std::exit(0);
            open();
            std::exit(0);
        },
        [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }, "");
}

TEST_F(ViewportsWithoutDisplay, TitlesOfViewsAndModels)
{
    // Entry 0, active unnamed model: blank, blank, colon, blank, 1, three
    // blanks and the active text.
    EXPECT_EQ(dwi_viewport_title(true, "", false, 0, true), "  : 1             active");
    // The number shown is the entry plus one: entry 2 gives 3.
    EXPECT_EQ(dwi_viewport_title(true, "part", true, 2, false), " part  [Read_only]: 3");
    // With the first flag false only the number is left; the active text is dropped although the
    // last argument asks for it.
    EXPECT_EQ(dwi_viewport_title(false, "", false, 4, true), ": 5");

    Fake_user user{"gear", "/models/gear.zor", true};
    Fake_view view{&user, &type, nullptr, false};
    Zor_viewport_window* w = open();
    w->set_shown_object(as_view(&view));
    EXPECT_EQ(w->get_corresponding_view(), as_view(&view));
    EXPECT_EQ(view.window, w);
    EXPECT_EQ(w->get_title(), " gear  [Read_only]: 1");
    EXPECT_EQ(w->get_icon_tooltip(), "/models/gear.zor [Read_only]");
    models.active = as_user(&user);
    // The active model is a plain field here and changing it tells no window, so the title has to
    // be rebuilt by hand.
    w->update_title();
    EXPECT_EQ(w->get_title(), " gear  [Read_only]: 1             active");
    EXPECT_TRUE(dwi_active_model_in_viewport(w));

    // Taking the view away releases it; the title stays, the tooltip goes.
    w->set_shown_object(nullptr);
    EXPECT_TRUE(view.released);
    EXPECT_EQ(view.window, nullptr);
    EXPECT_EQ(w->get_corresponding_view(), nullptr);
    EXPECT_EQ(w->get_title(), " gear  [Read_only]: 1             active");
    EXPECT_EQ(w->get_icon_tooltip(), "");
}

TEST_F(ViewportsWithoutDisplay, ViewsOfAnotherTypeOrShownElsewhereAreRefused)
{
    // A node distinct from the fixture's type, which open() gives to its windows.
    zor_node_rec other_type;
    Fake_user user{"m", "", false};
    Fake_view wrong{&user, &other_type, nullptr, false};
    Zor_viewport_window* a = open();
    a->set_shown_object(as_view(&wrong));
    EXPECT_EQ(a->get_corresponding_view(), nullptr);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "10 The 'view' object and the window have different types");

    Fake_view shown{&user, &type, nullptr, false};
    // The refusal left the window empty and usable: it now takes a view of the right type.
    a->set_shown_object(as_view(&shown));
    Zor_viewport_window* b = open();
    b->set_shown_object(as_view(&shown));
    EXPECT_EQ(b->get_corresponding_view(), nullptr);
    // The refused request must not redirect the back link: the view stays with its first window.
    EXPECT_EQ(shown.window, a);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1], "67 View object is already visualised in a window");
    EXPECT_EQ(b->get_icon_tooltip(), "");
    // Window "a" still shows a view from this stack frame and would reach for it when destroyed in
    // TearDown.
    windows.clear(); // before the views go
}

TEST_F(ViewportsWithoutDisplay, LastViewportOfAModelAndClosingInBatch)
{
    Fake_user one{"one", "", false}, two{"", "", false};
    Fake_view v1{&one, &type, nullptr, false}, v2{&one, &type, nullptr, false}, v3{&two, &type, nullptr, false};
    Zor_viewport_window* a = open();
    Zor_viewport_window* b = open();
    Zor_viewport_window* c = open();
    a->set_shown_object(as_view(&v1));
    b->set_shown_object(as_view(&v2));
    c->set_shown_object(as_view(&v3));
    EXPECT_EQ(c->get_icon_tooltip(), "(NONAME)");
    // Windows a and b both show model "one", so neither is its last; c is alone with "two".
    EXPECT_FALSE(dwi_is_last_viewport_of_model(a));
    EXPECT_TRUE(dwi_is_last_viewport_of_model(c));
    EXPECT_FALSE(dwi_is_last_viewport_of_model(nullptr));

    // Without a display (and so without a frame to ask on) the close button
    // destroys the window at once.
    for (auto& p : windows)
        if (p.get() == c)
            p.release();
    // The loop above gave up ownership of c because this call deletes the window; a slot still
    // holding it would delete it a second time. The pointer is not to be used afterwards.
    dwi_close_viewport_request(c);
    EXPECT_EQ(glob_viewport_arr[2], nullptr);
    EXPECT_TRUE(v3.released);
    dwi_close_viewport_request(nullptr);
    // The null request changed nothing: a and b remain.
    EXPECT_EQ(dwi_count_viewports(), 2);
    windows.clear();
    EXPECT_TRUE(v1.released);
}

TEST_F(ViewportsWithoutDisplay, BaseTransformsAndTheVisibleBox)
{
    Zor_viewport_window* w = open();
    w->set_view_size(200, 100);
    // z starts at 9 so that the 0 expected below proves it was written.
    double x = 0, y = 0, z = 9, dx = 0, dy = 0, dz = 0;
    // With no view shown, pixels map straight to world units: (3, 4) becomes (3, 4, 0), looking
    // along z.
    w->viewport_to_world(3, 4, &x, &y, &z, &dx, &dy, &dz);
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 4);
    EXPECT_DOUBLE_EQ(z, 0);
    EXPECT_DOUBLE_EQ(dz, 1);
    zor_world_coord dir, p1, p2, p3;
    w->viewport_to_world_box(&dir, &p1, &p2, &p3);
    // The points are corners of the 200 x 100 area with y counted downwards: p1 is bottom left, p2
    // lies on the top edge and p3 is bottom right.
    EXPECT_DOUBLE_EQ(p1.x, 0);
    EXPECT_DOUBLE_EQ(p1.y, 100);
    EXPECT_DOUBLE_EQ(p2.y, 0);
    EXPECT_DOUBLE_EQ(p3.x, 200);
    EXPECT_DOUBLE_EQ(p3.y, 100);
    // The far corner itself still counts as visible.
    EXPECT_TRUE(w->is_point_visible(200, 100));
    // Both ends have x below 0, so the segment is ruled out although its y range spans the whole
    // height.
    EXPECT_FALSE(w->segment_inside_world(-10, -10, -5, 200));
    EXPECT_TRUE(w->is_box_visible(-1, -1, 500, 500));
}

} // namespace

namespace {

TEST(PickText, OneTextOrAMultiSelectionHeading)
{
    EXPECT_EQ(dwi_pick_text({}), "");
    EXPECT_EQ(dwi_pick_text({"Line 4"}), "Line 4");
    EXPECT_EQ(dwi_pick_text({"Line 4", "Circle 7"}), "Multi-Selection of 2 Objects:\n\nLine 4\n\nCircle 7");
}

TEST(PickText, NothingIsPickedWithoutADisplay)
{
    Zor_viewport_window w(nullptr, "vp", true, nullptr, false, 0, false, 0, false, 100, false, 100);
    zor_node_rec type;
    EXPECT_FALSE(w.pick_objects(10, 10, &type, nullptr, nullptr));
    // The answer is a null pointer, unlike dwi_pick_text, which gives an empty text for no
    // objects; callers must test for it.
    EXPECT_EQ(w.get_pick_text(10, 10, &type, nullptr, true, nullptr), nullptr);
}

} // namespace
