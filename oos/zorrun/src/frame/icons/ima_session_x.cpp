#include "frame/icon_editor.h"
#include "frame/ima_cells.h"
#include "frame/ima_draw.h"
#include "frame/ima_icon_cache.h"
#include "frame/ima_props.h"
#include "frame/zor_font_table.h"

#include <Xm/PushB.h>
#include <Xm/Xm.h>

// The icon drawing state taken from the toolkit: the cells look like push
// buttons of the main window, in its colours.

void ima_take_cell_colours(Widget widget)
{
    Display* display = XtDisplay(widget);
    ima_display_state_rec& state = ima_display_state;
    state.bw_screen = DefaultDepth(display, DefaultScreen(display)) == 1;
    // The button only lends its resources; it is never shown.
    Widget button = XtVaCreateWidget("ima_icon", xmPushButtonWidgetClass, widget, nullptr);
    Pixel fg = 0, bg = 0, arm = 0, top = 0, bottom = 0;
    XtVaGetValues(button, XmNforeground, &fg, XmNbackground, &bg, XmNarmColor, &arm, XmNtopShadowColor, &top,
                  XmNbottomShadowColor, &bottom, nullptr);
    XtDestroyWidget(button);
    state.foreground = fg;
    state.background = bg;
    state.default_highlight = arm;
    state.top_shadow = top;
    state.bottom_shadow = bottom;
    state.highlight = ima_props.get_no_highlight() ? bg : arm;
    state.display = display;
    ima_watch_display(display);
}

zor_boolean Zor_icon_cache::init_session(Widget widget, int width, int height, zor_boolean application)
{
    if (widget == nullptr)
        return false;
    ima_take_cell_colours(widget);
    if (const XFontStruct* font = glob_active_fonts.load_or_search(XtDisplay(widget), "6x10"))
        ima_display_state.icon_font_height = font->max_bounds.ascent + font->max_bounds.descent;
    init_session_headless(width, height, application);
    icon_editor.init_session(true, application);
    return true;
}
