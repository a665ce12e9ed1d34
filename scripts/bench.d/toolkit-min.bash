# The minimal programs the start-up rows compare with, built in the row's
# scratch folder: xtmin (C, Xt: the toolkit initialised, the display
# opened, one round trip, closed) and xmmin (the same as a C++ program
# linked with Motif, one Motif call kept so the link is not dropped).

make_xtmin() {
  command -v gcc >/dev/null || { echo "no C compiler for the anchor"; exit 3; }
  cat >xtmin.c <<'C'
#include <X11/Intrinsic.h>

int main(int argc, char** argv)
{
    XtToolkitInitialize();
    XtAppContext app = XtCreateApplicationContext();
    Display* display = XtOpenDisplay(app, NULL, "xtmin", "XtMin", NULL, 0, &argc, argv);
    if (display == NULL)
        return 1;
    XSync(display, False);
    XtCloseDisplay(display);
    XtDestroyApplicationContext(app);
    return 0;
}
C
  gcc -O2 xtmin.c -o xtmin -lXt -lX11 2>build.log || { tail -1 build.log; exit 3; }
  ./xtmin || { echo "the Xt program does not open the display"; exit 3; }
}

make_xmmin() {
  command -v g++ >/dev/null || { echo "no C++ compiler for the anchor"; exit 3; }
  cat >xmmin.cpp <<'C'
#include <Xm/Xm.h>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv, argv + argc);
    XtToolkitInitialize();
    XtAppContext app = XtCreateApplicationContext();
    Display* display = XtOpenDisplay(app, NULL, "xmmin", "XmMin", NULL, 0, &argc, argv);
    if (display == NULL)
        return 1;
    XmString text = XmStringCreateLocalized(const_cast<char*>("x"));
    XmStringFree(text);
    XSync(display, False);
    XtCloseDisplay(display);
    XtDestroyApplicationContext(app);
    return args.empty() ? 2 : 0;
}
C
  g++ -O2 xmmin.cpp -o xmmin -lXm -lXt -lX11 2>build.log || { tail -1 build.log; exit 3; }
  ./xmmin || { echo "the Motif program does not open the display"; exit 3; }
}
