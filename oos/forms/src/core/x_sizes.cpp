// The remembered sizes of the top-level shells of forms: a form's shell
// gets back the size it last had whenever the application's shell is
// reconfigured or mapped again.
#include "forms/forms_events.h"
#include "runtime/zor_version.h"

#include <X11/StringDefs.h>

#include <unordered_map>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

struct Size {
    int width = 0;
    int height = 0;
};
// 0 counts as nothing stored.
std::unordered_map<Widget, Size>& sizes()
{
    // Made on the first call, so the table is ready whatever the order in which the files' statics
    // are set up.
    static std::unordered_map<Widget, Size> remembered;
    return remembered;
}

bool shows(Widget shell) { return shell != nullptr && XtIsRealized(shell) && XtIsManaged(shell); }

} // namespace

// A first store creates the entry with the other side at 0, which frm_restore_size takes as no
// size yet.
void frm_store_width(Widget w, int value) { sizes()[w].width = value; }
void frm_store_height(Widget w, int value) { sizes()[w].height = value; }

// Searches instead of indexing, so that a question adds no entry.
int frm_stored_width(Widget w)
{
    const auto found = sizes().find(w);
    return found != sizes().end() ? found->second.width : 0;
}

int frm_stored_height(Widget w)
{
    const auto found = sizes().find(w);
    return found != sizes().end() ? found->second.height : 0;
}

// The entry goes once both sides are 0: 400 x 300 becomes 0 x 300 here, and frm_forget_height then
// erases it.
void frm_forget_width(Widget w)
{
    const auto found = sizes().find(w);
    if (found == sizes().end())
        return;
    found->second.width = 0;
    if (found->second.height == 0)
        sizes().erase(found);
}

void frm_forget_height(Widget w)
{
    const auto found = sizes().find(w);
    if (found == sizes().end())
        return;
    found->second.height = 0;
    if (found->second.width == 0)
        sizes().erase(found);
}

// The shell comes as client data; the widget that got the event is ignored. A hidden shell keeps
// the size stored earlier.
void frm_remember_size(Widget, XtPointer client, XEvent*, Boolean*)
{
    Widget shell = static_cast<Widget>(client);
    if (!shows(shell))
        return;
    Dimension width = 0, height = 0;
    XtVaGetValues(shell, XtNwidth, &width, XtNheight, &height, nullptr);
    frm_store_width(shell, width);
    frm_store_height(shell, height);
}

// Half a size is not applied: both sides must be stored, and the shell must be showing.
void frm_restore_size(Widget, XtPointer client, XEvent*, Boolean*)
{
    Widget shell = static_cast<Widget>(client);
    const int width = frm_stored_width(shell), height = frm_stored_height(shell);
    if (!shows(shell) || width == 0 || height == 0)
        return;
    XtVaSetValues(shell, XtNwidth, static_cast<Dimension>(width), XtNheight, static_cast<Dimension>(height), nullptr);
}
