// The dialog parts of the module's records on the test X servers of depth
// 8 and 24: each showing the record's state, changed through its widgets
// and confirmed (a value event on the program's own queue), the record
// itself untouched.

#include "parts_fixture.h"

#include "d23bs_values/v_att_list.h"
#include "d23bs_values/v_digits_rec.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "d23bs_values/v_font_rec.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_size_rec.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "grs/grs_drivers.h"
#include "grs/grs_font.h"
#include "runtime/mes_print.h"

#include <Xm/Text.h>
#include <Xm/ToggleB.h>

#include <algorithm>

namespace {

// The part holds two lists, one for the number of places and one for trailing zeros. Both work on
// a copy that is posted when the dialog is confirmed.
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
    // Item 1 is the blank one and item 2 shows no places, so n places stand at position n + 2: 2
    // places give item 4, "  0.12".
    EXPECT_EQ(selected(places), std::vector<int>{4});
    EXPECT_EQ(selected(zeros), std::vector<int>{2});
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(places); }));
    // The first item switches the display of numbers off, the first of the
    // zeros shows them.
    XmListSelectPos(places, 1, True);
    // Both selections are made with notification, since the copy is changed by the lists'
    // callbacks and not read from the lists here.
    XmListSelectPos(zeros, 1, True);
    std::unique_ptr<Zor_value> posted = confirmed<D23bs_digits_rec>();
    ASSERT_NE(posted, nullptr);
    auto* chosen = static_cast<D23bs_digits_rec*>(posted.get());
    // The blank item is stored as the number of places 127, not as 0, which has an item of its
    // own.
    EXPECT_EQ(chosen->get_digits(), 127);
    EXPECT_TRUE(chosen->get_zeros());
    EXPECT_EQ(digits.get_digits(), 2);
    EXPECT_FALSE(digits.get_zeros());
    // Places the list has no item for select none.
    digits.set_digits(9);
    // Built without a confirming button. The list ends at 5 places, so 9 must leave it without a
    // selection instead of marking a neighbouring item.
    auto* other = static_cast<Widget>(digits.COMBINABLE_FORM(area_, nullptr, nullptr));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(selected(XtNameToWidget(other, "digits1")).empty());
}

