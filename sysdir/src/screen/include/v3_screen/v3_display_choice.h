#pragma once

// The choices the V3 display start-up makes, apart from X: the visual, the
// text font's fallback chain and the font path.

#include <functional>
#include <string>
#include <vector>

// X visual classes, as X numbers them.
namespace v3_visual_class {
constexpr int gray_scale = 1;
constexpr int pseudo_color = 3;
constexpr int true_color = 4;
} // namespace v3_visual_class

struct V3_visual_desc {
    int visual_class = 0;
    int depth = 0;
};
struct V3_visual_choice {
    int index = -1; // into the list; -1 for an empty list
    bool monochrome = false;
    bool true_color = false;
};
// The normal way: the deepest PseudoColor (never past an 8-bit one) or
// TrueColor not deeper than the root (never past a 16-bit one), else the
// first GrayScale, else the first visual in monochrome.
V3_visual_choice v3_choose_visual(const std::vector<V3_visual_desc>& visuals, int root_depth);
// With "Tarsel_XVisual" set (the list holds the visuals of the root
// depth): the first PseudoColor, else the first GrayScale, else the first
// in monochrome.
V3_visual_choice v3_choose_visual_by_environment(const std::vector<V3_visual_desc>& visuals);

// Loads a font by name, answering whether it loaded.
using V3_font_loader = std::function<bool(const std::string&)>;
// Tries the text font, then the "font" resource (null: not set), then
// "9x15", printing what it falls back to. Answers the font that loaded,
// empty when none did.
std::string v3_load_text_font(const std::string& text_font, const char* resource, const V3_font_loader& load);

// The font directory from "Tarsel_XFontDir" (null: not set): the
// installation's "<v3x>/xfonts/" (or xfonts_cyrill, xfonts_chinese) where
// `v3x_dir` is the resolved "#/v3x"; "XVision" keeps the path and takes
// the font "deridu.fon".
struct V3_font_directory {
    std::string directory; // empty: the path stays
    std::string text_font;
};
V3_font_directory v3_font_directory(const char* environment, const std::string& v3x_dir, bool cyrillic,
                                    bool chinese);
// The new font path: the directory first, then the old entries that
// differ from it.
std::vector<std::string> v3_font_path_with(const std::string& directory, const std::vector<std::string>& old_path);
