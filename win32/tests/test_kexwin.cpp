// kexwin as a user starts it: its usage text and exit statuses, the
// command line (at most 20 words examined, the options, the argument
// vector from kexwin's own path on), a form program and an image program
// on the test X servers at both depths, the receiver link through the X
// server (to a stand-in receiver and to a running engine), programs run
// from scripts and the spooler's printers with their paper forms.

#include <gtest/gtest.h>

#include "engine_process.h"
#include "gui_harness.h"
#include "zor_test_paths.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Tests compare this with the complete output, so blank lines, the leading newline and the blank
// after ('win') all count; a change to the program's usage text has to be repeated here character
// for character.
const std::string usage =
    "\n"
    "_________________________________________________________________\n"
    "\n"
    "Usage: kexwin <KEX file> [options]\n"
    "\n"
    "Options:\n"
    "-help | -h | -? | /?    bring this message and do nothing else\n"
    "-batch                  run in batch mode\n"
    "-bug                    print more messages\n"
    "-scheme                 color scheme ('classic' or 'win') \n"
    "-sync                   synchron mode of X (for tests)\n"
    "\n"
    "\n"
    "kexwin is an interpreter for graphical KEX programs.\n"
    "_________________________________________________________________\n";

std::string data(const std::string& name) { return std::string(ZOR_TEST_DATA) + "/data/" + name; }

// The stream is a temporary, destroyed at the end of the statement, so the text is flushed and the
// file closed before a program started next reads it. Relative names land in the working
// directory.
void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Puts the path of kexwin in front as word 0, so callers list only what a user would type after
// it. The entries of env have the form NAME=value.
Engine_result kexwin(const std::vector<std::string>& words, const std::vector<std::string>& env = {})
{
    std::vector<std::string> argv{KEXWIN_PATH};
    argv.insert(argv.end(), words.begin(), words.end());
    return run_program(argv, env, 60);
}

TEST(KexwinCommandLine, WithoutAProgramItPrintsItsUsageAndFails)
{
    // Status 2 stands for a call that names no program, 0 for a request for help. The help words
    // win wherever they stand: "/?" after a program and its argument still prints the usage and
    // does not run prog.kex.
    const struct {
        std::vector<std::string> words;
        int status;
        std::string before;
    } cases[] = {
        {{}, 2, ""},
        {{"-batch", "-sync"}, 2, "kexwin: no KEX program file given\n"},
        {{"-help", "prog.kex"}, 0, ""},
        {{"prog.kex", "a", "/?"}, 0, ""},
        {{"-h"}, 0, ""},
    };
    for (const auto& c : cases) {
        const Engine_result r = kexwin(c.words);
        EXPECT_EQ(r.status, c.status) << r.out;
        // An exact comparison: with no words at all nothing precedes the usage, while options
        // without a program first give the one-line reason.
        EXPECT_EQ(r.out, c.before + usage);
    }
}

TEST(KexwinCommandLine, AMissingOrUnreadableProgramIsReportedWithTheReason)
{
    // A directory with a program's name can be found but not read as a file, which separates the
    // "not a regular file" reason from the system's own error text for a name that does not exist.
    fs::create_directory("folder.kex");
    const Engine_result missing = kexwin({"missing.kex"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "kexwin: cannot read missing.kex: No such file or directory\n");
    const Engine_result folder = kexwin({"folder.kex"});
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.out, "kexwin: cannot read folder.kex: not a regular file\n");
    // The parenthesis is never closed, so the file is readable but cannot be parsed. The status is
    // then 1, a program that failed, and not 2, a program that could not be read.
    write("broken.kex", "x = (1 +\n");
    const Engine_result broken = kexwin({"broken.kex"});
    EXPECT_EQ(broken.status, 1) << broken.out;
    // The searched text stops after "(status", so the number printed there is left open.
    EXPECT_NE(broken.out.find("kex session end\nkexwin: the program broken.kex failed (status"), std::string::npos)
        << broken.out;
    write("fails.kex", "`before` nl\nx = undefined_function_of_nothing(3)\n");
    const Engine_result fails = kexwin({"fails.kex"});
    EXPECT_EQ(fails.status, 1) << fails.out;
    EXPECT_NE(fails.out.find("before\n"), std::string::npos) << fails.out;
}