// The list shows the panel of the code's system with its sheet set and the
// sheet's dimensions; a sheet of another system becomes the code; a typed
// dimension is taken only as a real number above 0 and makes the size
// free with the other dimension kept; OK posts the copy.
TEST_P(D23bs_record_parts, ThePaperSizeShowsItsSheetAndTakesAnotherOrAFreeDimension)
{
    D23bs_size_rec size;
    size.set_code(14);  // A4 turned
    auto* part = static_cast<Widget>(size.COMBINABLE_FORM(area_, ok_, nullptr));
    ASSERT_NE(part, nullptr);
    EXPECT_STREQ(XtName(part), "sizebb");
    Widget list = XtNameToWidget(part, "sizeform");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list_items(list), (std::vector<std::string>{"DIN A5-A0", "ANSI A-E", "ANSI 8\"x12\"", "Free"}));
    EXPECT_EQ(selected(list), std::vector<int>{1});
    // All four panels exist from the start and are told apart by this resource. It can be read
    // before the dialog is managed, which a test of visibility could not do.
    const auto mapped = [&](const char* panel) {
        Boolean on = False;
        XtVaGetValues(XtNameToWidget(part, panel), XmNmappedWhenManaged, &on, nullptr);
        return on == True;
    };
    EXPECT_TRUE(mapped("sizedin"));
    EXPECT_FALSE(mapped("sizeansi"));
    EXPECT_FALSE(mapped("size2ansi"));
    EXPECT_FALSE(mapped("sizefree"));
    Widget a4 = XtNameToWidget(part, "sizedin.sizedina4q");
    Widget ansi_c = XtNameToWidget(part, "sizeansi.sizeansi2h");
    Widget width = XtNameToWidget(part, "sizefree.sizefreew");
    Widget height = XtNameToWidget(part, "sizefree.sizefreeh");
    ASSERT_TRUE(a4 != nullptr && ansi_c != nullptr && width != nullptr && height != nullptr);
    EXPECT_TRUE(XmToggleButtonGetState(a4));
    // The free sheet's fields are filled with the set sheet's dimensions even while their panel is
    // hidden: A4 turned is 297 wide and 210 high.
    EXPECT_EQ(std::stod(text_of(width)), 297.0);
    EXPECT_EQ(std::stod(text_of(height)), 210.0);
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(list); }));

    // The fourth item shows the free sheet only.
    XmListSelectPos(list, 4, True);
    EXPECT_TRUE(mapped("sizefree"));
    EXPECT_FALSE(mapped("sizedin"));

    // ANSI C upright: its dimensions, the A4 sheet no longer set.
    XmToggleButtonSetState(ansi_c, True, True);
    // The two toggles lie in different panels, yet setting one must clear the other, as the record
    // holds a single code.
    EXPECT_FALSE(XmToggleButtonGetState(a4));
    // A second record with the ANSI sheet's code supplies the expected dimensions. They are
    // compared with a tolerance because the fields hold printed text.
    D23bs_size_rec c;
    c.set_code(22);
    EXPECT_NEAR(std::stod(text_of(width)), c.get_width(), 0.01);
    EXPECT_NEAR(std::stod(text_of(height)), c.get_height(), 0.01);

    // The activate callbacks are called directly, as if Return had been pressed in the field;
    // setting the text alone does not run them.
    XmAnyCallbackStruct call{};
    call.reason = XmCR_ACTIVATE;
    Mes_print_capture errors(Mes_stream::error);
    // One text for each way to be refused: no number, a number with something after it, one below
    // 0, 0 itself, and one too large for a double.
    for (const char* refused : {"abc", "12x", "-5", "0", "1e999"}) {
        XmTextSetString(width, const_cast<char*>(refused));
        XtCallCallbacks(width, XmNactivateCallback, &call);
    }
    EXPECT_TRUE(XmToggleButtonGetState(ansi_c)) << "a refused number changes nothing";
    XmTextSetString(width, const_cast<char*>("250"));
    XtCallCallbacks(width, XmNactivateCallback, &call);
    // 250 is accepted, and with it the size stops being a sheet: the ANSI toggle goes off without
    // another sheet being set.
    EXPECT_FALSE(XmToggleButtonGetState(ansi_c));

    std::unique_ptr<Zor_value> posted = confirmed<D23bs_size_rec>();
    ASSERT_NE(posted, nullptr);
    auto* chosen = static_cast<D23bs_size_rec*>(posted.get());
    EXPECT_EQ(chosen->get_code(), D23bs_size_rec::free_code);
    EXPECT_EQ(chosen->get_width(), 250.0);
    // The kept height is the record's free dimension, not the height of the ANSI sheet that was
    // shown before.
    EXPECT_EQ(chosen->get_height(), size.free_height) << "the other free dimension is kept";
    EXPECT_EQ(size.get_code(), 14);
    // The refusals may be in either captured stream, so both texts are searched together.
    const std::string said = errors.text() + out_->text();
    std::size_t refusals = 0;
    // Each search starts one character after the last find, so every occurrence counts once. Five
    // refused texts must give five messages, and the accepted 250 none.
    for (std::size_t at = said.find("You must enter a real number"); at != std::string::npos;
         at = said.find("You must enter a real number", at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 5u) << said;
}

// The chosen button is marked by exchanging its foreground and background, so the colours of the
// three buttons tell which hatch the copy holds.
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
    // A new record has the single hatch, so hatch_no is not chosen and shows the plain colours
    // that the others are compared with.
    const Pixel fg = foreground_of(no), bg = background_of(no);
    // With equal colours an exchange could not be seen, and the comparisons below would prove
    // nothing.
    ASSERT_NE(fg, bg);
    EXPECT_EQ(foreground_of(single), bg);
    EXPECT_EQ(background_of(single), fg);
    EXPECT_FALSE(XmToggleButtonGetState(hide));
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(cross); }));
    activate(cross);
    EXPECT_EQ(foreground_of(cross), bg);
    // The button chosen before must get its plain colours back, otherwise two would look chosen.
    EXPECT_EQ(foreground_of(single), fg);
    EXPECT_EQ(background_of(single), bg);
    activate(no);
    // Choosing no hatch switches "hide" on by itself; the user did not touch the toggle.
    EXPECT_TRUE(XmToggleButtonGetState(hide));
    EXPECT_EQ(foreground_of(cross), fg);
    // The user may switch "hide" off again.
    XmToggleButtonSetState(hide, False, True);
    std::unique_ptr<Zor_value> posted = confirmed<D23bs_fillstyle_rec>();
    ASSERT_NE(posted, nullptr);
    auto* chosen = static_cast<D23bs_fillstyle_rec*>(posted.get());
    EXPECT_EQ(chosen->get_hatch(), D23bs_fillstyle_rec::hatch_no);
    // The later click on the toggle wins over the automatic setting, although the hatch is still
    // none.
    EXPECT_FALSE(chosen->get_hidden());
    EXPECT_EQ(fill.get_hatch(), D23bs_fillstyle_rec::hatch_single);
}

