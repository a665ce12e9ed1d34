#pragma once

// What the table editor's and the row dialog's cases share: the record
// parts' fixture with the module's reports collected, tables made from a
// few columns and lines, and the answering of modal popups by the name of
// the button to press.

#include "parts_fixture.h"

#include "d23bs_values/v_table_rec.h"

#include "runtime/mes.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/BulletinB.h>
#include <Xm/TextF.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

inline std::vector<int>& table_reports()
{
    static std::vector<int> numbers;
    return numbers;
}

inline void collect_table_report(Zor_application*, int number, int, const char*, const char*)
{
    table_reports().push_back(number);
}

// The widget's name without the blanks around it (a choice popup's
// buttons are named after their bracketed texts).
inline std::string bare_name(Widget w)
{
    std::string own = XtName(w);
    own.erase(0, own.find_first_not_of(' '));
    own.erase(own.find_last_not_of(' ') + 1);
    return own;
}

// A viewable widget whose bare name is that one, below w or in its popups.
inline Widget find_shown_named(Widget w, const std::string& name)
{
    if (w == nullptr || w->core.being_destroyed)
        return nullptr;
    if (bare_name(w) == name && XtIsManaged(w)) {
        Widget holder = XtIsWidget(w) ? w : XtParent(w);
        XWindowAttributes attributes;
        if (XtIsRealized(holder) && XGetWindowAttributes(XtDisplayOfObject(w), XtWindow(holder), &attributes) &&
            attributes.map_state == IsViewable)
            return w;
    }
    if (XtIsWidget(w))
        for (Cardinal i = 0; i < w->core.num_popups; ++i)
            if (Widget found = find_shown_named(w->core.popup_list[i], name))
                return found;
    if (XtIsComposite(w)) {
        WidgetList children = nullptr;
        Cardinal count = 0;
        XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &count, nullptr);
        for (Cardinal i = 0; i < count; ++i)
            if (Widget found = find_shown_named(children[i], name))
                return found;
    }
    return nullptr;
}

// The same among all the program's windows on the screen (popups may hang
// on another shell than the application's).
inline Widget find_on_screen(const std::string& name)
{
    Display* display = XtDisplay(glob_app_shell);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Widget found = nullptr;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        // The topmost first: a popup lies above the dialog that opened it.
        for (unsigned i = count; i > 0 && found == nullptr; --i)
            if (Widget top = XtWindowToWidget(display, children[i - 1]))
                found = find_shown_named(top, name);
        XFree(children);
    }
    return found;
}

class D23bs_table_parts : public D23bs_record_parts {
protected:
    void SetUp() override
    {
        D23bs_record_parts::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        table_reports().clear();
        previous_ = mes_set_visualiser(&collect_table_report);
    }
    void TearDown() override
    {
        if (previous_ != nullptr)
            mes_set_visualiser(previous_);
        D23bs_record_parts::TearDown();
    }

    // Presses the button of that name once a popup shows it (from a timer
    // that runs inside the popup's own loop); `pressed` tells whether it did,
    // `default_button` names the popup's default button then.
    struct Answer {
        explicit Answer(std::string name) : button(std::move(name)) {}
        std::string button;
        bool pressed = false;
        int ticks = 0;
        std::string default_button;
    };
    static void answer_tick(XtPointer client, XtIntervalId*)
    {
        auto* a = static_cast<Answer*>(client);
        if (Widget b = find_on_screen(a->button)) {
            a->pressed = true;
            for (Widget up = XtParent(b); up != nullptr && a->default_button.empty(); up = XtParent(up)) {
                Widget preset = nullptr;
                if (XmIsBulletinBoard(up))
                    XtVaGetValues(up, XmNdefaultButton, &preset, nullptr);
                if (preset != nullptr)
                    a->default_button = bare_name(preset);
            }
            XtCallCallbacks(b, XmNactivateCallback, nullptr);
            // The popup's loop looks at its answer after the next X event.
            Widget holder = XtIsWidget(b) ? b : XtParent(b);
            XEvent wake{};
            wake.xexpose.type = Expose;
            wake.xexpose.display = XtDisplay(holder);
            wake.xexpose.window = XtWindow(holder);
            XSendEvent(XtDisplay(holder), XtWindow(holder), False, ExposureMask, &wake);
            XFlush(XtDisplay(holder));
            return;
        }
        if (++a->ticks < 200)
            XtAppAddTimeOut(glob_app_context, 50, answer_tick, a);
    }
    void answer_with(Answer* a)
    {
        XtAppAddTimeOut(glob_app_context, 50, answer_tick, a);
    }

    // Shows the dialog and waits until the widget can be seen.
    void show_until_viewable(Widget w)
    {
        XtManageChild(dialog_);
        ASSERT_TRUE(run_until([&] { return viewable(w); }));
    }

    message_visualiser previous_ = nullptr;
};

// A table with the columns (name, type, length) and lines of cells given
// as texts, line by line.
struct Column_spec {
    const char* name;
    coltyp type;
    int length;
};
inline void make_table(D23bs_table_rec* t, const std::vector<Column_spec>& columns,
                       const std::vector<std::vector<std::string>>& lines)
{
    t->set_storage_type(D23bs_table_rec::intern_storage);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        t->insert_column(static_cast<int32_t>(c), columns[c].type, columns[c].length);
        t->set_name(static_cast<int32_t>(c), columns[c].name);
    }
    if (!lines.empty())
        t->allocate_lines(static_cast<int32_t>(lines.size()));
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (std::size_t c = 0; c < lines[l].size(); ++c)
            t->set_cell_from_text(static_cast<int32_t>(l), static_cast<int32_t>(c), lines[l][c].c_str());
}

inline std::string field_string(Widget w)
{
    char* text = XmTextFieldGetString(w);
    std::string s = text != nullptr ? text : "";
    XtFree(text);
    return s;
}

inline bool mapped(Widget w)
{
    return w != nullptr && w->core.mapped_when_managed;
}