// An error that the program reports ends its run after that statement:
// nothing is built from what failed. One that the program catches does not.
TEST(KexwinCommandLine, AnErrorEndsTheRunAfterItsStatementUnlessTheProgramCatchesIt)
{
    // Each failing statement takes a different road to an error: an attribute of something that is
    // no object, operands that do not fit, and a built-in that rejects its argument.
    const struct {
        const char* name;
        const char* failing;
        const char* reported;
    } cases[] = {
        {"run-time error", "n = nothing_here.Width + 5", "cannot take attribute - not an object"},
        {"type error", "n = 1 + \"a\"", "not compatible"},
        {"built-in refusing its arguments", "n = enum_printers(1)", "invalid argument to kex"},
    };
    for (const auto& c : cases) {
        write("stops.kex", std::string("`before` nl\n") + c.failing + "\n`after` nl\n");
        const Engine_result r = kexwin({"stops.kex"});
        EXPECT_EQ(r.status, 1) << c.name << "\n" << r.out;
        EXPECT_NE(r.out.find("before\n*** stops.kex --- line 2 : "), std::string::npos) << c.name << "\n" << r.out;
        EXPECT_NE(r.out.find(c.reported), std::string::npos) << c.name << "\n" << r.out;
        // The whole output is searched, so neither an error text nor a file name used here may
        // contain "after".
        EXPECT_EQ(r.out.find("after"), std::string::npos) << c.name << "\n" << r.out;
        EXPECT_NE(r.out.find("kex session end\n"), std::string::npos) << c.name << "\n" << r.out;
    }
    write("caught.kex", "try\n  n = nothing_here.Width\ncatch\n  `caught` nl\nend\n`after` nl\n");
    const Engine_result caught = kexwin({"caught.kex"});
    // Compared in full, which also shows that a caught error leaves no "***" report behind; the
    // run goes on after the try block and ends with status 0.
    EXPECT_EQ(caught.out, "caught\nafter\nkex session end\n");
    EXPECT_EQ(caught.status, 0);
}

TEST(KexwinCommandLine, TheProgramGetsTheWordsFromKexwinsPathOnAndAtMostTwentyAreExamined)
{
    // The program prints each word of its list followed by a blank, then the first argument alone
    // on a line. The blank before the newline in the expected texts comes from that loop.
    write("args.kex", "for a in kex_argument_list do [a] ` ` end nl\n[kex_arg_1] nl\n");
    const Engine_result plain = kexwin({"args.kex", "a", "b"});
    EXPECT_EQ(plain.status, 0) << plain.out;
    EXPECT_EQ(plain.out, "args.kex a b \nargs.kex\nkex session end\n");
    // Both "-scheme" and its value are taken out before the program sees its arguments, so
    // args.kex is still the first one.
    const Engine_result scheme = kexwin({"-scheme", "win", "args.kex"});
    EXPECT_EQ(scheme.out, "args.kex \nargs.kex\nkex session end\n");
    // A last "-scheme" names no scheme and is no word of the program.
    EXPECT_EQ(kexwin({"args.kex", "-scheme"}).out, "args.kex \nargs.kex\nkex session end\n");
    // args.kex has index 0 and "w1" to "w24" follow, so the index of a word equals its number and
    // index 21 replaces "w21".
    std::vector<std::string> many{"args.kex"};
    for (int i = 1; i <= 24; ++i)
        many.push_back("w" + std::to_string(i));
    many[21] = "-help";  // the 22nd word: never examined
    const Engine_result r = kexwin(many);
    EXPECT_EQ(r.status, 0) << r.out;
    std::string expected = "args.kex ";
    // The limit of twenty counts kexwin itself: its path, args.kex and "w1" to "w18" make 20. Had
    // "-help" been examined, the status would still be 0, so it is the output that tells the two
    // cases apart.
    for (int i = 1; i <= 18; ++i)
        expected += "w" + std::to_string(i) + " ";
    EXPECT_EQ(r.out, expected + "\nargs.kex\nkex session end\n");
}

