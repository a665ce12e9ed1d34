// The dialog parts of the module's records on the test X servers of depth
// 8 and 24 (the parameter): each built through the record's own slot (so
// through the display side that d23bs_records_x_install puts in place),
// showing the record's state, changed through its lists and confirmed (a
// value event on the program's own queue), the record itself untouched.

#include <gtest/gtest.h>

#include "record_forms_fixture.h"

#include "d23bs_records_x/s_record_forms.h"
#include "d23bs_values/v_digits_rec.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "d23bs_values/v_font_rec.h"
#include "d23bs_values/v_format_rec.h"

#include "frame_popups/for_popups.h"
#include "grs/grs_drivers.h"
#include "grs/grs_font.h"

#include <Xm/Form.h>
#include <Xm/List.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<int> selected(Widget list)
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

TEST_P(D23bs_record_parts, TheDigitsListsShowTheSettingAndOkPostsTheChosenOne)
{
    D23bs_digits_rec digits;
    digits.set_digits(2);
    auto* part = static_cast<Widget>(digits.COMBINABLE_FORM(area_, ok_, nullptr));
    ASSERT_NE(part, nullptr);
    EXPECT_STREQ(XtName(part), "digits");
    Widget places = XtNameToWidget(part, "digits1");
    Widget zeros = XtNameToWidget(part, "digits2");
    ASSERT_NE(places, nullptr);
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(list_items(places),
              (std::vector<std::string>{" ", "  0", "  0.1", "  0.12", "  0.123", "  0.1234", "  0.12345"}));
    EXPECT_EQ(list_items(zeros), (std::vector<std::string>{"  1.200", "  1.2"}));
    EXPECT_EQ(selected(places), std::vector<int>{4});
    EXPECT_EQ(selected(zeros), std::vector<int>{2});
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(places); }));
    // The first item switches the display of numbers off, the first of the
    // zeros shows them.
    XmListSelectPos(places, 1, True);
    XmListSelectPos(zeros, 1, True);
    std::unique_ptr<Zor_value> posted = confirmed<D23bs_digits_rec>();
    ASSERT_NE(posted, nullptr);
    auto* chosen = static_cast<D23bs_digits_rec*>(posted.get());
    EXPECT_EQ(chosen->get_digits(), 127);
    EXPECT_TRUE(chosen->get_zeros());
    EXPECT_EQ(digits.get_digits(), 2);
    EXPECT_FALSE(digits.get_zeros());
    // Places the list has no item for select none.
    digits.set_digits(9);
    auto* other = static_cast<Widget>(digits.COMBINABLE_FORM(area_, nullptr, nullptr));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(selected(XtNameToWidget(other, "digits1")).empty());
}

Pixel foreground_of(Widget w)
{
    Pixel p = 0;
    XtVaGetValues(w, XmNforeground, &p, nullptr);
    return p;
}

Pixel background_of(Widget w)
{
    Pixel p = 0;
    XtVaGetValues(w, XmNbackground, &p, nullptr);
    return p;
}