TEST_P(D23bs_record_parts, AFillStyleConfirmedUnchangedIsPostedAsItWas)
{
    D23bs_fillstyle_rec fill;
    fill.set_hatch(D23bs_fillstyle_rec::hatch_cross);
    // Hidden together with a cross hatch is a state that the buttons do not set by themselves, so
    // building the part must not change either value on the way.
    fill.set_hidden(1);
    auto* part = static_cast<Widget>(fill.COMBINABLE_FORM(area_, ok_, nullptr));
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(XmToggleButtonGetState(XtNameToWidget(part, "hide")));
    std::unique_ptr<Zor_value> posted = confirmed<D23bs_fillstyle_rec>();
    ASSERT_NE(posted, nullptr);
    // Compares the whole value, not single fields, with the record the part was built from.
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
    // The iterator's distance counts from 0 and the list from 1: an own format found at index 3 is
    // selected at position 4.
    EXPECT_EQ(selected(list), std::vector<int>{static_cast<int>(own - items.begin()) + 1});
    ASSERT_GE(items.size(), 2u);
    // Picks some format other than the record's own: the second item when the own one is first,
    // else the first. This needs the two items asserted above.
    const int other = own == items.begin() ? 2 : 1;
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(list); }));
    XmListSelectPos(list, other, True);
    std::unique_ptr<Zor_value> posted = confirmed<D23bs_format_rec>();
    ASSERT_NE(posted, nullptr);
    // The position goes back to an index here, so position 2 is compared with items[1].
    EXPECT_EQ(std::string(static_cast<D23bs_format_rec*>(posted.get())->data.content()),
              items[static_cast<std::size_t>(other - 1)]);
    EXPECT_EQ(std::string(format.data.content()), "postscript");
}