TEST(KexwinCommandLine, BugPrintsTenPlusSignsBeforeTheProgramRuns)
{
    write("hello.kex", "`hello` nl\n");
    const Engine_result r = kexwin({"-bug", "hello.kex"});
    EXPECT_EQ(r.status, 0) << r.out;
    // rfind with start position 0 can match only at the beginning, so this checks that the plus
    // signs are the very first output. The next check leaves room for other messages between them
    // and the program's text.
    EXPECT_EQ(r.out.rfind("++++++++++\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("hello\nkex session end\n"), std::string::npos) << r.out;
}

TEST(KexwinSystemFunctions, ExecFindsProgramsAlongThePathAndAnswersTheirExitCodes)
{
    fs::create_directory("bin");
    // The script ends each argument with a bar, so the word boundaries it received are visible,
    // and exits with 7, a value that cannot be taken for plain success.
    write("bin/answer", "#!/bin/sh\nprintf '%s|' \"$@\"\nexit 7\n");
    fs::permissions("bin/answer", fs::perms::owner_all);
    const std::string long_word(300, 'x');
    // The brackets print the value of exec after the child's own output: "one two|3|2.5|" and then
    // 7. A program that is not found gives -1 instead of an error, so the run reaches the last
    // line with its 300-character argument.
    write("exec.kex", "`first` nl\n[exec(\"answer\", \"one two\", 3, 2.5)] nl\n[exec(\"no_such_program_here\")] nl\n"
                      "x = exec(\"answer\", \"" + long_word + "\")\n");
    const std::string path = "PATH=" + fs::absolute("bin").string() + ":/usr/bin:/bin";
    // "first" must come before the child's text, so kexwin has to write out its own pending output
    // before it starts a program on the same stream.
    const Engine_result r = kexwin({"exec.kex"}, {path});
    // The arguments reach the program one by one, no shell between.
    EXPECT_NE(r.out.find("first\none two|3|2.5|7\n-1\n"), std::string::npos) << r.out;
    // An argument longer than its buffer is refused.
    EXPECT_NE(r.out.find("error in exec arguments"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 1);
}

TEST(KexwinSystemFunctions, ThePrintersAreTheSpoolersWhenOneIsInstalled)
{
    fs::create_directory("spool");
    // The script answers only when its first argument is -v, so a call with another option would
    // list no printers. Its last line describes no device and has to be skipped.
    write("spool/lpstat",
          "#!/bin/sh\n[ \"$1\" = -v ] || exit 1\necho 'device for laser: ipp://print/printers/laser'\n"
          "echo 'device for plotter: socket://10.0.0.9:9100'\necho 'something else'\n");
    fs::permissions("spool/lpstat", fs::perms::owner_all);
    write("printers.kex", "[enum_printers()] nl\n");
    const Engine_result with = kexwin({"printers.kex"}, {"PATH=" + fs::absolute("spool").string() + ":/bin"});
    EXPECT_EQ(with.status, 0) << with.out;
    // Each entry holds the printer's name, the word lpstat and the device text after the colon
    // that follows the name; colons inside the device text stay in it.
    EXPECT_EQ(with.out, "{ { laser, lpstat, ipp://print/printers/laser }, { plotter, lpstat, "
                        "socket://10.0.0.9:9100 } }\nkex session end\n");
    // With an empty directory as the whole PATH no lpstat can be found; the answer is then an
    // empty list and not an error.
    fs::create_directory("empty");
    const Engine_result without = kexwin({"printers.kex"}, {"PATH=" + fs::absolute("empty").string()});
    EXPECT_EQ(without.out, "{  }\nkex session end\n");
    write("printers_bad.kex", "x = enum_printers(1)\n");
    EXPECT_NE(kexwin({"printers_bad.kex"}).out.find("invalid argument to kex"), std::string::npos);
}

TEST(KexwinSystemFunctions, APrintersPaperFormsAreTheSpoolersWithTheirSizesInThousandthsOfAMillimetre)
{
    // A stand-in lpoptions that knows two printers and a third whose name
    // holds a blank; the first has a description (PPD) beside it.
    fs::create_directories("spool");
    // The script insists on exactly "-p NAME -l", so the name with a blank has to arrive as one
    // argument. The Duplex line must be passed over, the label after the slash may vary or be
    // absent, and the star before a default value is not part of the form's name.
    write("spool/lpoptions",
          "#!/bin/sh\n[ \"$1\" = -p ] && [ \"$3\" = -l ] && [ $# = 3 ] || exit 2\n"
          "case \"$2\" in\n"
          "laser) printf 'Duplex/2-Sided: *None\\nPageSize/Media Size: Letter *A4 iso_a5_148x210mm "
          "Custom.WIDTHxHEIGHT\\n' ;;\n"
          "plotter) printf 'PageSize/Page Size: *A3 Strange na_letter_8.5x11in\\n' ;;\n"
          "'with blank') printf 'PageSize: *A4\\n' ;;\n"
          "*) echo 'lpoptions: Unknown printer or class.' >&2; exit 1 ;;\n"
          "esac\n");
    fs::permissions("spool/lpoptions", fs::perms::owner_all);
    fs::create_directories("cups/ppd");
    // A4 has both a size and a printable area, Letter only a size, so the two ways of filling the
    // area are covered by one file.
    write("cups/ppd/laser.ppd", "*PPD-Adobe: \"4.3\"\n*PaperDimension A4/A4: \"595 842\"\n"
                                "*ImageableArea A4/A4: \"18 36 577 806\"\n*PaperDimension Letter/US Letter: \"612 792\"\n");
    write("forms.kex", "[enum_forms(\"laser\")] nl\n[enum_forms(\"plotter\")] nl\n[enum_forms(\"with blank\")] nl\n");
    // The description is found as ppd/laser.ppd below the directory named by CUPS_SERVERROOT; the
    // other two printers have none there.
    const std::vector<std::string> env{"PATH=" + fs::absolute("spool").string() + ":/bin",
                                       "CUPS_SERVERROOT=" + fs::absolute("cups").string()};
    const Engine_result r = kexwin({"forms.kex"}, env);
    EXPECT_EQ(r.status, 0) << r.out;
    // A4 from its description (595 x 842 points, printable from 18 36 to
    // 577 806 above the lower left corner), Letter from it without an
    // area, the others from their names; a name that tells no size has 0.
    EXPECT_EQ(r.out, "{ { Letter, { 215900, 279400 }, { 0, 0, 215900, 279400 } }, "
                     "{ A4, { 209903, 297039 }, { 6350, 12700, 203553, 284339 } }, "
                     "{ iso_a5_148x210mm, { 148000, 210000 }, { 0, 0, 148000, 210000 } }, "
                     "{ Custom.WIDTHxHEIGHT, { 0, 0 }, { 0, 0, 0, 0 } } }\n"
                     "{ { A3, { 297000, 420000 }, { 0, 0, 297000, 420000 } }, "
                     "{ Strange, { 0, 0 }, { 0, 0, 0, 0 } }, "
                     "{ na_letter_8.5x11in, { 215900, 279400 }, { 0, 0, 215900, 279400 } } }\n"
                     "{ { A4, { 210000, 297000 }, { 0, 0, 210000, 297000 } } }\n"
                     "kex session end\n");

    // A printer the spooler does not know, no spooler, and wrong arguments
    // are argument faults.
    const struct {
        // The first two cases have a proper argument and fail on the spooler's side; the last
        // three reach a directory that holds lpoptions and fail on the number or type of their
        // arguments.
        const char* program;
        std::string path;
    } faults[] = {
        {"x = enum_forms(\"nowhere\")\n", fs::absolute("spool").string() + ":/bin"},
        {"x = enum_forms(\"laser\")\n", fs::absolute("empty").string()},
        {"x = enum_forms()\n", fs::absolute("spool").string()},
        {"x = enum_forms(\"laser\", 2)\n", fs::absolute("spool").string()},
        {"x = enum_forms(3)\n", fs::absolute("spool").string()},
    };
    fs::create_directories("empty");
    for (const auto& f : faults) {
        write("fault.kex", f.program);
        const Engine_result fault = kexwin({"fault.kex"}, {"PATH=" + f.path});
        EXPECT_NE(fault.out.find("invalid argument to kex"), std::string::npos) << f.program << fault.out;
        EXPECT_NE(fault.status, 0) << f.program;
    }
}

// The parameter is the depth of the X server in bits per pixel.
class KexwinOnDisplay : public ::testing::TestWithParam<int> {
protected:
    // A failed ASSERT leaves the test body at once, so a program that still waits for a click is
    // ended here and does not stay on the shared display.
    void TearDown() override
    {
        if (program_.pid() > 0)
            program_.terminate();
    }
    gui::Program program_;
};

TEST_P(KexwinOnDisplay, AFormProgramShowsItsFormAndEndsWhenItsButtonIsClicked)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ASSERT_TRUE(program_.start({KEXWIN_PATH, data("form.kex")}, display, {}, "form.log"));
    // The window is looked up by its title, the caption the program gives its form; 0 means that
    // it did not appear.
    const unsigned long window = gui::wait_window(display, "Kexwin form");
    ASSERT_NE(window, 0u) << gui::read_file("form.log");
    // Without a window manager the focus follows the pointer, and the
    // button's focus frame with it: the pointer rests inside the form.
    ASSERT_TRUE(gui::move_pointer(display, window, 190, 110));
    gui::Image shot;
    const std::string reference =
        std::string(ZOR_TEST_DATA) + "/references/kexwin_form_depth" + std::to_string(GetParam()) + ".png";
    ASSERT_TRUE(gui::screenshot_settled(display, window, reference, shot));
    EXPECT_TRUE(gui::matches_reference(shot, reference, "kexwin_form_depth" + std::to_string(GetParam())));
    // The position is relative to the window and has to lie on the Close button; moving the button
    // in form.kex means changing it here, along with the reference images.
    ASSERT_TRUE(gui::click(display, window, 40, 55));
    // An empty result means that the program was still running when the wait ended, which is kept
    // apart from an exit with a wrong status.
    const std::optional<int> status = program_.wait_exit(20);
    ASSERT_TRUE(status.has_value()) << gui::read_file("form.log");
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(gui::read_file("form.log"), "clicked Close\nkex session end\n");
}

// A form whose building fails on the way is never shown: the run ends at
// the failing statement, before the (modal) show that would wait for a user.
TEST_P(KexwinOnDisplay, AFormWhoseBuildingFailsIsNotShown)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write("half.kex", "f = FormDialog(220, 120)\n"
                      "Dialog = f\n"
                      "f.Caption = \"Half form\"\n"
                      "l = FormLabel(f, 10, 10, \"first label\")\n"
                      "n = nothing_here.Width + 5\n"
                      "m = FormLabel(f, 10, 40, \"second label\")\n"
                      "f.Show(1)\n");
    ASSERT_TRUE(program_.start({KEXWIN_PATH, "half.kex"}, display, {}, "half.log"));
    const std::optional<int> status = program_.wait_exit(20);
    ASSERT_TRUE(status.has_value()) << "the half-built form was shown and waited\n" << gui::read_file("half.log");
    EXPECT_EQ(*status, 1);
    const std::string log = gui::read_file("half.log");
    EXPECT_NE(log.find("*** half.kex --- line 5 : cannot take attribute - not an object"), std::string::npos) << log;
    EXPECT_NE(log.find("kex session end\n"), std::string::npos) << log;
}

TEST_P(KexwinOnDisplay, AnImageProgramConvertsABitmapAndShowsIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    // The data directory is handed over as the program's own argument, while the converted picture
    // is written to the working directory, where its existence is checked at the end.
    ASSERT_TRUE(program_.start({KEXWIN_PATH, data("image.kex"), std::string(ZOR_TEST_DATA) + "/data"}, display, {},
                               "image.log"));
    const unsigned long window = gui::wait_window(display, "Kexwin image");
    ASSERT_NE(window, 0u) << gui::read_file("image.log");
    // The picture is compared at depth 24 only: on the 8-bit server the
    // widgets show the bitmap's black pixels white (the raster images'
    // colours of a PseudoColor screen, not this program's).
    if (GetParam() == 24) {
        ASSERT_TRUE(gui::move_pointer(display, window, 190, 110));
        gui::Image shot;
        const std::string reference = std::string(ZOR_TEST_DATA) + "/references/kexwin_image_depth24.png";
        ASSERT_TRUE(gui::screenshot_settled(display, window, reference, shot));
        EXPECT_TRUE(gui::matches_reference(shot, reference, "kexwin_image_depth24"));
    }
    // This click ends the program, so it is needed at both depths, also where no picture was
    // compared.
    ASSERT_TRUE(gui::click(display, window, 120, 35));
    const std::optional<int> status = program_.wait_exit(20);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
    // The log fixes the order: the conversion and its result, then the description of the written
    // file with white as colour 0 and black as colour 1, and "shown" only after that.
    EXPECT_EQ(gui::read_file("image.log"),
              "Written gif-bitmap on file 'cross.gif'.\ntrue\n"
              "{ gif, 16, 16, 2, { { 0, { 255, 255, 255 } }, { 1, { 0, 0, 0 } } } }\nshown\nkex session end\n");
    EXPECT_TRUE(fs::exists("cross.gif"));
}

// A receiver on the display: the owner of "ZOR_TARSEL" that collects the
// client messages sent to it.
class Receiver {
public:
    explicit Receiver(const std::string& display)
    {
        // When the display cannot be opened the constructor returns with all members still zero;
        // ok() then answers false, and callers must check it before they use collect().
        display_ = XOpenDisplay(display.c_str());
        if (display_ == nullptr)
            return;
        // The window is never mapped. It exists to own the selection and to be the address to
        // which the messages are sent.
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        atom_ = XInternAtom(display_, "ZOR_TARSEL", False);
        XSetSelectionOwner(display_, atom_, window_, CurrentTime);
        // Waits until the server has carried out the requests, so a kexwin started after the
        // constructor finds the owner in place.
        XSync(display_, False);
    }
    // Closing the connection also destroys the window, and with it the ownership of the selection,
    // so the next test starts on a display without this receiver.
    ~Receiver()
    {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    // Asks the server who the owner is, so a selection taken over by another client is noticed as
    // well.
    bool ok() const { return display_ != nullptr && XGetSelectionOwner(display_, atom_) == window_; }
    // The bytes of the client messages up to the first zero byte, and how
    // many events brought them.
    std::string collect(double timeout_s, int* events)
    {
        std::string text;
        *events = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
        // XNextEvent would block on an empty queue and defeat the time limit, so it is called only
        // while XPending reports events; between rounds the loop sleeps for a moment.
        while (std::chrono::steady_clock::now() < end) {
            while (XPending(display_) > 0) {
                XEvent e;
                XNextEvent(display_, &e);
                // Only format 8 messages carry bytes in data.b, and other events on the connection
                // do not count as pieces.
                if (e.type != ClientMessage || e.xclient.format != 8 || e.xclient.message_type != atom_)
                    continue;
                ++*events;
                // A client message holds 20 bytes in this format. A text whose length is a
                // multiple of 20 therefore needs one more event for its zero byte.
                for (int i = 0; i < 20; ++i) {
                    if (e.xclient.data.b[i] == 0)
                        return text;
                    text += e.xclient.data.b[i];
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Reached only when no zero byte came in time; the mark makes a comparison with the
        // expected text fail and still shows what had arrived.
        return text + "<no end>";
    }

private:
    Display* display_ = nullptr;
    Window window_ = 0;
    Atom atom_ = 0;
};

TEST_P(KexwinOnDisplay, MessagesReachTheReceiverOfTheDisplayInPiecesOfTwentyBytes)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    // The receiver must own the selection before kexwin starts, since init_receiver looks for an
    // owner. It can collect after kexwin has ended, because the events wait in its own connection.
    Receiver receiver(display);
    ASSERT_TRUE(receiver.ok());
    const std::string text = "a message of more than forty bytes for the receiver";
    write("send.kex", "init_receiver(\"" + display + "\")\nsend_message(\"" + text + "\")\n`sent` nl\n");
    const Engine_result r = kexwin({"send.kex"}, {"DISPLAY=" + display});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "sent\nkex session end\n");
    int events = 0;
    EXPECT_EQ(receiver.collect(10, &events), text);
    // 52 bytes travel as 20 + 20 + 12, hence three events.
    EXPECT_EQ(events, 3);  // 51 bytes and the zero byte
}

TEST_P(KexwinOnDisplay, SendingWithoutAReceiverOrTooMuchIsAScriptError)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write("early.kex", "send_message(\"too early\")\n");
    const Engine_result early = kexwin({"early.kex"}, {"DISPLAY=" + display});
    EXPECT_EQ(early.status, 1);
    EXPECT_NE(early.out.find("send_message without a receiver: call init_receiver first"), std::string::npos)
        << early.out;
    // No program owns the receiver selection on this display now.
    write("none.kex", "init_receiver(\"" + display + "\")\n");
    const Engine_result none = kexwin({"none.kex"}, {"DISPLAY=" + display});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.out.find("*** unable to find receiver"), std::string::npos) << none.out;
    write("bad.kex", "init_receiver(3)\n");
    EXPECT_NE(kexwin({"bad.kex"}).out.find("*** syntax error init_receiver"), std::string::npos);
    // The receiver is created only now, because the case before it needs a display without one.
    // With an owner present, the refusal of the 1100 characters can come only from their length.
    Receiver receiver(display);
    ASSERT_TRUE(receiver.ok());
    write("long.kex", "init_receiver(\"" + display + "\")\nsend_message(\"" + std::string(1100, 'm') + "\")\n");
    const Engine_result too_long = kexwin({"long.kex"}, {"DISPLAY=" + display});
    EXPECT_EQ(too_long.status, 1);
    EXPECT_NE(too_long.out.find("message too long for the receiver"), std::string::npos) << too_long.out;
}

// The message link to a running engine: the texts kexwin sends are
// evaluated there in the interpreter's restricted mode (the event log shows
// the value), what reaches beyond that mode is refused with a line, and
// stop_event ends the engine. A site that takes only the linked partner's
// texts refuses them all, saying so once.
TEST_P(KexwinOnDisplay, TextsReachARunningEngineAndAreEvaluatedThereRestricted)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write("ready.kex", "`ready` nl\n");
    // The quotes are escaped once for C++ and once for the KEX string, so the engine gets
    // text_event "sent by " + "kexwin". The stop comes last, since nothing sent after it would be
    // evaluated.
    write("send.kex", "init_receiver(\"" + display + "\")\n"
                      "send_message(\"text_event \\\"sent by \\\" + \\\"kexwin\\\"\")\n"
                      "send_message(\"text_event system(\\\"touch ran\\\")\")\n"
                      "send_message(\"stop_event\")\n"
                      "`sent` nl\n");
    for (const bool partner_only : {false, true}) {
        SCOPED_TRACE(partner_only ? "partner only" : "default");
        std::vector<std::string> env{"HOME=" + fs::current_path().string()};
        if (partner_only)
            env.push_back("Tarsel_XTexts=partner");
        // Each pass has its own log, so the wait for "ready" and the searches for absent texts
        // cannot meet lines of the other pass.
        const std::string log_path = partner_only ? "engine_partner.log" : "engine.log";
        gui::Program engine;
        ASSERT_TRUE(engine.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "600x400", "-log_event",
                                  "-start", "ready.kex"},
                                 display, env, log_path));
        // The engine prints this line from its start program; sending before that could find no
        // receiver on the display.
        ASSERT_EQ(gui::wait_for_line(log_path, "ready", 0, 60), "ready") << gui::read_file(log_path);
        const Engine_result sent = kexwin({"send.kex"}, {"DISPLAY=" + display});
        // The sender ends with status 0 in both passes: a text that the engine refuses is reported
        // in the engine's log and not to kexwin.
        EXPECT_EQ(sent.status, 0) << sent.out;
        EXPECT_EQ(sent.out, "sent\nkex session end\n");
        if (!partner_only) {
            const std::optional<int> status = engine.wait_exit(20);
            ASSERT_TRUE(status.has_value()) << "stop_event did not end the engine\n" << gui::read_file(log_path);
            EXPECT_EQ(*status, 0);
            const std::string log = gui::read_file(log_path);
            // The log shows the joined string, which proves that the engine evaluated the
            // expression and did not merely copy the text. The newline in front ties the match to
            // the start of a line.
            EXPECT_NE(log.find("\ntext_event ( \"sent by kexwin\" )"), std::string::npos) << log;
            EXPECT_NE(log.find("\ntext command refused: not allowed in a restricted expression: "
                               "text_event system(\"touch ran\")\n"),
                      std::string::npos)
                << log;
            EXPECT_NE(log.find("\nstop_event\n"), std::string::npos) << log;
        } else {
            EXPECT_EQ(gui::wait_for_line(log_path, "texts of other programs than the linked partner are refused", 0),
                      "texts of other programs than the linked partner are refused (Tarsel_XTexts=partner)");
            // The stop was refused with the rest: the engine goes on.
            EXPECT_FALSE(engine.wait_exit(1).has_value());
            const std::string log = gui::read_file(log_path);
            // The refusal line names no text, so finding either command in the log would mean that
            // it had been processed after all.
            EXPECT_EQ(log.find("text_event"), std::string::npos) << log;
            EXPECT_EQ(log.find("stop_event"), std::string::npos) << log;
        }
        // Had the system call been carried out, touch would have left this file; it must be absent
        // whether one text or all of them were refused.
        EXPECT_FALSE(fs::exists("ran"));
    }
}

// Runs every TEST_P of the fixture once per depth and names the runs depth24 and depth8 in place
// of a bare index.
INSTANTIATE_TEST_SUITE_P(Depths, KexwinOnDisplay, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& i) { return "depth" + std::to_string(i.param); });

}  // namespace
