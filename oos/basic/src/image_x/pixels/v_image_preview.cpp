// Captures for the model image: window snapshots stored as its pixels,
// snapshots kept by viewports and by user definitions, and the preview of a
// model taken at save time.

#include "basic_image/v_image.h"

#include "basic_image_x/bim_ximage.h"

#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"
#include "grs/grs.h"
#include "raster_x/zbx_error_trap.h"
#include "runtime/zor_interfaces.h"

#include <X11/Intrinsic.h>
#include <X11/Xutil.h>

#include <cstring>
#include <map>

namespace {

// Holds one X image and destroys it at the end of its life. Copying is forbidden, as two owners
// would destroy the same image twice.
struct X_image_owner {
    XImage* image = nullptr;
    X_image_owner() = default;
    explicit X_image_owner(XImage* i) : image(i) {}
    X_image_owner(const X_image_owner&) = delete;
    X_image_owner& operator=(const X_image_owner&) = delete;
    X_image_owner(X_image_owner&& o) noexcept : image(o.image) { o.image = nullptr; }
    // Swaps instead of destroying: the old image passes to the other owner and goes with it. For a
    // temporary that is the end of the statement.
    X_image_owner& operator=(X_image_owner&& o) noexcept
    {
        std::swap(image, o.image);
        return *this;
    }
    ~X_image_owner()
    {
        if (image != nullptr)
            XDestroyImage(image);
    }
};

// A viewport slot's kept snapshot, with the window it was taken from: a new
// window in the slot does not inherit it.
struct Kept_snapshot {
    // Serves for comparison only and is not followed, so it does no harm if the window is gone by
    // then.
    const Zor_viewport_window* viewport = nullptr;
    X_image_owner image;
};
// Indexed by viewport number; both places that use it check the number against c_max_viewports
// first.
Kept_snapshot g_kept[c_max_viewports];

// The map is created on first use and not deleted, so none of its images are destroyed by static
// destructors at exit. The key is the model's address.
std::map<const Basic_user*, X_image_owner>& definition_snapshots()
{
    static auto* snapshots = new std::map<const Basic_user*, X_image_owner>;
    return *snapshots;
}

int visibility(const Zor_viewport_window* viewport)
{
    return zor_interface_slot<Bim_viewport_interface>().get().visibility(viewport);
}

bool backing_store(Display* d) { return d != nullptr && DoesBackingStore(DefaultScreenOfDisplay(d)) != NotUseful; }

// The order matters: XtIsRealized needs a non-null widget, and a widget has a window only once it
// is realized.
bool shown(Widget w) { return w != nullptr && XtIsRealized(w) && XtWindow(w) != 0; }

int view_w(const Zor_viewport_window* vp) { return static_cast<int>(vp->get_view_width()); }
int view_h(const Zor_viewport_window* vp) { return static_cast<int>(vp->get_view_height()); }

// Gives null when the slot's snapshot was taken from another window or when nothing was captured.
// The image still belongs to the slot, so callers must not destroy it.
XImage* kept_of(const Zor_viewport_window* vp)
{
    const int n = vp->get_vp_number();
    if (n < 0 || n >= c_max_viewports || g_kept[n].viewport != vp)
        return nullptr;
    return g_kept[n].image.image;
}

} // namespace

Bim_viewport_interface* bim_install_viewports(Bim_viewport_interface* viewports, const char* owner)
{
    return zor_interface_slot<Bim_viewport_interface>().install(viewports, owner);
}

// The caller owns the returned image. With store set, the model image also receives a copy, or is
// cleared when the capture failed. During a model conversion it is cleared whatever store says.
XImage* snapshot_window(Display* display, Widget widget, int x, int y, int width, int height, zor_boolean store)
{
    Basic_image* model = basic_model_image();
    if (bim_model_conversion()) {
        model->pixel_reset();
        return nullptr;
    }
    XImage* result = shown(widget) ? bim_capture_window(display, XtWindow(widget), x, y, width, height) : nullptr;
    if (store) {
        if (result != nullptr)
            model->set_from_ximage(result, model->widget);
        else
            model->pixel_reset();
    }
    return result;
}

