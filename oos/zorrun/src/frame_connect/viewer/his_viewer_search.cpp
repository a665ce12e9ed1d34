// Where the viewer's searches start and wrap.

#include "frame_connect/his_viewer.h"

#include "file_io/his_history.h"

zor_boolean his_search_forward(const std::string& text, int insertion, const char* pattern, int* start, int* end)
{
    // From one after the insertion position, then from the beginning.
    const std::size_t from = std::size_t(insertion < 0 ? 0 : insertion) + 1;
    if (from < text.size() &&
        Zor_history::find_pattern_in_text(text.c_str() + from, pattern, start, end)) {
        *start += int(from);
        *end += int(from);
        return true;
    }
    return Zor_history::find_pattern_in_text(text.c_str(), pattern, start, end);
}

zor_boolean his_search_backward(const std::string& text, int insertion, const char* pattern, int* start, int* end)
{
    // Before the position one left of the insertion position (the whole
    // text from 0), then the whole text.
    const int length = insertion > 0 ? insertion - 1 : 0;
    if (Zor_history::find_pattern_in_text_reverse(text.c_str(), length, pattern, start, end))
        return true;
    return Zor_history::find_pattern_in_text_reverse(text.c_str(), 0, pattern, start, end);
}
