/*
 * Builds four title windows and four column windows in one shell, hands them to the dialog, and
 * reads back what they show as plain values that compare with ==. SetUp hands the windows over
 * once they are managed, and TearDown withdraws them before deleting them. The readers ask the
 * dialog for a window by its number, so a view shows what the dialog holds and not what the arrays
 * here hold.
 */
#include "dia_windows_fixture.h"

#include "frame/win_startup.h"

#include <X11/Intrinsic.h>

namespace {

std::array<Zor_icon_window*, 4> titles_made = {};
std::array<Zor_column_window*, 4> columns_made = {};

// Joins the positions with single blanks in list order: 2 and 5 give "2 5", an empty list gives
// "".
std::string positions(const high_pos_vector& list)
{
    std::string out;
    for (const high_pos_list& e : list)
        out += (out.empty() ? "" : " ") + std::to_string(e.pos);
    return out;
}

} // namespace

void windows_test_click(Zor_icon_window*, void*) {}

void Dialog_windows::SetUp()
{
    Create_dialog::SetUp();
    // TearDown runs even after a skip; it then finds only null pointers, which delete accepts.
    if (IsSkipped())
        return;
    ASSERT_NE(glob_win_gw, nullptr);
    area = new Zor_shell_window(glob_win_gw, "test_menu_area", false, 0, false, 0, false, 200, false, 300);
    const char* title_names[4] = {"win_t1", "win_t2", "win_t3", "win_t4"};
    const char* column_names[4] = {"win_c1", "win_c2", "win_c3", "win_c4"};
    for (int i = 0; i < 4; ++i) {
        // Neighbours start 40 apart (4, 44, 84, 124), which leaves a gap of 4 between windows of
        // 36.
        titles_made[i] = new Zor_icon_window(area, title_names[i], false, 4 + 40 * i, false, 4, 36, 36);
        columns_made[i] =
            new Zor_column_window(area, column_names[i], false, 4 + 40 * i, false, 44, 36, 36, 1, 0, 2, false);
    }
    area->manage(true);
    for (int i = 0; i < 4; ++i) {
        titles_made[i]->manage(true);
        columns_made[i]->manage(true);
    }
    dia_set_title_windows(titles_made[0], titles_made[1], titles_made[2], titles_made[3], windows_test_click);
    dia_set_column_windows(columns_made[0], columns_made[1], columns_made[2], columns_made[3]);
}

void Dialog_windows::TearDown()
{
    // The dialog must let go of the windows before the loop below deletes them.
    dia_set_title_windows(nullptr, nullptr, nullptr, nullptr, nullptr);
    dia_set_column_windows(nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 4; ++i) {
        delete titles_made[i];
        delete columns_made[i];
        titles_made[i] = nullptr;
        columns_made[i] = nullptr;
    }
    delete area;
    area = nullptr;
    Create_dialog::TearDown();
}

Title_view Dialog_windows::title(int number)
{
    Title_view v;
    Zor_icon_window* w = dia_title_window(number);
    // A number without a window gives the default view, with applic -1.
    if (w == nullptr)
        return v;
    const char* text = nullptr;
    void* data = nullptr;
    w->get_contents(&v.applic, &v.bitmap, &text, &v.event_node, &v.click, &data, &v.popup, &v.highlighted);
    v.text = text != nullptr ? text : "";
    return v;
}

Column_view Dialog_windows::column(int number)
{
    Column_view v;
    Zor_column_window* w = dia_column_window(number);
    if (w == nullptr)
        return v;
    zor_column_method_rec method;
    Widget popup_widget = nullptr;
    w->get_contents(&v.nodes, &method, &v.event_node, &v.sender, &popup_widget, &v.popup, nullptr, false);
    v.draw = method.draw_funct;
    v.highlighted = positions(w->get_high_list());
    return v;
}

Windows_view Dialog_windows::view()
{
    Windows_view v;
    for (int n = 1; n <= 4; ++n) {
        // The dialog counts its windows from 1, the arrays from 0.
        v.titles[static_cast<std::size_t>(n - 1)] = title(n);
        v.columns[static_cast<std::size_t>(n - 1)] = column(n);
    }
    return v;
}