TEST_P(D23bs_record_parts, TheFontListOffersTheOutputFontsNewestLastOrNoPartWithoutAny)
{
    std::vector<std::string> fonts;
    // The chain starts with the newest font. Putting each name at the front turns the order round:
    // a chain c, b, a becomes a, b, c, as the list must show it.
    for (grs_font_rec* f = grs_font_list_head(); f != nullptr; f = f->get_next())
        fonts.insert(fonts.begin(), f->get_name());
    D23bs_font_rec font;
    auto* part = static_cast<Widget>(font.COMBINABLE_FORM(area_, ok_, nullptr));
    // Whether there are fonts depends on what has been registered by now, so both outcomes are
    // accepted and checked.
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

// The flags of the button's inside: its window within its highlight, shadow
// and border.
std::vector<std::vector<bool>> inside(Widget w, Pixel pixel)
{
    Dimension highlight = 0, shadow = 0, border = 0;
    XtVaGetValues(w, XmNhighlightThickness, &highlight, XmNshadowThickness, &shadow, XmNborderWidth, &border,
                  nullptr);
    // The three widths are added because each lies on every side: with 2, 2 and 0 the outer 4 rows
    // and columns are dropped at each edge.
    const std::size_t inset = static_cast<std::size_t>(highlight) + shadow + border;
    std::vector<std::vector<bool>> rows = pixels_of(w, pixel);
    std::vector<std::vector<bool>> kept;
    // Written as a sum because the sizes are unsigned: rows.size() - inset would wrap round for a
    // window smaller than the inset. Of 30 rows with an inset of 4, rows 4 to 25 are kept.
    for (std::size_t y = inset; y + inset < rows.size(); ++y)
        kept.emplace_back(rows[y].begin() + static_cast<long>(inset), rows[y].end() - static_cast<long>(inset));
    return kept;
}

TEST_P(D23bs_record_parts, TheHatchButtonsShowNoSingleAndCrossHatchInTheirOwnForeground)
{
    D23bs_fillstyle_rec fill;
    auto* part = static_cast<Widget>(fill.COMBINABLE_FORM(area_, ok_, nullptr));
    ASSERT_NE(part, nullptr);
    Widget no = XtNameToWidget(part, "RowColumn_1.hatch_no");
    Widget single = XtNameToWidget(part, "RowColumn_1.hatch_single");
    Widget cross = XtNameToWidget(part, "RowColumn_1.hatch_cross");
    ASSERT_TRUE(no != nullptr && single != nullptr && cross != nullptr);
    XtManageChild(dialog_);
    // Asks for the foreground at each call, so the count follows a button whose colours have been
    // exchanged in between.
    auto ink = [](Widget w) { return count_of(inside(w, foreground_of(w))); };
    // "hatch_single" is the chosen one, inverted: its hatch is drawn in its
    // foreground, which is the others' background.
    ASSERT_TRUE(run_until([&] { return viewable(cross) && ink(single) > 0 && ink(cross) > 0; }));
    // The wait above ends with the first drawn pixels; the further 0.3 seconds let the rest of the
    // drawing arrive before anything is counted.
    run_until([] { return false; }, 0.3);
    EXPECT_EQ(ink(no), 0);
    const int one = ink(single), two = ink(cross);
    // The cross hatch has the single one's strokes and a second set, less the crossings, so it
    // needs more than one and a half times the ink: above 300 for 200.
    EXPECT_GT(two, one * 3 / 2) << "two families of strokes";
    EXPECT_LT(one * 3, count_of(inside(single, background_of(single)))) << "strokes, not a filled area";
    // The single hatch runs along one diagonal, 10 pixels apart: along a
    // line of the inside its strokes are 10 * sqrt(2) pixels apart.
    const std::vector<std::vector<bool>> rows = inside(single, foreground_of(single));
    // For each inked pixel these count the inked neighbours to its lower right and to its upper
    // right. The loop bounds keep y - 1, y + 1 and x + 1 inside the rows.
    int down = 0, up = 0;
    for (std::size_t y = 1; y + 1 < rows.size(); ++y)
        for (std::size_t x = 0; x + 1 < rows[y].size(); ++x)
            if (rows[y][x]) {
                down += rows[y + 1][x + 1] ? 1 : 0;
                up += rows[y - 1][x + 1] ? 1 : 0;
            }
    // Either diagonal will do, so the larger count is compared with the smaller. A cross hatch
    // would give similar counts and fail here.
    EXPECT_GT(std::max(down, up), 4 * std::min(down, up)) << down << " " << up;
    const std::vector<bool>& middle = rows[rows.size() / 2];
    // Takes the first pixel of each run of ink, so that the distances do not depend on how wide a
    // stroke is.
    std::vector<std::size_t> starts;
    for (std::size_t x = 0; x < middle.size(); ++x)
        if (middle[x] && (x == 0 || !middle[x - 1]))
            starts.push_back(x);
    ASSERT_GE(starts.size(), 2u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        // 10 * sqrt(2) is about 14.1; 12 to 16 leaves room for rounding to whole pixels.
        EXPECT_GE(starts[i] - starts[i - 1], 12u);
        EXPECT_LE(starts[i] - starts[i - 1], 16u);
    }
    // A chosen button is drawn again in its inverted colours.
    activate(cross);
    // Until it is drawn again, the old background pixels have the colour that is now the
    // foreground and would count as ink. Less ink than background therefore shows that the new
    // drawing is there.
    EXPECT_TRUE(run_until([&] { return ink(cross) > 0 && ink(cross) < count_of(inside(cross, background_of(cross))); }));
}

// An object with user attributes that offers one name of its own when it
// is asked with the given node, and counts what it was asked.
class Offering_object : public Zor_object {
public:
    Offering_object(Zor_basket_rec* basket, zor_node_rec* answered)
        : Zor_object(basket, nullptr, nullptr, 0, nullptr, nullptr), answered_(answered)
    {
    }
    // Takes off the attributes given by add() while the object is still whole, before the base's
    // destructor runs.
    ~Offering_object() override { remove_user_attribs(); }
    // The data pointer is taken as the place for a list of names. It is written just for the
    // answered node; for other nodes the caller's value stays and false is returned.
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override
    {
        // Noted before the decision, so questions that get no answer are counted too.
        asked.push_back(node);
        // The null test keeps an object made without an answered node from offering names when it
        // is asked with null.
        if (node == nullptr || node != answered_)
            return false;
        *static_cast<char***>(data) = names_;
        return true;
    }
    void add(const char* name)
    {
        zor_boolean refused = false;
        set_user_attrib(name, nullptr, refused, "\"x\"", dbm_attrib_string, false, false);
    }
    std::vector<zor_node_rec*> asked;

private:
    zor_node_rec* answered_;
    // Ends with a null pointer to mark the end of the list. It is a member because the asker gets
    // a pointer to it, which must stay valid after the call returns.
    char* names_[2] = {const_cast<char*>("layer_colour"), nullptr};
};

// Finds the action by name and walks its parameters along their right links to the one called
// "att". An unknown action and an action without that parameter both give null.
zor_node_rec* att_parameter_of(const char* action)
{
    zor_node_rec* node = dbm_find_node(appl_actions_of_application, action);
    for (zor_node_rec* p = node != nullptr ? cdl_get_pars_of_action(node) : nullptr; p != nullptr; p = p->right)
        if (p->name != nullptr && std::string(p->name) == "att")
            return p;
    return nullptr;
}

TEST_P(D23bs_record_parts, TheAttributeListOffersTheObjectsAttributesThenTheNamesItOffers)
{
    // The object answers only the attribute parameter of one of the four
    // commands: all of them are asked.
    zor_node_rec* answered = att_parameter_of("number_fromattrib");
    // With null the object would answer nothing, and the case would fail later in a less clear
    // way.
    ASSERT_NE(answered, nullptr);
    // Declared before the object so that it is destroyed after it.
    Zor_basket_rec basket;
    Offering_object object(&basket, answered);
    object.add("width");
    object.add("label");
    D23bs_att_list att;
    att.object = &object;
    att.data = "label";
    auto* part = static_cast<Widget>(att.COMBINABLE_FORM(area_, ok_, nullptr));
    ASSERT_NE(part, nullptr);
    Widget list = XtNameToWidget(part, "att");
    ASSERT_NE(list, nullptr);
    // The object's own attributes come first in the order they were added, then the offered name.
    EXPECT_EQ(list_items(list), (std::vector<std::string>{"width", "label", "layer_colour"}));
    EXPECT_EQ(selected(list), std::vector<int>{2});
    // The answering command's parameter is the last one asked, so the other three had been asked
    // without an answer before it.
    EXPECT_EQ(object.asked.back(), answered);
    std::vector<std::string> asked_names;
    for (zor_node_rec* node : object.asked)
        asked_names.emplace_back(node != nullptr ? node->name : "(none)");
    // Exactly four questions. The parameters share the name "att", so the loop below compares the
    // nodes themselves to tell the commands apart.
    EXPECT_EQ(asked_names, (std::vector<std::string>(4, "att")));
    for (const char* other : {"angle_fromattrib", "length_fromattrib", "string_fromattrib"})
        EXPECT_NE(std::find(object.asked.begin(), object.asked.end(), att_parameter_of(other)), object.asked.end())
            << other;
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(list); }));
    // The third item is the offered name, which is not an attribute of the object; it must be as
    // good a choice as the others.
    XmListSelectPos(list, 3, True);
    std::unique_ptr<Zor_value> posted = confirmed<D23bs_att_list>();
    ASSERT_NE(posted, nullptr);
    auto* chosen = static_cast<D23bs_att_list*>(posted.get());
    EXPECT_EQ(std::string(chosen->data.content()), "layer_colour");
    // The copy refers to the same object as the record; just the name differs.
    EXPECT_EQ(chosen->object, &object);
    EXPECT_EQ(std::string(att.data.content()), "label");
}

