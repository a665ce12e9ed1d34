// The yardstick of the start-up benchmark: the least a Motif program does
// to show a main window (an application shell with a main window of
// 1024x768, realised and mapped); it ends at once once the window is
// mapped, or stays until killed with --stay (as frame_map_time --kill
// expects of an interactive program).

#include <Xm/MainW.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <cstring>

namespace {

bool stay = false;

void mapped(Widget, XtPointer, XEvent* event, Boolean*)
{
    if (event->type == MapNotify && !stay)
        std::exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    XtAppContext context = nullptr;
    Widget shell = XtVaOpenApplication(&context, "Peer", nullptr, 0, &argc, argv, nullptr,
                                       applicationShellWidgetClass, XmNwidth, 1024, XmNheight, 768, nullptr);
    if (shell == nullptr)
        return 1;
    Widget main = XtVaCreateManagedWidget("main", xmMainWindowWidgetClass, shell, XmNwidth, 1024, XmNheight, 768,
                                          nullptr);
    (void)main;
    XtAddEventHandler(shell, StructureNotifyMask, False, mapped, nullptr);
    XtRealizeWidget(shell);
    XtAppMainLoop(context);
    return 0;
}
