#pragma once

// The fixture of the module's record parts on the test X servers of depth
// 8 and 24 (the parameter): a value dialog's form with its OK button, the
// parts built through the records' own slot (so through the display side
// that d23bs_records_x_install puts in place), and what the parts drew.

#include <gtest/gtest.h>

#include "record_forms_fixture.h"

#include "d23bs_records_x/s_record_forms.h"

#include "frame_popups/for_popups.h"

#include <X11/Xutil.h>
#include <Xm/Form.h>
#include <Xm/List.h>
#include <Xm/Xm.h>

#include <memory>
#include <string>
#include <vector>

inline std::vector<int> selected(Widget list)
{
    int* positions = nullptr;
    int count = 0;
    std::vector<int> all;
    if (XmListGetSelectedPos(list, &positions, &count))
        all.assign(positions, positions + count);
    XtFree(reinterpret_cast<char*>(positions));
    return all;
}

class D23bs_record_parts : public Record_forms {
protected:
    void SetUp() override
    {
        Record_forms::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        d23bs_records_x_install();
        dialog_ = for_create_form(glob_app_shell, "parts", true);
        area_ = XtVaCreateManagedWidget("area", xmFormWidgetClass, dialog_, nullptr);
        Widget separator = nullptr, cancel = nullptr;
        for_ok_cancel_button(dialog_, area_, &separator, &ok_, &cancel);
    }
    void TearDown() override
    {
        if (dialog_ != nullptr)
            XtDestroyWidget(XtParent(dialog_));
        Record_forms::TearDown();
    }
    // The value that OK posted.
    template <class T>
    std::unique_ptr<Zor_value> confirmed()
    {
        activate(ok_);
        std::unique_ptr<Zor_event> event = next_event();
        if (event == nullptr || dynamic_cast<T*>(event->get_value()) == nullptr)
            return nullptr;
        return std::unique_ptr<Zor_value>(event->take_value());
    }
    Widget dialog_ = nullptr;
    Widget area_ = nullptr;
    Widget ok_ = nullptr;
};

inline Pixel foreground_of(Widget w)
{
    Pixel p = 0;
    XtVaGetValues(w, XmNforeground, &p, nullptr);
    return p;
}

inline Pixel background_of(Widget w)
{
    Pixel p = 0;
    XtVaGetValues(w, XmNbackground, &p, nullptr);
    return p;
}

// Where the widget's window shows the pixel value: one row of flags for
// each line of the window.
inline std::vector<std::vector<bool>> pixels_of(Widget w, Pixel pixel)
{
    std::vector<std::vector<bool>> rows;
    if (!XtIsRealized(w))
        return rows;
    Dimension width = 0, height = 0;
    XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
    XSync(XtDisplay(w), False);
    XImage* image = XGetImage(XtDisplay(w), XtWindow(w), 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return rows;
    for (int y = 0; y < height; ++y) {
        rows.emplace_back(width, false);
        for (int x = 0; x < width; ++x)
            rows.back()[static_cast<std::size_t>(x)] = XGetPixel(image, x, y) == pixel;
    }
    XDestroyImage(image);
    return rows;
}

inline int count_of(const std::vector<std::vector<bool>>& rows)
{
    int n = 0;
    for (const auto& row : rows)
        for (bool b : row)
            n += b ? 1 : 0;
    return n;
}
