#pragma once

// The status line that echoes the shown tooltip text. The dialog manager's
// status window lies above the widget layer; a program with one installs
// its subclass. The base is a program without status line.

#include "runtime/zor_interfaces.h"

#include <string>

class Forms_status_line_interface {
public:
    static constexpr const char* interface_name = "forms status line";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Forms_status_line_interface() = default;
    // Whether there is a status line; its text then.
    virtual bool get_text(std::string* /*text*/) { return false; }
    // Shows the text on one line: every line break after the first and
    // every carriage return become blanks.
    virtual void show_text(const char* /*text*/) {}
    virtual void clear() {}
};
Forms_status_line_interface& for_status_line();
Forms_status_line_interface* for_install_status_line(Forms_status_line_interface* line, const char* owner);

// The tooltip text in the status line, unless the line shows it already.
void for_echo_tooltip_text(const std::string& text);
// Clears the status line when it shows an echoed tooltip text (a tooltip
// that closes, shown or still waiting to show).
void for_clear_tooltip_echo();

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> forms_interfaces();
