// The display of a batch run, opened when the run first needs it.

#include "frame/win_startup.h"

#include <X11/Xresource.h>

#include <cstring>

namespace {

// True from the installation of an opening until the display is first needed, or until a null
// opening withdraws it.
bool deferred = false;

// The toolkit's standard command-line options, with the forms of their
// values, as the toolkit parses them when it opens a display.
XrmOptionDescRec toolkit_options[] = {
    {const_cast<char*>("+rv"), const_cast<char*>("*reverseVideo"), XrmoptionNoArg, const_cast<char*>("off")},
    {const_cast<char*>("+synchronous"), const_cast<char*>("*synchronous"), XrmoptionNoArg, const_cast<char*>("off")},
    {const_cast<char*>("-background"), const_cast<char*>("*background"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-bd"), const_cast<char*>("*borderColor"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-bg"), const_cast<char*>("*background"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-bordercolor"), const_cast<char*>("*borderColor"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-borderwidth"), const_cast<char*>(".borderWidth"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-bw"), const_cast<char*>(".borderWidth"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-display"), const_cast<char*>(".display"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-fg"), const_cast<char*>("*foreground"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-fn"), const_cast<char*>("*font"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-font"), const_cast<char*>("*font"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-foreground"), const_cast<char*>("*foreground"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-geometry"), const_cast<char*>(".geometry"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-iconic"), const_cast<char*>(".iconic"), XrmoptionNoArg, const_cast<char*>("on")},
    {const_cast<char*>("-name"), const_cast<char*>(".name"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-reverse"), const_cast<char*>("*reverseVideo"), XrmoptionNoArg, const_cast<char*>("on")},
    {const_cast<char*>("-rv"), const_cast<char*>("*reverseVideo"), XrmoptionNoArg, const_cast<char*>("on")},
    {const_cast<char*>("-selectionTimeout"), const_cast<char*>(".selectionTimeout"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-synchronous"), const_cast<char*>("*synchronous"), XrmoptionNoArg, const_cast<char*>("on")},
    {const_cast<char*>("-title"), const_cast<char*>(".title"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-xnllanguage"), const_cast<char*>(".xnlLanguage"), XrmoptionSepArg, nullptr},
    {const_cast<char*>("-xrm"), nullptr, XrmoptionResArg, nullptr},
    {const_cast<char*>("-xtsessionID"), const_cast<char*>(".sessionID"), XrmoptionSepArg, nullptr},
};

} // namespace

// A null opening withdraws an earlier deferral: the slot is emptied and win_need_display() then
// just reports on glob_display.
void win_defer_display(Frame_deferred_display_interface* opening, const char* owner)
{
    zor_interface_slot<Frame_deferred_display_interface>().install(opening, owner);
    deferred = opening != nullptr;
}

zor_boolean win_display_deferred() { return deferred; }

// The first call after a deferral opens the display; later ones report whether there is one. A
// failed opening is not tried again, since the deferral is used up before open() runs.
zor_boolean win_need_display()
{
    if (deferred) {
        // Taken away first: the opening itself asks for the screen.
        Frame_deferred_display_interface& opening = zor_interface_slot<Frame_deferred_display_interface>().get();
        // Were this still true during open(), the nested call would start the opening again,
        // without end.
        deferred = false;
        // The reference was fetched above, before the slot is emptied here; open() is called
        // through it.
        zor_interface_slot<Frame_deferred_display_interface>().install(nullptr, nullptr);
        opening.open();
    }
    // Success is judged by the global that the opening sets, as open() hands nothing back here.
    return glob_display != nullptr;
}

// Removes the toolkit's options and their values from argc and argv and returns them in order.
// From "zor -bg red file" argv keeps "zor file", argc becomes 2, and "-bg", "red" are returned.
std::vector<std::string> win_take_toolkit_options(int* argc, char** argv)
{
    std::vector<std::string> taken;
    if (argc == nullptr || argv == nullptr || *argc <= 1)
        return taken;
    // What the parse leaves are the entries it did not take; the others
    // are the options, in their order.
    const std::vector<char*> before(argv, argv + *argc);
    // The parse is wanted for its effect on argv alone; the resources it stores go into a scratch
    // database that is thrown away below.
    XrmDatabase database = nullptr;
    XrmParseCommand(&database, toolkit_options, static_cast<int>(sizeof toolkit_options / sizeof toolkit_options[0]),
                    argv[0] != nullptr ? argv[0] : "zor", argc, argv);
    if (database != nullptr)
        XrmDestroyDatabase(database);
    // Index of the next entry that the parse left; entry 0, the program's name, stays. With "zor
    // -bg red file", "-bg" and "red" differ from argv[1] and are taken, then "file" matches and
    // kept becomes 2.
    std::size_t kept = 1;
    for (std::size_t i = 1; i < before.size(); ++i) {
        // The pointers are compared, not the texts, so two entries with the same text stay
        // distinct. The bound keeps the walk out of the part of argv past the new count.
        if (kept < static_cast<std::size_t>(*argc) && argv[kept] == before[i])
            ++kept;
        else
            taken.emplace_back(before[i] != nullptr ? before[i] : "");
    }
    return taken;
}