TEST_P(D23bs_record_parts, TheFillStyleButtonsShowTheHatchInvertedAndNoHatchSwitchesHideOn)
{
    D23bs_fillstyle_rec fill;
    auto* part = static_cast<Widget>(fill.COMBINABLE_FORM(area_, ok_, nullptr));
    ASSERT_NE(part, nullptr);
    EXPECT_STREQ(XtName(part), "fillstyle");
    Widget no = XtNameToWidget(part, "RowColumn_1.hatch_no");
    Widget single = XtNameToWidget(part, "RowColumn_1.hatch_single");
    Widget cross = XtNameToWidget(part, "RowColumn_1.hatch_cross");
    Widget hide = XtNameToWidget(part, "hide");
    ASSERT_TRUE(no != nullptr && single != nullptr && cross != nullptr && hide != nullptr);
    const Pixel fg = foreground_of(no), bg = background_of(no);
    ASSERT_NE(fg, bg);
    EXPECT_EQ(foreground_of(single), bg);
    EXPECT_EQ(background_of(single), fg);
    EXPECT_FALSE(XmToggleButtonGetState(hide));
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(cross); }));
    activate(cross);
    EXPECT_EQ(foreground_of(cross), bg);
    EXPECT_EQ(foreground_of(single), fg);
    EXPECT_EQ(background_of(single), bg);
    activate(no);
    EXPECT_TRUE(XmToggleButtonGetState(hide));
    EXPECT_EQ(foreground_of(cross), fg);
    // The user may switch "hide" off again.
    XmToggleButtonSetState(hide, False, True);
    std::unique_ptr<Zor_value> posted = confirmed<D23bs_fillstyle_rec>();
    ASSERT_NE(posted, nullptr);
    auto* chosen = static_cast<D23bs_fillstyle_rec*>(posted.get());
    EXPECT_EQ(chosen->get_hatch(), D23bs_fillstyle_rec::hatch_no);
    EXPECT_FALSE(chosen->get_hidden());
    EXPECT_EQ(fill.get_hatch(), D23bs_fillstyle_rec::hatch_single);
}

TEST_P(D23bs_record_parts, AFillStyleConfirmedUnchangedIsPostedAsItWas)
{
    D23bs_fillstyle_rec fill;
    fill.set_hatch(D23bs_fillstyle_rec::hatch_cross);
    fill.set_hidden(1);
    auto* part = static_cast<Widget>(fill.COMBINABLE_FORM(area_, ok_, nullptr));
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(XmToggleButtonGetState(XtNameToWidget(part, "hide")));
    std::unique_ptr<Zor_value> posted = confirmed<D23bs_fillstyle_rec>();
    ASSERT_NE(posted, nullptr);
    EXPECT_TRUE(*posted == fill);
}

TEST_P(D23bs_record_parts, TheFormatListOffersTheOutputFormatsWithTheRecordsOwnSelected)
{
    // The list offers the registered output drivers.
    grs_register_drivers();
    D23bs_format_rec format;
    auto* part = static_cast<Widget>(format.COMBINABLE_FORM(area_, ok_, nullptr));
    ASSERT_NE(part, nullptr);
    Widget list = XtNameToWidget(part, "format");
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> items = list_items(list);
    const auto own = std::find(items.begin(), items.end(), "postscript");
    ASSERT_NE(own, items.end());
    EXPECT_EQ(selected(list), std::vector<int>{static_cast<int>(own - items.begin()) + 1});
    ASSERT_GE(items.size(), 2u);
    const int other = own == items.begin() ? 2 : 1;
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(list); }));
    XmListSelectPos(list, other, True);
    std::unique_ptr<Zor_value> posted = confirmed<D23bs_format_rec>();
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(std::string(static_cast<D23bs_format_rec*>(posted.get())->data.content()),
              items[static_cast<std::size_t>(other - 1)]);
    EXPECT_EQ(std::string(format.data.content()), "postscript");
}

TEST_P(D23bs_record_parts, TheFontListOffersTheOutputFontsNewestLastOrNoPartWithoutAny)
{
    std::vector<std::string> fonts;
    for (grs_font_rec* f = grs_font_list_head(); f != nullptr; f = f->get_next())
        fonts.insert(fonts.begin(), f->get_name());
    D23bs_font_rec font;
    auto* part = static_cast<Widget>(font.COMBINABLE_FORM(area_, ok_, nullptr));
    if (fonts.empty()) {
        // No list and no callback on OK.
        EXPECT_EQ(part, nullptr);
        activate(ok_);
        EXPECT_EQ(next_event(), nullptr);
        return;
    }
    ASSERT_NE(part, nullptr);
    Widget list = XtNameToWidget(part, "font");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list_items(list), fonts);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Depths, D23bs_record_parts, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });
