// The plot frame, the plot hooks and the sending of a plot file.

#include "d23bs_core/s_plot_support.h"
#include "d23bs_core/s_plot_view.h"

#include "services/partner/s_pipe_process.h"

#include "dbm/zor_application.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <sstream>

namespace {

// Written together by d23bs_set_plot_frame and read by d23bs_send_plot_file for the plot command.
// Both measures stay 0.0 until a frame is set.
double frame_width = 0.0;
double frame_height = 0.0;
// Kept without its dot: d23bs_plot_command_arguments adds one character for the dot when it cuts
// the ending off the path.
std::string extension_plotted;

// The plot commands started and not yet seen ended.
std::vector<int> running_senders;

std::string format_real(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

std::string installed_command()
{
    // The returned array is owned here and freed by the unique_ptr; a null result becomes an empty
    // command.
    std::unique_ptr<char[]> text(fut_extend_filename("#/d23bs/plot.cmd"));
    return text != nullptr ? std::string(text.get()) : std::string();
}

// One row of file_types. The row's position matters: the translated texts are built in the same
// order, so index i means the same file type in both.
struct File_type {
    int number;
    const char* description;
    const char* format;
};

// The basic module's descriptions of the plot file types, with the
// driver that writes each (none writes bitmaps for the clipboard or GIF).
constexpr File_type file_types[] = {
    {300, "Windows Bitmap file   (*.bmp) ", "Bitmap Clipboard"},
    {301, "HPGL file             (*.hpg) ", "hpgl"},
    {302, "PostScript file       (*.cps) ", "postscript"},
    {303, "PostScript file B/W   (*.ps)  ", "postscript_black_white"},
    {304, "CGM file              (*.cgm) ", "cgm"},
    {305, "Mokra Picture file   (*.pff) ", "picture_file"},
    {284, "GIF bitmap            (*.gif) ", "GIF"},
};

}  // namespace

// Matches the whole text exactly, trailing blanks included, so the caller must pass the
// description just as it was shown. Null, empty and unknown descriptions give nullptr; a match
// gives a pointer into the static table, which must not be freed.
const char* d23bs_plot_format_of_file_type(const char* description)
{
    // Translated once, on first use, as the file selection shows them.
    static const std::vector<std::string> translated = [] {
        std::vector<std::string> texts;
        Zor_application* basic = dbm_find_application("basic");
        for (const File_type& type : file_types) {
            const char* text = mes_translate_message(basic, type.number, MES_LABEL, type.description);
            // One text is added for each row even when no translation comes back; a skipped row
            // would shift the later formats.
            texts.emplace_back(text != nullptr ? text : type.description);
        }
        return texts;
    }();
    if (description == nullptr || *description == '\0')
        return nullptr;
    for (std::size_t i = 0; i < translated.size(); ++i)
        if (translated[i] == description)
            return file_types[i].format;
    return nullptr;
}

double d23bs_plot_frame_width() { return frame_width; }
double d23bs_plot_frame_height() { return frame_height; }
void d23bs_set_plot_frame(double width, double height)
{
    frame_width = width;
    frame_height = height;
}
const std::string& d23bs_plot_extension() { return extension_plotted; }
void d23bs_set_plot_extension(const std::string& extension) { extension_plotted = extension; }

void d23bs_plot_before() { d23bs_plot_view().plot_begin(); }
void d23bs_plot_after() { d23bs_plot_view().plot_end(); }

// Builds the words that follow the command name, in fixed order. Path "/tmp/a.cgm", extension
// "cgm", frame 200 by 100 and arguments "-c 2" give "/tmp/a", "CGM", "200.000000", "100.000000",
// "-c", "2". For types other than CGM and PFF the two measures are left out.
std::vector<std::string> d23bs_plot_command_arguments(const std::string& path, const std::string& extension,
                                                      double frame_width, double frame_height,
                                                      const std::string& arguments)
{
    std::vector<std::string> result;
    const std::size_t cut = extension.size() + 1;
    result.push_back(path.size() > cut ? path.substr(0, path.size() - cut) : path);
    std::string capitals = extension;
    // The unsigned char parameter matters: toupper is undefined for negative values other than
    // EOF.
    std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    result.push_back(capitals);
    if (capitals == "CGM" || capitals == "PFF") {
        result.push_back(format_real(frame_width));
        result.push_back(format_real(frame_height));
    }
    // Splits at white space only; quotes have no meaning, so an argument cannot contain a blank.
    std::istringstream words(arguments);
    for (std::string word; words >> word;)
        result.push_back(word);
    return result;
}

// Starts the command and returns its process number without waiting for it to end, or -1 after a
// message. Frame and extension must have been set before, as they are read from the shared state
// here.
int d23bs_send_plot_file(const std::string& path, const std::string& arguments)
{
    // Ended commands are dropped on each new send, which keeps the list from growing over a long
    // session.
    std::erase_if(running_senders, [](int pid) { return !d23bs_process_running(pid); });
    const std::string command = installed_command();
    // The first entry is the command itself, as a started program expects in argv[0].
    std::vector<std::string> argv{command};
    const std::vector<std::string> rest =
        d23bs_plot_command_arguments(path, extension_plotted, frame_width, frame_height, arguments);
    argv.insert(argv.end(), rest.begin(), rest.end());
    const int pid = d23bs_process_start(command, argv, d23bs_process_environment({}));
    if (pid < 0) {
        mes_error_printf("The file could not be send to the printer status = %d\n", pid);
        return -1;
    }
    running_senders.push_back(pid);
    return pid;
}
