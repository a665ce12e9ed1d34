// The start-up's file questions: the model to open, and the name to save
// under, through the file selection form; the text line where the form
// cannot run (no resource file, or no interactive answer).

#include "v3_start/v3_start.h"

#include "v3_rsc/v3_file_names.h"
#include "v3_rsc/v3_rsc_file.h"
#include "v3_rscx/v3_rsc_x.h"
#include "v3_xwin/v3_xwin.h"

#include <filesystem>

namespace {

Rsc_form_list forms;
bool form_ready = false;

std::string cut_top(std::string name)
{
    if (name.size() > 5 && name.compare(name.size() - 4, 4, ".top") == 0)
        name.resize(name.size() - 4);
    return name;
}

} // namespace

bool dialog_load_file_form()
{
    if (form_ready)
        return true;
    std::string name = "basic_rsc";
    int status = -1;
    rsc_read_files(&name, &forms, &status);
    Rsc_form* form = rsc_find_form(forms, 3);
    if (!form)
        return false;
    // Forms lie on the graphic area, placed relative to it.
    form->root->x = 10;
    form->root->y = 10;
    form_ready = rsc_basic_file_init(form);
    return form_ready;
}

bool dialog_choose_model_file(const std::string& title, const std::string& proposed, int mode, std::string* chosen)
{
    if (!form_ready || !rsc_basic_file_form_available()) {
        // The text line asks instead: the title as prompt, the proposal as default.
        std::string line = title + "|" + proposed;
        xwin_clear_text_window();
        const bool accepted = dialog_read_text_line(line);
        xwin_clear_text_window();
        *chosen = accepted ? cut_top(line) : std::string();
        return !chosen->empty();
    }
    const std::filesystem::path proposal(proposed);
    std::string directory = proposal.has_parent_path() ? proposal.parent_path().string() : std::string(".");
    std::string name = proposal.filename().string();
    if (!name.empty())
        name += ".top";
    int file_mode = mode;
    if (!rsc_basic_file_action(title, "*.top", &directory, &name, &file_mode) || name.empty()) {
        chosen->clear();
        return false;
    }
    *chosen = cut_top(name);
    return true;
}