void viewport_snapshot(Zor_viewport_window* viewport)
{
    if (viewport == nullptr || bim_model_conversion() || visibility(viewport) != 0)
        return;
    Widget w = viewport->get_drawing_widget();
    if (!shown(w) || !backing_store(XtDisplay(w)))
        return;
    if (!grs_output_to_screen)
        return;
    const int n = viewport->get_vp_number();
    if (n < 0 || n >= c_max_viewports)
        return;
    // The old snapshot is dropped before the new capture, so a failure leaves the slot empty
    // rather than outdated.
    g_kept[n].image = X_image_owner();
    g_kept[n].viewport = viewport;
    // Captured with store off, so the model image keeps its pixels.
    g_kept[n].image = X_image_owner(snapshot_window(XtDisplay(w), w, 0, 0, view_w(viewport), view_h(viewport), false));
}

// Keeps a captured window for a model until take_model_preview picks it up. Captures that are not
// 8-bit are destroyed here, and a snapshot kept earlier for that model then stays.
void bim_definition_snapshot(Basic_user* model, Display* display, Window window, int width, int height)
{
    if (model == nullptr || window == 0)
        return;
    zbx::X_error_trap trap(display);
    XImage* captured = bim_capture_window(display, window, 0, 0, width, height);
    if (!image_ximage_is_8bit(captured)) {
        if (captured != nullptr)
            XDestroyImage(captured);
        return;
    }
    // An earlier snapshot of the same model is swapped into the temporary and destroyed with it.
    definition_snapshots()[model] = X_image_owner(captured);
}

void definition_snapshot(Basic_user* model, Zor_viewport_window* window)
{
    if (window == nullptr)
        return;
    Widget w = window->get_drawing_widget();
    if (!shown(w))
        return;
    bim_definition_snapshot(model, XtDisplay(w), XtWindow(w), view_w(window), view_h(window));
}

bool bim_has_definition_snapshot(const Basic_user* model) { return definition_snapshots().count(model) != 0; }

// Fills the shared model image, trying the sources in turn: a live capture of a viewport showing
// the model, that viewport's kept snapshot, then the model's definition snapshot. If all fail the
// image ends up cleared.
void Basic_image::take_model_preview(Basic_user* model)
{
    Basic_image* image = basic_model_image();
    if (bim_model_conversion()) {
        image->pixel_reset();
        return;
    }
    bool found = false;
    for (int i = 0; i < c_max_viewports && !found; ++i) {
        Zor_viewport_window* vp = glob_viewport_arr[i];
        if (vp == nullptr || model == nullptr || vp->get_user() != model)
            continue;
        Widget w = vp->get_drawing_widget();
        // Must be set before the capture, because snapshot_window passes the model image's widget
        // on to set_from_ximage.
        image->widget = w;
        if (!shown(w)) {
            image->pixel_reset();
            continue;
        }
        Display* d = XtDisplay(w);
        XImage* captured = nullptr;
        // A live capture is tried when the screen has no backing store, or when the visibility is
        // 0; otherwise the kept snapshot is the next choice.
        if (!backing_store(d) || visibility(vp) == 0)
            captured = snapshot_window(d, w, 0, 0, view_w(vp), view_h(vp), true);
        if (captured != nullptr) {
            // The model image has already stored its own copy, so the captured one is no longer
            // needed.
            XDestroyImage(captured);
            found = true;
        } else if (backing_store(d) && kept_of(vp) != nullptr) {
            image->set_from_ximage(kept_of(vp), w);
            found = true;
        } else {
            image->pixel_reset();
        }
    }
    if (found)
        return;
    auto& snapshots = definition_snapshots();
    const auto kept = snapshots.find(model);
    if (kept != snapshots.end()) {
        image->set_from_ximage(kept->second.image, glob_main_widget);
        // A definition snapshot serves once. Erasing it destroys the X image, so this has to
        // follow the copying.
        snapshots.erase(kept);
    } else {
        image->pixel_reset();
    }
}
