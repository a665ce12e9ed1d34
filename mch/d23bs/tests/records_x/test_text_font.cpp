// The text window in the font of the text being typed, on the test X
// servers of depth 8 and 24: the X font of an output font (its weight
// variants give the plain font) on the window and the special characters,
// the fonts that leave the window as it was, and the completion that puts
// back the list the window had.

#include "record_forms_fixture.h"

#include "d23bs_connect/s_text_font.h"
#include "d23bs_values/v_font_rec.h"

#include "dbm/zor_par.h"
#include "frame/win_startup.h"
#include "frame/zor_text_window.h"
#include "frame_popups/mot_dialogs.h"
#include "grs/grs_font.h"

#include <X11/Xatom.h>
#include <Xm/Xm.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The text is copied into a string before Xlib's buffer is freed, so callers own what they get. A
// null name becomes an empty string, which the tests read as "no font".
std::string atom_name(Display* display, unsigned long atom)
{
    char* name = XGetAtomName(display, static_cast<Atom>(atom));
    std::string text = name != nullptr ? name : "";
    XFree(name);
    return text;
}

// The full name of the first font of a font list, as the server knows it.
std::string font_list_name(XmFontList fonts)
{
    XmFontContext context = nullptr;
    // A null list, or one Motif gives no context for, yields the empty name instead of a failure,
    // so the comparison in the calling test reports it.
    if (fonts == nullptr || !XmFontListInitFontContext(&context, fonts))
        return "";
    XmStringCharSet charset = nullptr;
    XFontStruct* font = nullptr;
    // The charset comes back as a copy the caller frees, while the font still belongs to the list
    // and must not be freed here. It stays usable after the context is gone, as long as the list
    // lives.
    const bool got = XmFontListGetNextFont(context, &charset, &font);
    XtFree(charset);
    XmFontListFreeFontContext(context);
    unsigned long atom = 0;
    // The FONT property holds an atom, not text. Its name is the font's full name, which makes a
    // font opened under an alias comparable with one taken from a list.
    if (!got || font == nullptr || !XGetFontProperty(font, XA_FONT, &atom))
        return "";
    return atom_name(glob_display, atom);
}

// Asks the widget itself for its current list, so an expectation rests on what was set on the
// widget and not on what the tested module remembers.
std::string widget_font(Widget w)
{
    XmFontList fonts = nullptr;
    XtVaGetValues(w, XmNfontList, &fonts, nullptr);
    return font_list_name(fonts);
}

// Turns a short name such as "10x20" into the full name that widget_font() gives for the same
// font. The result is empty when the server cannot load the name or the font has no FONT property,
// so tests check for that before they compare.
std::string server_font(const char* name)
{
    XFontStruct* font = XLoadQueryFont(glob_display, name);
    unsigned long atom = 0;
    std::string full;
    if (font != nullptr && XGetFontProperty(font, XA_FONT, &atom))
        full = atom_name(glob_display, atom);
    if (font != nullptr)
        XFreeFont(glob_display, font);
    return full;
}

// The server's font path with one more folder while it lives.
class Font_path_with {
public:
    // The new folder goes to the end, so names the server already resolves keep their fonts. The
    // old path is copied into strings first, because XFreeFontPath releases the texts along with
    // the array.
    explicit Font_path_with(const std::string& folder)
    {
        int count = 0;
        char** path = XGetFontPath(glob_display, &count);
        saved_.assign(path, path + count);
        XFreeFontPath(path);
        std::vector<std::string> wanted = saved_;
        wanted.push_back(folder);
        set(wanted);
    }
    // The font path belongs to the server and not to this client, so a path left changed would
    // reach the later cases and other programs on the same display.
    ~Font_path_with() { set(saved_); }
    Font_path_with(const Font_path_with&) = delete;
    Font_path_with& operator=(const Font_path_with&) = delete;

private:
    static void set(const std::vector<std::string>& folders)
    {
        std::vector<char*> texts;
        // XSetFontPath takes pointers to char that are not const. They point into the strings of
        // `folders`, which outlive the call.
        for (const std::string& f : folders)
            texts.push_back(const_cast<char*>(f.c_str()));
        XSetFontPath(glob_display, texts.data(), static_cast<int>(texts.size()));
        // Waits until the server has handled the new path, so that a font query right after it
        // already sees the folder.
        XSync(glob_display, False);
    }
    std::vector<std::string> saved_;
};

