// formkit on a realized widget on the test X servers: timer and
// input-handler procedures per widget and their end with the widget, the
// running timers and input sources stopped with it (a named pipe deleted),
// the text-to-table and table-to-text converters, and resource values
// converted into arguments.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "formkit/cg_util.h"

#include <Xm/PushB.h>
#include <Xm/Xm.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The bodies are empty because the tests compare only the addresses; two procedures are needed to
// tell the newest registration from an older one.
void proc_a(Widget, XtPointer, XtPointer) {}
void proc_b(Widget, XtPointer, XtPointer) {}

// Shared by the tests of one process, so a test that counts timers sets it back to 0 first.
int fired = 0;
void count_timer(XtPointer, XtIntervalId*) { ++fired; }
void ignore_input(XtPointer, int*, XtInputId*) {}

// The parameter is a colour depth, and every test runs once per depth. SetUp builds an application
// context, a display connection, a shell and a button in that order, and TearDown ends them in the
// reverse order. The pointers start as null so that TearDown can tell how far SetUp came.
class Formkit : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        display_name_ = gui::display_for_depth(GetParam());
        if (display_name_.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam();
        // SetUp runs before every case, but the toolkit needs initializing just once per process,
        // hence the static flag.
        static bool toolkit = false;
        if (!toolkit) {
            XtToolkitInitialize();
            toolkit = true;
        }
        context_ = XtCreateApplicationContext();
        // XtOpenDisplay wants the address of a count; 0 with a null argument vector means no
        // command-line options.
        int argc = 0;
        display_ = XtOpenDisplay(context_, display_name_.c_str(), "formkit", "Formkit", nullptr, 0, &argc, nullptr);
        // A failure here skips the test body but not TearDown, which is why TearDown tests the
        // shell and the display separately.
        ASSERT_NE(display_, nullptr);
        shell_ = XtVaAppCreateShell("formkit", "Formkit", applicationShellWidgetClass, display_, XmNwidth, 120,
                                    XmNheight, 40, nullptr);
        button_ = XtVaCreateManagedWidget("button", xmPushButtonWidgetClass, shell_, nullptr);
        XtRealizeWidget(shell_);
    }
    void TearDown() override
    {
        // A skipped case made no context: there is nothing to end.
        if (context_ == nullptr)
            return;
        if (shell_ != nullptr)
            XtDestroyWidget(shell_);
        // Works off what the destruction left in the queue while the display is still open.
        process(0.05);
        if (display_ != nullptr)
            XtCloseDisplay(display_);
        XtDestroyApplicationContext(context_);
    }
    // Runs the event loop for at least the given time. The do loop makes one pass even for 0
    // seconds, and XtAppPending is asked first because XtAppProcessEvent would block with nothing
    // to do. Between events it spins rather than sleeps.
    void process(double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            while (XtAppPending(context_) != 0)
                XtAppProcessEvent(context_, XtIMAll);
        } while (std::chrono::steady_clock::now() < end);
    }
    // A widget of its own, destroyed by the test.
    Widget make_widget(const char* name)
    {
        return XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, shell_, nullptr);
    }

    std::string display_name_;
    XtAppContext context_ = nullptr;
    Display* display_ = nullptr;
    Widget shell_ = nullptr;
    Widget button_ = nullptr;
};

TEST_P(Formkit, TheNewestProcedureAnswersAndTheWidgetTakesAllItsTimersWithIt)
{
    Widget w = make_widget("timed");
    // Registered in the order proc_a, proc_b, so an answer of proc_b shows that the later entry
    // wins.
    CgSetTimer(w, proc_a);
    CgSetTimer(w, proc_b);
    CgSetInputHandler(w, proc_b);
    EXPECT_EQ(CgGetTimerProc(w), proc_b);
    EXPECT_EQ(CgGetIHProc(w), proc_b);
    EXPECT_EQ(CgGetTimerProc(button_), nullptr);
    fired = 0;
    // Both delays, 200 and 250 ms, end well inside the 0.5 s processed below. Without the removal
    // on destruction the count would reach 3 instead of 1.
    const XtIntervalId first = XtAppAddTimeOut(context_, 200, count_timer, nullptr);
    const XtIntervalId second = XtAppAddTimeOut(context_, 250, count_timer, nullptr);
    CgSetActiveTimer(w, 200, first);
    CgSetActiveTimer(w, 250, second);
    // A timer nobody recorded is left alone.
    const XtIntervalId other = XtAppAddTimeOut(context_, 100, count_timer, nullptr);
    // An id that stands for no recorded timer: the call has to leave the two records in place, or
    // their timers would fire later.
    CgRemoveActiveTimer(static_cast<XtIntervalId>(987654));
    XtDestroyWidget(w);
    process(0.5);
    EXPECT_EQ(fired, 1);  // only the unrecorded one
    // The widget is gone by now and its pointer serves as a mere key, so the lookup must not
    // dereference it.
    EXPECT_EQ(CgGetTimerProc(w), nullptr);
    EXPECT_EQ(CgGetIHProc(w), nullptr);
    (void)other;
}

