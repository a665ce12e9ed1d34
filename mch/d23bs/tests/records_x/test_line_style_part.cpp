// The line style type's dialog part on the test X servers of depth 8 and
// 24: the style and thickness buttons showing the record, the choices and
// the typed thickness going into the working copy, the thickness limits of
// a record with a second style, and the samples the buttons draw.

#include "parts_fixture.h"

#include "d23bs_values/v_styletype_rec.h"

#include "frame/win_startup.h"

#include <Xm/ScrolledW.h>
#include <Xm/Text.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class D23bs_line_style_part : public D23bs_record_parts {
protected:
    Widget build(D23bs_styletype_rec& style, Widget confirm)
    {
        auto* part = static_cast<Widget>(style.COMBINABLE_FORM(area_, confirm, nullptr));
        if (part != nullptr) {
            column_ = XtNameToWidget(part, "linestylesw.*linestylerc");
            text_ = XtNameToWidget(part, "linethickxx");
        }
        part_ = part;
        return part;
    }
    Widget style_button(int32_t style) const
    {
        return column_ != nullptr ? XtNameToWidget(column_, ("linestyle" + std::to_string(style)).c_str()) : nullptr;
    }
    Widget thickness_button(int hundredths) const
    {
        return XtNameToWidget(part_, ("linethick.linethick" + std::to_string(hundredths)).c_str());
    }
    // Shown as chosen: its colours exchanged against the first style
    // button's, which is not chosen in these cases.
    bool inverted(Widget w) const
    {
        Widget plain = style_button(3);
        return foreground_of(w) == background_of(plain) && background_of(w) == foreground_of(plain);
    }
    double shown_thickness() const { return std::strtod(text_of(text_).c_str(), nullptr); }
    static bool mapped_when_managed(Widget w)
    {
        Boolean mapped = False;
        XtVaGetValues(w, XmNmappedWhenManaged, &mapped, nullptr);
        return mapped != False;
    }
    Widget part_ = nullptr;
    Widget column_ = nullptr;
    Widget text_ = nullptr;
};

TEST_P(D23bs_line_style_part, TheButtonsShowTheRecordAndTheChoicesGoIntoTheCopy)
{
    // A user style known to the style table gets its button after style 7.
    const uint16_t dashes[] = {9, 3, 1, 3};
    const int32_t user = D23bs_styletype_rec::define_user_style(4, dashes);
    ASSERT_GE(user, D23bs_styletype_rec::first_user_style);
    D23bs_styletype_rec style;
    ASSERT_NE(build(style, ok_), nullptr);
    ASSERT_TRUE(column_ != nullptr && text_ != nullptr);
    for (int32_t n : {1, 2, 3, 4, 5, 6, 7, user})
        EXPECT_NE(style_button(n), nullptr) << n;
    for (int hundredths : {18, 25, 35, 50, 70})
        EXPECT_NE(thickness_button(hundredths), nullptr) << hundredths;
    // Solid, 0.5 mm; broken is not allowed, so not shown.
    EXPECT_TRUE(inverted(style_button(1)));
    EXPECT_TRUE(inverted(thickness_button(50)));
    EXPECT_FALSE(inverted(thickness_button(35)));
    EXPECT_DOUBLE_EQ(shown_thickness(), 0.5);
    EXPECT_FALSE(mapped_when_managed(style_button(6)));
    EXPECT_TRUE(mapped_when_managed(style_button(7)));
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(thickness_button(70)); }));

    // A style starts at 0.25 mm (solid and combined at 0.5).
    activate(style_button(user));
    EXPECT_TRUE(inverted(style_button(user)));
    EXPECT_FALSE(inverted(style_button(1)));
    EXPECT_DOUBLE_EQ(shown_thickness(), 0.25);
    EXPECT_TRUE(inverted(thickness_button(25)));
    EXPECT_FALSE(inverted(thickness_button(50)));
    activate(thickness_button(70));
    EXPECT_TRUE(inverted(thickness_button(70)));
    EXPECT_FALSE(inverted(thickness_button(25)));
    EXPECT_DOUBLE_EQ(shown_thickness(), 0.7);
    // A typed thickness: a number above 0 up to 100 mm; anything else
    // keeps the last one taken.
    const struct {
        const char* text;
        double taken;
    } typed[] = {{"0.4", 0.4}, {"abc", 0.4}, {"0", 0.4}, {"-1", 0.4}, {"1.2x", 0.4}, {"150", 0.4}, {"0.35", 0.35}};
    for (const auto& t : typed) {
        XmTextSetString(text_, const_cast<char*>(t.text));
        std::unique_ptr<Zor_value> posted = confirmed<D23bs_styletype_rec>();
        ASSERT_NE(posted, nullptr) << t.text;
        EXPECT_DOUBLE_EQ(static_cast<D23bs_styletype_rec*>(posted.get())->get_thickness(), t.taken) << t.text;
    }
    EXPECT_TRUE(inverted(thickness_button(35)));
    EXPECT_FALSE(inverted(thickness_button(70)));
    std::unique_ptr<Zor_value> posted = confirmed<D23bs_styletype_rec>();
    ASSERT_NE(posted, nullptr);
    auto* chosen = static_cast<D23bs_styletype_rec*>(posted.get());
    EXPECT_EQ(chosen->get_style(), user);
    EXPECT_EQ(chosen->get_second_style(), nullptr);
    EXPECT_EQ(style.get_style(), D23bs_styletype_rec::style_solid);
    EXPECT_DOUBLE_EQ(style.get_thickness(), 0.5);
}

