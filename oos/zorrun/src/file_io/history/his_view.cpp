// The text of the history view: a file's history in display order, after
// the caller's leading text and, when a preview was asked for and there is
// no picture, the box that says why.

#include "file_io/his_history.h"

#include <string>

const char* Zor_history::preview_missing_box()
{
    return " -------------------------------------------------- \n"
           "| Sorry, preview not possible.                     |\n"
           "| This may have following reasons:                 |\n"
           "| - file was saved with an old version, which      |\n"
           "|   did not yet support the preview feature.       |\n"
           "|   Preview will work after the next save.         |\n"
           "| - file is not of type 'model', 'udo' or 'uda'    |\n"
           "| - model or user-definition must be on screen     |\n"
           "|   during save, hidden or not                     |\n"
           "|   (other cases, e.g. batch, not yet implemented) |\n"
           "| - sometimes there are problems, if your work-    |\n"
           "|   station has no backing store                   |\n"
           " -------------------------------------------------- \n\n";
}

zor_boolean Zor_history::history_view_text(const char* file_name, int32_t version, const char* leading,
                                           zor_boolean box, Zor_dynstring& out)
{
    out = "";
    Zor_string_list list;
    if (!extract_history_string(file_name, list, version) || !revert(list) || list.is_empty())
        return false;
    std::string text = leading != nullptr ? leading : "";
    if (box)
        text += preview_missing_box();
    for (int i = 0; i < list.number(); ++i)
        text += list.string(i);
    out = text.c_str();
    return true;
}