// Goes through the states in turn on one record: no object, an object with nothing to offer, and
// an object whose attributes do not include the record's name.
TEST_P(D23bs_record_parts, AnAttributeListWithoutObjectOrNamesHasNoPartAndAnUnknownNameSelectsNone)
{
    D23bs_att_list att;
    EXPECT_EQ(att.COMBINABLE_FORM(area_, ok_, nullptr), nullptr);
    activate(ok_);
    EXPECT_EQ(next_event(), nullptr) << "no callback on OK";
    Zor_basket_rec basket;
    // Made without an answered node and still without attributes, so there is an object but the
    // list would be empty; that gives no part either.
    Offering_object object(&basket, nullptr);
    att.object = &object;
    EXPECT_EQ(att.COMBINABLE_FORM(area_, ok_, nullptr), nullptr);
    object.add("width");
    att.data = "depth";
    auto* part = static_cast<Widget>(att.COMBINABLE_FORM(area_, nullptr, nullptr));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(list_items(XtNameToWidget(part, "att")), std::vector<std::string>{"width"});
    // "depth" is not in the list, so nothing is marked, and "width" is not taken in its place.
    EXPECT_TRUE(selected(XtNameToWidget(part, "att")).empty());
}

}  // namespace

// Runs each case of the fixture once with 8 and once with 24, so a failure's name ends in the
// depth it belongs to.
INSTANTIATE_TEST_SUITE_P(Depths, D23bs_record_parts, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });
