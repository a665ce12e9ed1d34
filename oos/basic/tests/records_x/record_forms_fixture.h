#pragma once

// The fixture of the Motif dialogs of the module's values: the program,
// started as it starts, with its main window on the test X server of the
// parameter's depth (8 or 24), the loop that serves it, the program's own event queue, typing through
// xdotool and the coarse comparison with the reference pictures.

#include <gtest/gtest.h>

#include "gui_harness.h"
#include "zor_test_paths.h"

#include "engine_start/engine_start.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_value.h"
#include "file_io/fil_userdefs.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame_connect/frame_connect.h"
#include "frame_popups/for_popups.h"
#include "runtime/mes_print.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/Text.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The text of a widget's compound-string resource (its label unless
// another is named, as a dialog's title).
inline std::string record_form_label(Widget w, const char* resource = XmNlabelString)
{
    XmString s = nullptr;
    XtVaGetValues(w, resource, &s, nullptr);
    char* text = s != nullptr ? for_xmstring_to_text(s) : nullptr;
    std::string shown = text != nullptr ? text : "";
    XtFree(text);
    XmStringFree(s);
    return shown;
}

class Record_forms : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        display_ = gui::display_for_depth(GetParam());
        if (display_.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam() << " (scripts/test starts them)";
        // The program's start-up runs once a process: a later case on
        // another server cannot start there.
        static std::string started_on;
        if (!started_on.empty() && started_on != display_)
            GTEST_SKIP() << "started on " << started_on << " already (each case runs in a process of its own)";
        out_ = std::make_unique<Mes_print_capture>();
        if (started_on.empty()) {
            started_on = display_;
            std::vector<const char*> args = {"basic_records_x_tests", "-display", display_.c_str(), "-geometry",
                                             "200x100+0+0", nullptr};
            Engine_program_settings settings;
            settings.application_title = "Zor record forms";
            ASSERT_TRUE(engine_start_up(static_cast<int>(args.size()) - 1, const_cast<char**>(args.data()), settings));
            ASSERT_TRUE(engine_state().display);
        }
    }
    void TearDown() override
    {
        for (auto& tool : tools_)
            tool->wait_exit(20);
    }

    // Serves the program's events until done; framework events that arrive
    // meanwhile are kept for next_event.
    bool run_until(const std::function<bool()>& done, double seconds = 10)
    {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds))
                return false;
            serve();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    // The X events through the frame's loop, which hands over framework
    // events; due timers through Xt.
    void serve()
    {
        for (int i = 0; i < 1000; ++i) {
            const XtInputMask pending = XtAppPending(glob_app_context);
            if ((pending & XtIMXEvent) != 0) {
                Zor_event* slot = nullptr;
                win_process_events_until_message(&slot);
                if (slot != nullptr)
                    arrived_.emplace_back(slot);
            } else if ((pending & XtIMTimer) != 0) {
                XtAppProcessEvent(glob_app_context, XtIMTimer);
            } else {
                return;
            }
        }
    }
    static bool viewable(Widget w)
    {
        while (w != nullptr && !XtIsWidget(w))
            w = XtParent(w);
        XWindowAttributes attributes;
        return w != nullptr && XtIsRealized(w) && XGetWindowAttributes(XtDisplay(w), XtWindow(w), &attributes) &&
               attributes.map_state == IsViewable;
    }
    // The next event of the program's own queue; none after a while.
    std::unique_ptr<Zor_event> next_event()
    {
        for (int i = 0; i < 100 && arrived_.empty(); ++i) {
            Zor_event* slot = nullptr;
            win_process_events_until_message(&slot);
            if (slot != nullptr)
                arrived_.emplace_back(slot);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (arrived_.empty())
            return nullptr;
        std::unique_ptr<Zor_event> event = std::move(arrived_.front());
        arrived_.erase(arrived_.begin());
        return event;
    }
    // Clicks into the widget and types the text, then Return, as a user.
    void type_into(Widget w, const std::string& text)
    {
        Position x = 0, y = 0;
        Dimension width = 0, height = 0;
        XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
        XtTranslateCoords(w, static_cast<Position>(width / 2), static_cast<Position>(height / 2), &x, &y);
        XmTextSetString(w, const_cast<char*>(""));
        gui::Program tool;
        tool.start({"/bin/sh", "-c",
                    "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                        " click 1 sleep 0.2 type --delay 20 '" + text + "'"},
                   display_);
        // The keys arrive while this process dispatches.
        run_until([&] { return tool.wait_exit(0).has_value() && text_of(w).find(text) != std::string::npos; }, 20);
    }
    // A click of button 1 in the middle of the widget, as a user makes it;
    // the events are served until the click has done what it should.
    void click_on(Widget w, const std::function<bool()>& done)
    {
        Position x = 0, y = 0;
        Dimension width = 0, height = 0;
        XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
        XtTranslateCoords(w, static_cast<Position>(width / 2), static_cast<Position>(height / 2), &x, &y);
        gui::Program tool;
        tool.start({"/bin/sh", "-c",
                    "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.2 click 1"},
                   display_);
        run_until([&] { return tool.wait_exit(0).has_value() && done(); }, 20);
    }
    static std::string text_of(Widget w)
    {
        char* text = XmTextGetString(w);
        std::string s = text != nullptr ? text : "";
        XtFree(text);
        return s;
    }
    // With a width, only the form's upper left corner of that size is
    // compared (for a form whose other parts depend on what else the
    // program has installed).
    void expect_like_reference(Widget w, const std::string& name, int width = 0, int height = 0)
    {
        run_until([] { return false; }, 0.5);  // drawn
        gui::Image image;
        ASSERT_TRUE(gui::screenshot(display_, XtWindow(XtParent(w)), image));
        if (width > 0)
            image = gui::crop(image, 0, 0, width, height);
        const std::string file = name + "_" + std::to_string(GetParam()) + ".png";
        EXPECT_TRUE(gui::matches_reference(image, std::string(RECORD_FORM_REFERENCES) + "/" + file,
                                           name + "_" + std::to_string(GetParam())));
    }

    std::string display_;
    std::unique_ptr<Mes_print_capture> out_;
    std::vector<std::unique_ptr<gui::Program>> tools_;
    std::vector<std::unique_ptr<Zor_event>> arrived_;
};


inline void activate(Widget button)
{
    XtCallCallbacks(button, XmNactivateCallback, nullptr);
}

// A child named so (labels are named by their texts, which XtNameToWidget
// would read as a path).
inline bool has_child(Widget parent, const char* name)
{
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(parent, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; ++i)
        if (std::string(XtName(children[i])) == name)
            return true;
    return false;
}

// The widgets under w (w itself included) that the test picks.
inline void descendants(Widget w, bool (*wanted)(Widget), std::vector<Widget>& found)
{
    if (wanted(w))
        found.push_back(w);
    if (!XtIsComposite(w))
        return;
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; ++i)
        descendants(children[i], wanted, found);
}

inline bool is_label(Widget w) { return XmIsLabel(w) != 0 && !XmIsToggleButton(w); }

// The texts that the labels under w show.
inline std::vector<std::string> label_texts(Widget w)
{
    std::vector<Widget> labels;
    descendants(w, is_label, labels);
    std::vector<std::string> texts;
    for (Widget label : labels) {
        XmString shown = nullptr;
        XtVaGetValues(label, XmNlabelString, &shown, nullptr);
        char* text = shown != nullptr ? static_cast<char*>(XmStringUnparse(shown, nullptr, XmCHARSET_TEXT,
                                                                          XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL))
                                      : nullptr;
        texts.push_back(text != nullptr ? text : "");
        XtFree(text);
        XmStringFree(shown);
    }
    return texts;
}

inline bool shows(Widget w, const std::string& text)
{
    const std::vector<std::string> texts = label_texts(w);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The items of a list, in order.
inline std::vector<std::string> list_items(Widget list)
{
    XmStringTable table = nullptr;
    int count = 0;
    XtVaGetValues(list, XmNitems, &table, XmNitemCount, &count, nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char* text = for_xmstring_to_text(table[i]);
        names.emplace_back(text != nullptr ? text : "");
        XtFree(text);
    }
    return names;
}
