// The plot properties' form on the test X servers of depth 8 and 24: the
// widgets show the record, confirming posts a new record read from them
// to the program's own queue, and the record itself is left as it was.

#include <gtest/gtest.h>

#include "parts_fixture.h"

#include "d2con_display/v_plot_props_form.h"
#include "d2con_values/s_hooks.h"
#include "d2con_values/v_plot_props_rec.h"
#include "runtime/zor_scoped_interface.h"

#include <Xm/TextF.h>
#include <Xm/ToggleBG.h>
#include <Xm/Xm.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// The value dialog's form and OK button of the record parts' fixture.
class PlotPropsForm : public D23bs_record_parts {
protected:
    // The base set-up runs first because a skip or a fatal failure in it only leaves that
    // function, and control comes back here. The two checks then keep the form interface from
    // being installed for a test whose body will not run.
    void SetUp() override
    {
        D23bs_record_parts::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            installed_.emplace(&forms_, "test");
    }
    void TearDown() override
    {
        // The order is the reverse of SetUp: the interface goes before the base fixture is taken
        // down. After a skipped or failed set-up the optional is empty and the reset does nothing.
        installed_.reset();
        D23bs_record_parts::TearDown();
    }
    // The record's dialog slot gets the display side's form.
    struct Forms : D2con_values_display_interface {
        void* plot_props_form(D2con_plot_props_rec* record, void* parent, void* confirm) override
        {
            return d2con_plot_props_form(record, parent, confirm);
        }
    } forms_;
    // Optional, because the interface is installed during SetUp and not when the fixture is
    // constructed. It is declared after forms_, which it points to, so it would also be destroyed
    // before it.
    std::optional<Zor_scoped_interface<D2con_values_display_interface>> installed_;
    bool on(const char* name) const
    {
        // The leading "*" is Xt's loose binding: the widget is found at any depth below the form,
        // so callers give the bare name and not its path.
        Widget w = XtNameToWidget(form_, (std::string("*") + name).c_str());
        EXPECT_NE(w, nullptr) << name;
        return w != nullptr && XmToggleButtonGadgetGetState(w);
    }
    void set(const char* name, bool state) const
    {
        Widget w = XtNameToWidget(form_, (std::string("*") + name).c_str());
        ASSERT_NE(w, nullptr) << name;
        // The last argument asks for the value-changed callbacks, which a state set by program
        // would otherwise not run.
        XmToggleButtonGadgetSetState(w, state ? True : False, True);
    }
    std::unique_ptr<D2con_plot_props_rec> posted()
    {
        std::unique_ptr<Zor_value> value = confirmed<D2con_plot_props_rec>();
        // Ownership passes from the base pointer to the typed one. The cast is not checked at run
        // time, so it relies on the class named to confirmed(); a null stays null and is left for
        // the test to assert on.
        return std::unique_ptr<D2con_plot_props_rec>(static_cast<D2con_plot_props_rec*>(value.release()));
    }
    Widget form_ = nullptr;
};

}  // namespace

TEST_P(PlotPropsForm, TheFormShowsTheRecordAndConfirmingPostsWhatItsWidgetsSay)
{
    D2con_plot_props_rec record;
    record.use_cgm_font = 1;
    record.ps_portrait = 0;
    record.ps_din_a4 = 1;
    record.fill_planes_foreground = 1;
    record.picture_file_mode = 2;
    // 0.25 has an exact binary form, so the text shown can be compared with plain equality further
    // down; 0.35 has none and is compared with EXPECT_DOUBLE_EQ.
    record.nominal_linewidth = 0.25;
    form_ = static_cast<Widget>(record.COMBINABLE_FORM(area_, ok_, nullptr));
    ASSERT_NE(form_, nullptr);
    EXPECT_STREQ(XtName(form_), "plot_props");
    for (const char* path : {"postscript.l_postscript", "postscript.postscript_1.psf", "cgm.cgm_1.cbw",
                             "picture_file.pff_1.mode.pff_col", "picture_file.pff_1.nlt",
                             "general.general_1.cfp.cfp_fill", "general.general_1.gzo"})
        EXPECT_NE(XtNameToWidget(form_, path), nullptr) << path;
    EXPECT_EQ(record_form_label(XtNameToWidget(form_, "*psdina4")), "DIN A4");
    EXPECT_EQ(record_form_label(XtNameToWidget(form_, "*psf")), "use postscript font");
    EXPECT_TRUE(on("cgf"));
    EXPECT_FALSE(on("psf"));
    EXPECT_FALSE(on("psvf"));
    EXPECT_TRUE(on("psdina4"));
    EXPECT_TRUE(on("cfp_fill"));
    EXPECT_FALSE(on("cfp_nofill"));
    EXPECT_TRUE(on("pff_col"));
    EXPECT_FALSE(on("pff_opt"));
    Widget nlt = XtNameToWidget(form_, "*nlt");
    ASSERT_NE(nlt, nullptr);
    EXPECT_EQ(std::stod(text_of(nlt)), 0.25);
    // std::stod skips leading blanks and ignores what follows the number, so the check before this
    // one would not notice a padded text.
    EXPECT_EQ(text_of(nlt).find(' '), std::string::npos);
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(nlt); }));

    set("psvf", true);
    set("cgf", false);
    set("gzo", true);
    set("pff_multi", true);
    set("cfp_nofill", true);
    XmTextFieldSetString(nlt, const_cast<char*>("0.35"));
    std::unique_ptr<D2con_plot_props_rec> got = posted();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->ps_portrait, 1);
    EXPECT_EQ(got->use_cgm_font, 0);
    EXPECT_EQ(got->zoom_linewidth, 1);
    // No step of the test touches this toggle, so the 1 has travelled from the record to the
    // widget and back.
    EXPECT_EQ(got->ps_din_a4, 1);
    // The form began with mode 2, shown as pff_col. The test only switches pff_multi on and never
    // pff_col off, so the 1 also shows that the choice has moved; cfp_nofill and the fill flag
    // work likewise.
    EXPECT_EQ(got->picture_file_mode, 1);
    EXPECT_EQ(got->fill_planes_foreground, 0);
    EXPECT_DOUBLE_EQ(got->nominal_linewidth, 0.35);
    EXPECT_EQ(record.use_cgm_font, 1) << "the record itself is left alone";
    EXPECT_EQ(record.picture_file_mode, 2);

    // A width that is no number is read as 0.
    XmTextFieldSetString(nlt, const_cast<char*>("thin"));
    // The same form is confirmed a second time, so it must still answer after the first. The
    // assignment deletes the earlier posted record.
    got = posted();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->nominal_linewidth, 0.0);
}

// The fixture's parameter is the depth; the name function makes the suffixes "depth8" and
// "depth24" instead of the indices 0 and 1.
INSTANTIATE_TEST_SUITE_P(Depths, PlotPropsForm, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });
