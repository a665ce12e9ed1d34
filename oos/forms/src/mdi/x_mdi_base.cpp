// The root of the MDI objects: one widget and a name.
#include "forms/forms_mdi.h"

#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <X11/IntrinsicP.h>
#include <X11/Shell.h>
#include <X11/Xresource.h>

#include <cstdio>
#include <cstdlib>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

// Does not return: code after a failed MDI_REQUIRE is not reached, so callers can use the checked
// value without a second test.
void mdi_assert_failed(const char* condition, const char* operation)
{
    mes_printf("INTERNAL ERROR: %s - assertion '%s' failed\n", operation, condition);
    std::abort();
}

MDI_base::MDI_base(const char* name)
{
    // The check must come before the assignment, because a std::string cannot take a null pointer.
    MDI_REQUIRE(name != nullptr, "MDI_base::MDI_base");
    _name = name;
}

// Only lets go of the widget and does not destroy it. If the widget went first, _destroyCallback
// has already cleared _base and there is nothing to do.
MDI_base::~MDI_base()
{
    if (_base != nullptr) {
        // The widget outlives us: its destroy callback must not reach us.
        if (_destroyHandler)
            _removeDestroyHandler();
        // An unrealized widget has no window. Otherwise the events already queued for the window
        // are thrown away, since event handlers such as the one for the first map were registered
        // with this object as their data. The check does not wait for new events.
        if (XtWindow(_base) != 0) {
            XEvent event;
            while (XCheckWindowEvent(XtDisplay(_base), XtWindow(_base), ~0L, &event)) {
            }
        }
    }
    _base = nullptr;
}

MDI_base::operator Widget() const
{
    MDI_REQUIRE(_base != nullptr, "MDI_base::operator Widget");
    return _base;
}

// Without a widget both results are -1 and an error is printed. Both pointers must be valid, as
// they are written in either case.
void MDI_base::get_position(int* x, int* y)
{
    if (_base == nullptr) {
        mes_print("ERROR: MDI_base::get_position - widget not yet exists\n");
        *x = *y = -1;
        return;
    }
    // Xt writes a value of the resource's own size through the pointer, so locals of type Position
    // are needed; the address of an int would be filled only in part.
    Position px = 0;
    Position py = 0;
    XtVaGetValues(_base, XtNx, &px, XtNy, &py, nullptr);
    *x = px;
    *y = py;
}

void MDI_base::get_size(int* w, int* h)
{
    if (_base == nullptr) {
        mes_print("ERROR: MDI_base::get_size - widget not yet exists\n");
        *w = *h = -1;
        return;
    }
    Dimension dw = 0;
    Dimension dh = 0;
    XtVaGetValues(_base, XtNwidth, &dw, XtNheight, &dh, nullptr);
    *w = dw;
    *h = dh;
}

void MDI_base::show()
{
    MDI_REQUIRE(_base != nullptr, "MDI_base::show");
    // Without the handler, _base would keep pointing to the widget after its destruction, so a
    // widget is not shown before it is watched.
    MDI_REQUIRE(_destroyHandler, "MDI_base::show");
    XtManageChild(_base);
}

void MDI_base::hide_()
{
    MDI_REQUIRE(_base != nullptr, "MDI_base::hide_");
    XtUnmanageChild(_base);
}

void MDI_base::map()
{
    MDI_REQUIRE(_base != nullptr, "MDI_base::map");
    // Set before managing, so the window is mapped as soon as it is managed. If the widget is
    // already managed and realized, this line alone brings it up.
    XtVaSetValues(_base, XtNmappedWhenManaged, True, nullptr);
    show();
}

void MDI_base::_clearWidget()
{
    _base = nullptr;
    _destroyHandler = false;
}

bool MDI_base::isManaged() const
{
    return _base != nullptr && XtIsManaged(_base);
}

void MDI_base::_destroyCallback(Widget, XtPointer client, XtPointer)
{
    // The client data is the MDI_base pointer that _installDestroyHandler registered. The widget
    // is on its way out, so the callback is not removed but just marked as gone.
    auto* self = static_cast<MDI_base*>(client);
    self->_destroyHandler = false;
    self->_clearWidget();
}

void MDI_base::_installDestroyHandler()
{
    MDI_REQUIRE(_base != nullptr, "MDI_base::_installDestroyHandler");
    XtAddCallback(_base, XtNdestroyCallback, _destroyCallback, this);
    _destroyHandler = true;
}

void MDI_base::_removeDestroyHandler()
{
    MDI_REQUIRE(_base != nullptr, "MDI_base::_removeDestroyHandler");
    // Xt finds the entry by procedure and client data together, so both must be the same as when
    // it was added.
    XtRemoveCallback(_base, XtNdestroyCallback, _destroyCallback, this);
    _destroyHandler = false;
}

// Xt writes straight into this object, so the offsets in the list must count from its MDI_base
// part. A count of zero or less does nothing.
void MDI_base::_getResources(XtResource* resources, int count)
{
    MDI_REQUIRE(_base != nullptr, "MDI_base::_getResources");
    MDI_REQUIRE(resources != nullptr, "MDI_base::_getResources");
    if (count > 0)
        XtGetSubresources(XtParent(_base), this, _name.c_str(), className(), resources,
                          static_cast<Cardinal>(count), nullptr, 0);
}

// Adds default resources for this object's name. The list ends with a null pointer, and each line
// begins with its own separator: for the name "icon" the line ".x: 5" becomes "*icon.x: 5".
void MDI_base::_setResources(Widget w, const char* const* lines)
{
    MDI_REQUIRE(w != nullptr, "MDI_base::_setResources");
    XrmDatabase fresh = nullptr;
    for (const char* const* s = lines; s != nullptr && *s != nullptr; ++s) {
        char line[200];
        const int n = std::snprintf(line, sizeof line, "*%s%s\n", _name.c_str(), *s);
        // The buffer holds 199 characters and the end mark. A longer line stops the program here
        // instead of being stored cut short.
        MDI_REQUIRE(n >= 0 && n < static_cast<int>(sizeof line), "MDI_base::_setResources");
        XrmPutLineResource(&fresh, line);
    }
    if (fresh == nullptr)
        return;
    XrmDatabase display_db = XtDatabase(XtDisplay(w));
    // With False, entries already in the display's database win, so these lines act only as
    // defaults. The call also uses up the new database, so it must not be freed here.
    XrmCombineDatabase(fresh, &display_db, False);
}

void MDI_base::print(const char* label)
{
    if (label == nullptr)
        label = "MDI_base";
    const char* name = _name.empty() ? "NULL" : _name.c_str();
    if (_base == nullptr) {
        mes_printf("%s  name:%s  base is NULL.\n", label, name);
        return;
    }
    // Root coordinates can be asked for only with a window, so an unrealized widget ends here.
    if (XtWindow(_base) == 0) {
        mes_printf("%s  name:%s  Window is NULL.\n", label, name);
        return;
    }
    int x = 0, y = 0, w = 0, h = 0;
    get_position(&x, &y);
    MDI_base::get_size(&w, &h);
    Display* d = XtDisplay(_base);
    int rx = 0, ry = 0;
    Window child = 0;
    XTranslateCoordinates(d, XtWindow(_base), DefaultRootWindow(d), x, y, &rx, &ry, &child);
    mes_printf("%s  name:%s  x:%d y:%d    w:%d h:%d   xroot:%d yroot:%d\n", label, name, x, y, w, h, rx, ry);
}

namespace {
// One set of display values for all MDI windows. init_gx_globals fills it and must run before
// windows are created from it.
MDI_gx globals;
}

const MDI_gx& mdi_gx()
{
    return globals;
}

// Only the first call has an effect; a later one with another parent changes nothing.
void Forms_MDIFrame::init_gx_globals(Widget parent)
{
    static bool done = false;
    if (done)
        return;
    MDI_REQUIRE(parent != nullptr, "Forms_MDIFrame::init_gx_globals");
    done = true;
    // Walks up from the parent and takes the values of the nearest application shell, so the MDI
    // widgets match the window they live in.
    for (Widget w = parent; w != nullptr; w = XtParent(w)) {
        if (XtIsSubclass(w, applicationShellWidgetClass)) {
            XtVaGetValues(w, XtNvisual, &globals.visual, XtNdepth, &globals.depth, XtNcolormap, &globals.colormap,
                          XtNbackground, &globals.background, nullptr);
            globals.found = true;
            break;
        }
    }
    // Without a visual the screen's own is the one the widgets get.
    if (globals.visual == nullptr) {
        Screen* screen = XtScreen(parent);
        // The colormap is replaced along with the visual, because a colormap is valid only for the
        // visual it was made for. The depth is kept if a shell supplied one.
        globals.visual = DefaultVisualOfScreen(screen);
        globals.colormap = DefaultColormapOfScreen(screen);
        if (!globals.found)
            globals.depth = DefaultDepthOfScreen(screen);
    }
}
