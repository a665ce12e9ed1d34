#pragma once

// A framed label for the status lines, which also shows a progress bar.

#include "frame/zor_shell_window.h"

#include <string>

class Zor_status_window : public Zor_window {
public:
    Zor_status_window(Zor_shell_window* parent, const char* name, zor_boolean x_rel, zor_dreal x, zor_boolean y_rel,
                      zor_dreal y, zor_boolean w_rel, zor_dreal w, zor_boolean h_rel, zor_dreal h);
    ~Zor_status_window() override;

    zor_boolean is_a(const char* class_name) const override;
    // A copy the caller frees with zor_free; null without a label.
    virtual char* get_label_text();
    virtual void set_text(const char* text, zor_boolean replace);
    // Shows a percentage (limited to 0..100) as text and bar; answers it.
    virtual int show_progress(int percent);
    virtual void clear_label();

    Widget get_lb_widget() const { return label_widget; }

private:
    void set_label(const std::string& text);
    Widget label_widget = nullptr;
};

// The progress shown last by any status window.
extern int win_last_progress;
// The label text of a progress: empty for 100, else "  %3d %%".
std::string win_progress_text(int percent);
// The width of the bar in a label of the given width.
int win_progress_bar_width(int percent, int label_width);