class D23bs_text_font : public Record_forms {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base only returns from the base's own SetUp, so it has
        // to be asked for here before the display and the windows are used.
        Record_forms::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The start-up here makes no areas: the main window's text line
        // alone, as the interactive program's area builder makes it.
        if (glob_win_tw == nullptr) {
            // The window is kept in a global and TearDown here does not delete it, so a case that
            // finds it already made uses it as it is.
            ASSERT_NE(glob_win_gw, nullptr);
            glob_win_tw = new Zor_text_window(glob_win_gw, "win_tw", false, 0, false, 0, true, 1, false, 28);
            glob_win_tw->manage(true);
        }
        field_ = glob_win_tw->get_widget();
        ASSERT_NE(field_, nullptr);
        const char* tmp = std::getenv("TMPDIR");
        // The process number keeps test programs that run at the same time out of each other's
        // folder.
        folder_ = fs::path(tmp != nullptr ? tmp : "/tmp") / ("d23bs_text_font_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        font_file_ = (folder_ / "stroke.fnt").string();
        grs_font_file_data data;
        // The smallest font the cases need: 33 index entries, all -1 except the last, which points
        // at the first of the two words. No case looks at what it draws; it only has to be written
        // here and read by load().
        data.index.assign(33, -1);
        data.words = {500, 0};
        data.index[32] = 0;
        ASSERT_TRUE(grs_font_write(font_file_.c_str(), data));
        palette_ = mot_special_characters_dialog(glob_app_shell);
        ASSERT_NE(palette_, nullptr);
        XtManageChild(palette_);
        button_ = XtNameToWidget(palette_, "*A");
        ASSERT_NE(button_, nullptr);
        // Handles the pending events before the starting font is read. Each case compares against
        // original_, and an empty name there would match any failed query, hence the check after
        // it.
        serve();
        original_ = widget_font(field_);
        ASSERT_FALSE(original_.empty());
    }
    // Runs after a skipped or broken SetUp too, so each part is undone only if it was made.
    // Destroying the palette's parent takes the palette and its buttons along, and the base goes
    // last because the widgets need what it set up.
    void TearDown() override
    {
        if (palette_ != nullptr)
            XtDestroyWidget(XtParent(palette_));
        if (!folder_.empty())
            fs::remove_all(folder_);
        Record_forms::TearDown();
    }
    // An output font read from a file, as the module's start-up registers
    // the files of its font folders; like those it lives for the process.
    void register_output_font(const char* name)
    {
        // Shared by all cases of the process, at both depths: a name already in the list is not
        // registered a second time. The pointers keep each record at its address while the vector
        // grows.
        static std::vector<std::unique_ptr<grs_font_rec>> fonts;
        for (const auto& font : fonts)
            if (std::strcmp(font->get_name(), name) == 0)
                return;
        fonts.push_back(std::make_unique<grs_font_rec>(name, font_file_.c_str()));
        // Read now: the file goes with the case's folder.
        ASSERT_EQ(fonts.back()->load(), 0) << name;
    }
    static std::unique_ptr<D23bs_font_rec> font_value(const char* name)
    {
        auto value = std::make_unique<D23bs_font_rec>();
        value->data = name;
        return value;
    }

    Widget field_ = nullptr;
    Widget palette_ = nullptr;
    Widget button_ = nullptr;
    // Full name of the font the field had at the end of SetUp, which a completed restore has to
    // bring back.
    std::string original_;
    fs::path folder_;
    std::string font_file_;
};

// Each name, with or without a weight at its end, has to show the server's 10x20. "10x20Light" is
// deliberately not registered as an output font, unlike the other two, and still has to lead to
// the plain one.
TEST_P(D23bs_text_font, AWeightVariantShowsThePlainXFontUntilTheCompletion)
{
    const std::string big = server_font("10x20");
    ASSERT_FALSE(big.empty()) << "the test server lacks the font 10x20";
    // If the window started with this font, the change could not be told from no change at all.
    ASSERT_NE(big, original_);
    register_output_font("10x20");
    register_output_font("10x20Bold");

    for (const char* name : {"10x20Bold", "10x20Light", "10x20"}) {
        SCOPED_TRACE(name);
        // Preparation and completion get the same parameter, because the list to put back is found
        // through it. A new one for each name keeps the rounds apart.
        Zor_par par;
        const auto value = font_value(name);
        d23bs_show_text_font(&par, value.get());
        serve();
        EXPECT_EQ(widget_font(field_), big);
        EXPECT_EQ(widget_font(button_), big);
        EXPECT_TRUE(d23bs_text_font_changed());
        // The font change may lay the palette out anew, but it must stay open with its buttons in
        // view.
        EXPECT_TRUE(XtIsManaged(palette_) && viewable(button_));

        d23bs_restore_text_font(&par);
        serve();
        EXPECT_EQ(widget_font(field_), original_);
        EXPECT_EQ(widget_font(button_), original_);
        EXPECT_FALSE(d23bs_text_font_changed());
    }
}