TEST_P(Formkit, ARecordedTimerThatFiredIsForgottenAndNotRemovedAgain)
{
    Widget w = make_widget("fired");
    fired = 0;
    const XtIntervalId id = XtAppAddTimeOut(context_, 10, count_timer, nullptr);
    CgSetActiveTimer(w, 10, id);
    process(0.2);
    EXPECT_EQ(fired, 1);
    // Xt drops a timeout once it has fired, so the record has to go before the widget does;
    // otherwise the destruction would remove an id that is no longer valid.
    CgRemoveActiveTimer(id);
    // Destroying the widget now removes no timer that is gone.
    XtDestroyWidget(w);
    process(0.05);
}

TEST_P(Formkit, StoppingAWidgetsInputDeletesItsNamedPipe)
{
    // The depth in the name keeps the two instances of this test apart. A pipe left by an aborted
    // run is unlinked first, as mkfifo fails on an existing name.
    const std::string pipe = (std::filesystem::temp_directory_path() / ("cg_pipe_" + std::to_string(GetParam()))).string();
    ::unlink(pipe.c_str());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opened for reading and writing, the pipe has a writer of its own: the open does not wait for
    // a partner, and the input source sees no end of file.
    const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    Widget w = make_widget("reading");
    const XtInputId input =
        XtAppAddInput(context_, fd, reinterpret_cast<XtPointer>(XtInputReadMask), ignore_input, nullptr);
    // The function takes a writable char pointer, so it gets a copy. The copy lives until the end
    // of the test, past the destruction that uses the name.
    std::string name = pipe;
    CgSetActiveIH(w, fd, name.data(), input);
    CgSetInputHandler(w, proc_a);
    XtDestroyWidget(w);
    process(0.05);
    struct stat st {};
    EXPECT_NE(::lstat(pipe.c_str(), &st), 0);
    // The descriptor was closed with it.
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
}

// Stops at a null entry or at an item that gives no text, so a result shorter than count makes the
// comparison in the caller fail. XmStringGetLtoR allocates each text, which is freed after
// copying.
std::vector<std::string> items_of(XmStringTable table, int count)
{
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) {
        char* text = nullptr;
        if (table[i] == nullptr || !XmStringGetLtoR(table[i], const_cast<char*>(XmFONTLIST_DEFAULT_TAG), &text))
            break;
        items.emplace_back(text);
        XtFree(text);
    }
    return items;
}

// Counts up to the null entry, so the table must end with one.
int table_length(XmStringTable table)
{
    int n = 0;
    while (table[n] != nullptr)
        ++n;
    return n;
}

// Frees the strings before the array that holds them, and relies on the closing null entry to find
// the end.
void free_table(XmStringTable table)
{
    for (int i = 0; table[i] != nullptr; ++i)
        XmStringFree(table[i]);
    XtFree(reinterpret_cast<char*>(table));
}

TEST_P(Formkit, TextsBecomeStringTablesCutAtCommasAndLineFeeds)
{
    CgAddConverters();
    // Each unescaped comma or line feed adds one item to the first. "a,b," has two separators and
    // gives three items, the last one empty; the empty text has none and still gives one item.
    struct Case {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"one\\,two,three", {"one,two", "three"}},
        {"", {""}},
        {"a,b,", {"a", "b", ""}},
        {"first\nsecond", {"first", "second"}},
    };
    for (const Case& c : cases) {
        // The size counts the terminating zero: "a,b," is passed as 5 bytes.
        XrmValue from{static_cast<unsigned int>(std::strlen(c.text) + 1), const_cast<char*>(c.text)};
        XmStringTable table = nullptr;
        // The destination is the pointer variable itself, so its size is that of a pointer and the
        // converter stores the table's address in it.
        XrmValue to{sizeof table, reinterpret_cast<XPointer>(&table)};
        ASSERT_TRUE(CgConvertAndStore(button_, const_cast<char*>(XtRString), &from,
                                      const_cast<char*>(XmRXmStringTable), &to))
            << c.text;
        EXPECT_EQ(to.size, sizeof(XtPointer)) << c.text;
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table_length(table), static_cast<int>(c.items.size())) << c.text;
        EXPECT_EQ(items_of(table, table_length(table)), c.items) << c.text;
        free_table(table);
    }
    // A place too small for a pointer is refused and told the size.
    int small = 0;
    XrmValue from{4, const_cast<char*>("abc")};
    // An int is narrower than a pointer on a 64-bit platform, which is what makes this destination
    // too small.
    XrmValue to{sizeof small, reinterpret_cast<XPointer>(&small)};
    EXPECT_FALSE(CgConvertAndStore(button_, const_cast<char*>(XtRString), &from,
                                   const_cast<char*>(XmRXmStringTable), &to));
    EXPECT_EQ(to.size, sizeof(XtPointer));
}

