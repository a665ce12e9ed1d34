#pragma once

// What the plot actions share with the plot-frame cursors and the sender of
// a finished plot file: the size of the plot frame, the extension of the
// file last plotted, the calls around the drawing of a plot, and the start
// of the installation's plot command.

#include <string>
#include <vector>

// The plot frame (first the paper size, then what the last computation
// left there) and the extension of the file last plotted; they keep their
// values between commands.
double d23bs_plot_frame_width();
double d23bs_plot_frame_height();
void d23bs_set_plot_frame(double width, double height);
const std::string& d23bs_plot_extension();
void d23bs_set_plot_extension(const std::string& extension);

// Before and after viewports are drawn into a plot file: the plot view's
// plot_begin and plot_end (d23bs_core/s_plot_view.h).
void d23bs_plot_before();
void d23bs_plot_after();

// The argument vector of the plot command for a plot file: the path
// without its extension (the whole path when nothing would be left), the
// extension in capitals, for CGM and picture files the frame width and
// height ("%f"), then the blank-separated words of `arguments`.
std::vector<std::string> d23bs_plot_command_arguments(const std::string& path, const std::string& extension,
                                                      double frame_width, double frame_height,
                                                      const std::string& arguments);

// Starts the installation's plot command "#/d23bs/plot.cmd" on the plot
// file with the arguments above, in the background and without a shell;
// its process id, or -1 when it could not be started (then a line goes to
// the error output). Plot commands that ended are reaped on the next call.
int d23bs_send_plot_file(const std::string& path, const std::string& arguments);

// The output format of a plot file type, by its description in the file
// selection (the texts of the basic module, labels 300 to 305 and 284, in
// the language in force); none for another description.
const char* d23bs_plot_format_of_file_type(const char* description);
