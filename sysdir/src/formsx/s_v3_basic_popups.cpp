#include "v3_formsx/v3_basic_popups.h"

#include <X11/Xlib.h>

#include <cstring>

#include "runtime/mes_print.h"
#include "v3_base/v3_versions.h"
#include "v3_forms/v3_popup_texts.h"
#include "v3_rsc/v3_rsc_form.h"
#include "v3_rsc/v3_rsc_menu.h"
#include "v3_screen/v3_windows.h"
#include "v3_rscx/v3_rsc_x.h"
#include "v3_xwin/v3_xwin.h"

namespace {
const V3_source_version version("s_v3_basic_popups", __DATE__, __TIME__);

Rsc_form* two_way = nullptr;
Rsc_form* three_way = nullptr;
Rsc_form* palette = nullptr;

void colour_square(Rsc_form* form, Rsc_object* object)
{
    Display* d = static_cast<Display*>(xwin_display());
    if (!d)
        return;
    const Drawable target = v3_windows().graphic.drawable;
    int32_t x = 0, y = 0;
    rsc_absolute_position(object, &x, &y);
    GC gc = XCreateGC(d, target, 0, nullptr);
    XSetForeground(d, gc, xwin_pixel(object->number - 1));
    XFillRectangle(d, target, gc, x, y, static_cast<unsigned>(object->width), static_cast<unsigned>(object->height));
    XSetForeground(d, gc, xwin_pixel(form->foreground));
    XDrawRectangle(d, target, gc, x, y, static_cast<unsigned>(object->width - 1), static_cast<unsigned>(object->height - 1));
    XFreeGC(d, gc);
}

bool asked(int code) { return code == 8 || code == 9; }

bool check(Rsc_form* form, int objects)
{
    bool ok = form != nullptr;
    for (int k = 1; form && k <= objects; ++k)
        if (!rsc_form_object(form, k)) {
            mes_printf("action-object:%d not found\n", k);
            ok = false;
        }
    return ok;
}

void set_answer(Rsc_form* form, int object, const char* text, int length, bool chosen)
{
    Rsc_object* o = rsc_form_object(form, object);
    rsc_set_text(form, o, length, text);
    v3_fit_width(length, xwin_cell_width(), o->x, o->width);
    if (chosen) {
        o->state |= rsc_state::selected;
        o->flags |= rsc_flag::default_;
    } else {
        o->state &= static_cast<uint16_t>(~rsc_state::selected);
        o->flags &= static_cast<uint16_t>(~rsc_flag::default_);
    }
}

int run(Rsc_form* form)
{
    const uint16_t result = rsc_x_run_form(form);
    return result == rsc_none ? 0 : result;
}

} // namespace

bool bas_popup_init_forms(const Rsc_form_list& basic_rsc)
{
    two_way = rsc_find_form(basic_rsc, 10);
    three_way = rsc_find_form(basic_rsc, 11);
    const bool a = check(two_way, 3);
    const bool b = check(three_way, 4);
    return a && b;
}

void bas_popup_set_texts(int code, std::uint8_t* flag, const char* question, int question_length,
                         const char* first, int first_length, const char* second, int second_length)
{
    if (!asked(code) || !check(two_way, 3))
        return;
    rsc_set_text(two_way, rsc_form_object(two_way, 1), question_length, question);
    set_answer(two_way, 2, first, first_length, *flag != 0);
    set_answer(two_way, 3, second, second_length, *flag == 0);
    *flag = v3_two_way_answer(run(two_way), *flag);
}

void bas_popup_three_way_choice(int code, int* choice, const char* question, int question_length,
                                const char* const answers[3], const int lengths[3])
{
    if (!asked(code) || !check(three_way, 4))
        return;
    rsc_set_text(three_way, rsc_form_object(three_way, 1), question_length, question);
    for (int k = 0; k < 3; ++k)
        set_answer(three_way, k + 2, answers[k], lengths[k], *choice == k + 1);
    *choice = v3_three_way_answer(run(three_way), *choice);
}

bool rsc_basic_bind_palette(const Rsc_form_list& basic_rsc)
{
    palette = rsc_find_form(basic_rsc, 6);
    bool ok = palette != nullptr;
    for (int k = 1; palette && k <= 64; ++k) {
        Rsc_object* square = rsc_form_object(palette, k);
        if (!square || !rsc_set_callback(square, 1, colour_square)) {
            mes_printf("ACTION-object not found\n");
            ok = false;
        }
    }
    return ok;
}

bool rsc_basic_pick_colour(const char* title, int* colour)
{
    if (!palette)
        return false;
    if (Rsc_object* label = rsc_form_object(palette, 65))
        rsc_set_text(palette, label, static_cast<int>(std::strlen(title)), title);
    const int chosen = run(palette);
    if (!v3_palette_colour_valid(chosen, xwin_color_count()))
        return false;
    *colour = chosen;
    return true;
}