TEST_P(Formkit, ATableBecomesTheTextsOfItsFirstItemsEachEndedByALineFeed)
{
    CgAddConverters();
    XmString items[] = {XmStringCreateLocalized(const_cast<char*>("alpha")),
                        XmStringCreateLocalized(const_cast<char*>("beta")),
                        XmStringCreateLocalized(const_cast<char*>("gamma")), nullptr};
    // The converter expects the address of a table variable, not the array itself, hence this
    // extra pointer.
    XmStringTable table = items;
    // The same table goes in each round and just the count changes, so a cached conversion would
    // repeat the first text and fail the second round.
    for (const auto& [count, expected] :
         std::vector<std::pair<int, std::string>>{{2, "alpha\nbeta\n"}, {3, "alpha\nbeta\ngamma\n"}, {0, ""}}) {
        // Set after CgAddConverters, which puts the count to 0, and before each conversion, which
        // reads it.
        GlbItemCount = count;
        XrmValue from{sizeof table, reinterpret_cast<XPointer>(&table)};
        String text = nullptr;
        XrmValue to{sizeof text, reinterpret_cast<XPointer>(&text)};
        ASSERT_TRUE(CgConvertAndStore(button_, const_cast<char*>(XmRXmStringTable), &from,
                                      const_cast<char*>(XtRString), &to));
        // A count of 0 still has to give an allocated empty text, not a null pointer.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), expected);
        XtFree(text);
    }
    // A place too small for a pointer is refused (and nothing is made for it).
    GlbItemCount = 1;
    XrmValue from{sizeof table, reinterpret_cast<XPointer>(&table)};
    short small = 0;
    XrmValue to{sizeof small, reinterpret_cast<XPointer>(&small)};
    EXPECT_FALSE(CgConvertAndStore(button_, const_cast<char*>(XmRXmStringTable), &from,
                                   const_cast<char*>(XtRString), &to));
    EXPECT_EQ(to.size, sizeof(XtPointer));
    for (XmString s : items)
        if (s != nullptr)
            XmStringFree(s);
}

TEST_P(Formkit, ResourceTextsBecomeArgumentsOrTheArgumentStaysAsItWas)
{
    Arg arg;
    // A known value to start from, so that a conversion that did nothing would show up below.
    XtSetArg(arg, XmNforeground, static_cast<XtArgVal>(12345));
    CgConvertValue(button_, &arg, const_cast<char*>(XmNforeground), const_cast<char*>("red"),
                   const_cast<char*>(XmRPixel));
    XColor exact{}, screen{};
    // Read-only colour cells are shared, so asking the same colormap for "red" again gives the
    // pixel the converter got, at depth 8 too.
    ASSERT_NE(XAllocNamedColor(display_, DefaultColormap(display_, DefaultScreen(display_)), "red", &screen, &exact),
              0);
    EXPECT_EQ(static_cast<unsigned long>(arg.value), screen.pixel);
    EXPECT_STREQ(arg.name, XmNforeground);
    // A list of items: the table's pointer, whole.
    CgConvertValue(button_, &arg, const_cast<char*>(XmNitems), const_cast<char*>("x,y"),
                   const_cast<char*>(XmRXmStringTable));
    auto* table = reinterpret_cast<XmStringTable>(arg.value);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(items_of(table, 2), (std::vector<std::string>{"x", "y"}));
    // The converted table belongs to the caller.
    free_table(table);
    // No converter to that representation: four lines, the argument alone.
    const std::string err = (std::filesystem::temp_directory_path() / "cg_err.txt").string();
    std::fflush(stderr);
    // Descriptor 2 is kept aside and then pointed at the file. No assertion that could return
    // early stands before the restoring dup2, as that would leave standard error redirected for
    // the later tests.
    const int saved = ::dup(2);
    const int file = ::open(err.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ::dup2(file, 2);
    XtSetArg(arg, XmNwidth, static_cast<XtArgVal>(77));
    CgConvertValue(button_, &arg, const_cast<char*>("width"), const_cast<char*>("wide"),
                   const_cast<char*>("NoSuchRepresentation"));
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);
    EXPECT_EQ(arg.value, static_cast<XtArgVal>(77));
    EXPECT_STREQ(arg.name, XmNwidth);
    const std::string said = gui::read_file(err);
    EXPECT_NE(said.find("CgConvertValue: Conversion failed for object button\n"), std::string::npos) << said;
    EXPECT_NE(said.find("                attribute name  - width\n"), std::string::npos) << said;
    EXPECT_NE(said.find("                attribute value - wide\n"), std::string::npos) << said;
    EXPECT_NE(said.find("                attribute type  - NoSuchRepresentation\n"), std::string::npos) << said;
}

TEST_P(Formkit, TheNationalLanguageStubAnswersTheDefaultText)
{
    char fallback[] = "Cancel";
    char catalogue[] = "dialogs";
    // Two char pointers are compared by address here: the stub has to hand back the caller's own
    // buffer, not a copy.
    EXPECT_EQ(CgGetNlsString(catalogue, 3, 17, fallback), fallback);
    EXPECT_EQ(CgGetNlsString(nullptr, 0, 0, fallback), fallback);
}

// The name generator makes the cases appear as depth24 and depth8 rather than by index.
INSTANTIATE_TEST_SUITE_P(Depths, Formkit, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& i) { return "depth" + std::to_string(i.param); });

}  // namespace