TEST_P(D23bs_line_style_part, NoThicknessBelowTheSecondStylesIsTakenAndAnotherStyleDropsIt)
{
    D23bs_styletype_rec style;
    style.set_broken_allowed(true);
    auto* second = new D23bs_styletype_rec;
    second->set_style(5);
    second->set_thickness(0.5);
    style.set_second_style(second);
    style.set_thickness(0.7);
    ASSERT_NE(build(style, ok_), nullptr);
    EXPECT_TRUE(inverted(style_button(7)));
    EXPECT_TRUE(mapped_when_managed(style_button(6)));
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(thickness_button(35)); }));
    activate(thickness_button(35));
    EXPECT_TRUE(inverted(thickness_button(70)));
    EXPECT_FALSE(inverted(thickness_button(35)));
    XmTextSetString(text_, const_cast<char*>("0.45"));
    XmTextSetString(text_, const_cast<char*>("0.5"));
    std::unique_ptr<Zor_value> posted = confirmed<D23bs_styletype_rec>();
    ASSERT_NE(posted, nullptr);
    auto* kept = static_cast<D23bs_styletype_rec*>(posted.get());
    EXPECT_DOUBLE_EQ(kept->get_thickness(), 0.5);
    ASSERT_NE(kept->get_second_style(), nullptr);
    EXPECT_EQ(kept->get_second_style()->get_style(), 5);
    EXPECT_TRUE(inverted(thickness_button(50)));
    // Dashed has no invisible parts: the second style goes, and the
    // thickness starts again at 0.25 mm.
    activate(style_button(2));
    posted = confirmed<D23bs_styletype_rec>();
    ASSERT_NE(posted, nullptr);
    auto* dashed = static_cast<D23bs_styletype_rec*>(posted.get());
    EXPECT_EQ(dashed->get_style(), 2);
    EXPECT_EQ(dashed->get_second_style(), nullptr);
    EXPECT_DOUBLE_EQ(dashed->get_thickness(), 0.25);
    ASSERT_NE(style.get_second_style(), nullptr);
}

// The ink of a sample along its line (y 15) between x 10 and 150, and the
// number of lines of the window it covers at x 40.
struct Sample_ink {
    int along = 0;
    int thick = 0;
};

Sample_ink sample_ink(Widget w)
{
    const std::vector<std::vector<bool>> rows = pixels_of(w, foreground_of(w));
    Sample_ink ink;
    if (rows.size() < 30)
        return ink;
    for (std::size_t x = 10; x < 150 && x < rows[15].size(); ++x)
        ink.along += rows[15][x] ? 1 : 0;
    for (const auto& row : rows)
        ink.thick += row.size() > 40 && row[40] ? 1 : 0;
    return ink;
}

TEST_P(D23bs_line_style_part, TheSamplesShowEachStylesDashesAndEachThicknessesWidth)
{
    D23bs_styletype_rec style;
    style.set_style(3);
    style.set_broken_allowed(true);
    ASSERT_NE(build(style, ok_), nullptr);
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] {
        return viewable(thickness_button(70)) && sample_ink(thickness_button(70)).along > 0 &&
               sample_ink(style_button(1)).along > 0 && sample_ink(style_button(5)).along > 0;
    }));
    run_until([] { return false; }, 0.3);
    const Sample_ink solid = sample_ink(style_button(1));
    EXPECT_GE(solid.along, 138) << "a solid line from 10 to 150";
    for (int32_t n : {2, 3, 4, 5}) {
        const Sample_ink dashed = sample_ink(style_button(n));
        EXPECT_GT(dashed.along, 10) << n;
        EXPECT_LT(dashed.along, solid.along - 10) << n << ": dashes leave gaps";
    }
    // Style 7, scrolled into view: a solid part up to 80, the dashed rest,
    // and the slanted stroke across the button.
    Widget seven = style_button(7);
    XmScrollVisible(XtNameToWidget(part_, "linestylesw"), seven, 0, 0);
    std::vector<std::vector<bool>> combined;
    ASSERT_TRUE(run_until([&] {
        combined = pixels_of(seven, foreground_of(seven));
        return combined.size() >= 30 && combined[15][12];
    }));
    int solid_part = 0, dashed_part = 0;
    for (std::size_t x = 10; x < 70; ++x)
        solid_part += combined[15][x] ? 1 : 0;
    for (std::size_t x = 90; x < 150; ++x)
        dashed_part += combined[15][x] ? 1 : 0;
    EXPECT_EQ(solid_part, 60);
    EXPECT_GT(dashed_part, 5);
    EXPECT_LT(dashed_part, 55);

    EXPECT_TRUE(combined[2][75] || combined[2][76]) << "the slanted stroke";
    // The thicknesses widen from 0.18 to 0.70 mm (6 pixels a millimetre).
    int before = 0;
    for (int hundredths : {18, 35, 50, 70}) {
        const Sample_ink ink = sample_ink(thickness_button(hundredths));
        EXPECT_GE(ink.along, 138) << hundredths;
        EXPECT_GT(ink.thick, before) << hundredths;
        before = ink.thick;
    }
    EXPECT_GE(before, 4);
}

