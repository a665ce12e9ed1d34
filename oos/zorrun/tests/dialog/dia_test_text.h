#pragma once

// The text line of the tests' main windows and what its Return posts.

#include <gtest/gtest.h>

#include "frame/vp_hooks.h"
#include "frame/zor_text_window.h"

#include <string>

// The main window's text line alone, as the X start-up's area builder.
inline void dia_test_make_text_window(Zor_top_level_shell_window* top)
{
    glob_win_tw = new Zor_text_window(top, "text_line", false, 0, false, 0, true, 1, false, 28);
    glob_win_tw->manage(true);
}

// What Return in the text window posts, through the frame's events.
inline void dia_test_post_text(const std::string& text)
{
    Frame_event_args args;
    args.kind = Frame_event_kind::text;
    args.text = text;
    ASSERT_TRUE(dwi_post_event(args));
}