// The first preparation decides what is saved. The window goes from its original font to 10x20 and
// then to 6x13, and the completion has to give the original and not 10x20, which was showing when
// the second preparation began.
TEST_P(D23bs_text_font, APreparationShownTwiceGivesBackTheFontTheWindowHadFirst)
{
    register_output_font("10x20");
    register_output_font("6x13");
    Zor_par par;
    const auto first = font_value("10x20"), second = font_value("6x13");
    d23bs_show_text_font(&par, first.get());
    d23bs_show_text_font(&par, second.get());
    EXPECT_EQ(widget_font(field_), server_font("6x13"));
    d23bs_restore_text_font(&par);
    EXPECT_EQ(widget_font(field_), original_);
}

// The server gets a folder that names a "futura" font, so that only the
// name keeps it off the window.
TEST_P(D23bs_text_font, FontsTheWindowCannotShowLeaveItsFontAndTheCompletionPutsTheSavedOneBack)
{
    // The server takes a folder only if it has a fonts.dir; this one counts no fonts of its own.
    // The alias then gives the name futura_test to a fixed font that the server finds elsewhere on
    // its path.
    std::ofstream(folder_ / "fonts.dir") << "0\n";
    std::ofstream(folder_ / "fonts.alias") << "futura_test -misc-fixed-medium-r-normal--20-200-75-75-c-100-iso8859-1\n";
    // Made after both files are written, since the server reads them when the path is set. It is
    // destroyed at the end of the case body, before TearDown removes the folder.
    const Font_path_with font_path(folder_.string() + "/");
    ASSERT_FALSE(server_font("futura_test").empty()) << "the test server did not take the font folder";

    register_output_font("futura_test");
    register_output_font("nosuchxfont");
    register_output_font("6x13");
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"Helvetica", "drawn by the system itself"},
        {"futura_testBold", "a futura font"},
        {"nosuchxfont", "not a font of the server"},
        {"unregistered", "no output font: the default one"},
    };
    // A second list, used to change the window without going through the preparation. The same
    // list is applied in each round, so it is freed only after the loop.
    XmFontList other = nullptr;
    ASSERT_TRUE(d23bs_make_font_list(&other, "6x13"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Zor_par par;
        const auto value = font_value(c.name);
        d23bs_show_text_font(&par, value.get());
        EXPECT_EQ(widget_font(field_), original_);
        EXPECT_EQ(widget_font(button_), original_);
        EXPECT_FALSE(d23bs_text_font_changed());
        // Whatever the window shows meanwhile, the completion gives back
        // what it had at the preparation.
        d23bs_apply_font_list(other);
        EXPECT_EQ(widget_font(field_), server_font("6x13"));
        // The preparation showed nothing but still saved the list, so the window returns from 6x13
        // to its original font.
        d23bs_restore_text_font(&par);
        EXPECT_EQ(widget_font(field_), original_);
        EXPECT_EQ(widget_font(button_), original_);
    }
    XmFontListFree(other);
}

// A completion acts only on what its own parameter saved. The one for `other` must leave 10x20 on
// the window, the first for `shown` restores the original, and the repeated one finds nothing more
// to do.
TEST_P(D23bs_text_font, ACompletionThatSavedNothingChangesNothing)
{
    register_output_font("10x20");
    Zor_par shown, other;
    const auto value = font_value("10x20");
    d23bs_show_text_font(&shown, value.get());
    d23bs_restore_text_font(&other);
    EXPECT_EQ(widget_font(field_), server_font("10x20"));
    EXPECT_TRUE(d23bs_text_font_changed());
    d23bs_restore_text_font(&shown);
    d23bs_restore_text_font(&shown);
    EXPECT_EQ(widget_font(field_), original_);
    EXPECT_FALSE(d23bs_text_font_changed());
}

TEST_P(D23bs_text_font, OnlyFontsOfTheServerMakeAFontList)
{
    XmFontList fonts = nullptr;
    // A refused name returns false and leaves the caller's pointer as it was, which the null check
    // below confirms.
    EXPECT_FALSE(d23bs_make_font_list(&fonts, "nosuchxfont"));
    EXPECT_FALSE(d23bs_make_font_list(&fonts, ""));
    EXPECT_EQ(fonts, nullptr);
    ASSERT_TRUE(d23bs_make_font_list(&fonts, "10x20"));
    EXPECT_EQ(font_list_name(fonts), server_font("10x20"));
    // A list that was made belongs to the caller, who frees it.
    XmFontListFree(fonts);
    register_output_font("10x20");
    // Only the font registered from a file passes the check; a lookup result for Helvetica and a
    // null record are both refused.
    EXPECT_TRUE(check_grs_font_rec(grs_font_rec_lookup("10x20")));
    EXPECT_FALSE(check_grs_font_rec(grs_font_rec_lookup("Helvetica")));
    EXPECT_FALSE(check_grs_font_rec(nullptr));
}

}  // namespace

// Runs each case once for depth 8 and once for depth 24, with names that end in Depth8 and
// Depth24.
INSTANTIATE_TEST_SUITE_P(Depths, D23bs_text_font, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