// The widget of that name below the widget or any of its popups, other
// than the one given.
Widget find_named(Widget w, const char* name, Widget except)
{
    if (w == nullptr)
        return nullptr;
    if (w != except && std::strcmp(XtName(w), name) == 0)
        return w;
    if (XtIsComposite(w)) {
        WidgetList children = nullptr;
        Cardinal count = 0;
        XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &count, nullptr);
        for (Cardinal i = 0; i < count; ++i)
            if (Widget found = find_named(children[i], name, except))
                return found;
    }
    for (Cardinal i = 0; i < w->core.num_popups; ++i)
        if (Widget found = find_named(w->core.popup_list[i], name, except))
            return found;
    return nullptr;
}

// What the nested dialog for the invisible parts showed, seen from a timer
// while it runs; the timer then chooses "dotted" in it and confirms it.
struct Nested_dialog {
    Widget outer = nullptr;
    int tries = 0;
    bool found = false;
    bool combined_shown = true;
    bool thickest_shown = true;
    bool main_thickness_shown = false;
};

void look_into_nested(XtPointer client, XtIntervalId*)
{
    auto* seen = static_cast<Nested_dialog*>(client);
    Widget nested = find_named(glob_app_shell, "linestyle", seen->outer);
    if (nested == nullptr || !XtIsRealized(nested)) {
        if (++seen->tries < 100)
            XtAppAddTimeOut(glob_app_context, 100, look_into_nested, seen);
        return;
    }
    seen->found = true;
    auto mapped = [&](const char* path) {
        Widget w = XtNameToWidget(nested, path);
        Boolean on = False;
        if (w != nullptr)
            XtVaGetValues(w, XmNmappedWhenManaged, &on, nullptr);
        return w != nullptr && on != False;
    };
    seen->combined_shown = mapped("linestylesw.*linestylerc.linestyle7");
    seen->thickest_shown = mapped("linethick.linethick70");
    seen->main_thickness_shown = mapped("linethick.linethick50");
    if (Widget dotted = XtNameToWidget(nested, "linestylesw.*linestylerc.linestyle5"))
        activate(dotted);
    // The dialog's confirming button is the first "OK" of its form.
    if (Widget ok = XtNameToWidget(XtParent(nested), "OK"))
        activate(ok);
}

TEST_P(D23bs_line_style_part, TheCombinedStyleAsksForTheInvisiblePartsWithoutStyle7OrAThickerLine)
{
    D23bs_styletype_rec style;
    ASSERT_NE(build(style, ok_), nullptr);
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(style_button(1)); }));
    Nested_dialog seen;
    seen.outer = part_;
    XtAppAddTimeOut(glob_app_context, 100, look_into_nested, &seen);
    // Runs the nested dialog until the timer has confirmed it.
    activate(style_button(7));
    ASSERT_TRUE(seen.found);
    EXPECT_FALSE(seen.combined_shown);
    EXPECT_FALSE(seen.thickest_shown);
    EXPECT_TRUE(seen.main_thickness_shown);
    EXPECT_TRUE(inverted(style_button(7)));
    std::unique_ptr<Zor_value> posted = confirmed<D23bs_styletype_rec>();
    ASSERT_NE(posted, nullptr);
    auto* combined = static_cast<D23bs_styletype_rec*>(posted.get());
    EXPECT_EQ(combined->get_style(), D23bs_styletype_rec::style_combined);
    EXPECT_DOUBLE_EQ(combined->get_thickness(), 0.5);
    ASSERT_NE(combined->get_second_style(), nullptr);
    EXPECT_EQ(combined->get_second_style()->get_style(), 5);
    EXPECT_DOUBLE_EQ(combined->get_second_style()->get_thickness(), 0.25);
    EXPECT_FALSE(combined->get_second_style()->get_broken_allowed());
    EXPECT_EQ(style.get_second_style(), nullptr);
    // Outside the nested dialog every thickness is offered again.
    D23bs_styletype_rec plain;
    ASSERT_NE(build(plain, nullptr), nullptr);
    EXPECT_TRUE(mapped_when_managed(thickness_button(70)));
    EXPECT_TRUE(mapped_when_managed(style_button(7)));
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Depths, D23bs_line_style_part, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });
