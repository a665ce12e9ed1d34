// The module's settings in the window: the digits and the unit of the
// model, and the texts of the records on the frame's status line.

#include "d23bs_connect/d23bs_connect.h"

#include "d23bs_core/s_model_settings.h"

#include "dialog/dia_layer.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class Window_settings : public D23bs_model_settings {
public:
    void show_status(const char* text, bool replace) override
    {
        // A reported message stays in front of the records' texts until the
        // user goes on: an edit's "Lines not parallel" must be read.
        if (text == nullptr || dia_status_message_stands())
            return;
        if (replace) {
            dia_show_prompt(text, false);
            return;
        }
        // Appended texts (" ; l = ...") join what the line shows.
        const std::unique_ptr<char, decltype(&std::free)> shown(dia_get_status_label_text(), &std::free);
        if (shown == nullptr)
            return;
        dia_show_prompt((std::string(shown.get()) + text).c_str(), false);
    }
};

}  // namespace

void d23bs_install_status_settings()
{
    static Window_settings settings;
    d23bs_install_settings(&settings, "d23bs connect");
}
