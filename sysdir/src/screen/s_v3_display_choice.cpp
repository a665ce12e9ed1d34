#include "v3_screen/v3_display_choice.h"

#include "v3_base/v3_versions.h"

#include "runtime/mes_print.h"

#include <cstring>

namespace {
const V3_source_version version("sysdir/src/screen/s_v3_display_choice", __DATE__, __TIME__);

V3_visual_choice first_in_monochrome(const std::vector<V3_visual_desc>& visuals)
{
    V3_visual_choice c;
    c.index = visuals.empty() ? -1 : 0;
    c.monochrome = true;
    return c;
}
} // namespace

V3_visual_choice v3_choose_visual(const std::vector<V3_visual_desc>& visuals, int root_depth)
{
    V3_visual_choice c;
    int best = 0;
    int gray = -1;
    for (int i = 0; i < static_cast<int>(visuals.size()); ++i) {
        const V3_visual_desc& v = visuals[static_cast<std::size_t>(i)];
        if (v.visual_class == v3_visual_class::pseudo_color && v.depth > best && best != 8) {
            c.index = i;
            c.true_color = false;
        } else if (v.visual_class == v3_visual_class::true_color && v.depth > best && best != 16 &&
                   v.depth <= root_depth) {
            c.index = i;
            c.true_color = true;
        } else {
            if (v.visual_class == v3_visual_class::gray_scale && gray < 0)
                gray = i;
            continue;
        }
        best = v.depth;
    }
    if (c.index >= 0)
        return c;
    if (gray >= 0) {
        c.index = gray;
        return c;
    }
    return first_in_monochrome(visuals);
}

V3_visual_choice v3_choose_visual_by_environment(const std::vector<V3_visual_desc>& visuals)
{
    for (int wanted : {v3_visual_class::pseudo_color, v3_visual_class::gray_scale})
        for (int i = 0; i < static_cast<int>(visuals.size()); ++i)
            if (visuals[static_cast<std::size_t>(i)].visual_class == wanted)
                return {i, false, false};
    return first_in_monochrome(visuals);
}

std::string v3_load_text_font(const std::string& text_font, const char* resource, const V3_font_loader& load)
{
    if (load(text_font))
        return text_font;
    const std::string second = resource ? resource : "";
    mes_printf("\nfont '%s' not found ", text_font.c_str());
    mes_printf(" - using font '%s'.\n", second.c_str());
    if (resource && load(second))
        return second;
    mes_printf("\nfont '%s' not found ", second.c_str());
    mes_printf(" - using font '%s'.\n", "9x15");
    if (load("9x15"))
        return "9x15";
    mes_printf("\nfont '%s' not found - program aborted!\n", "9x15");
    return {};
}

V3_font_directory v3_font_directory(const char* environment, const std::string& v3x_dir, bool cyrillic,
                                    bool chinese)
{
    V3_font_directory d;
    d.text_font = "deridu.font";
    if (environment && std::strcmp(environment, "XVision") == 0) {
        d.text_font = "deridu.fon";
        return d;
    }
    if (environment && std::strcmp(environment, "#/v3x") != 0) {
        d.directory = environment;
        if (d.directory.size() > 1 && d.directory.back() != '/' && d.directory.back() != '\\')
            d.directory += '/';
        return d;
    }
    d.directory = v3x_dir.empty() ? "." : v3x_dir;
    if (d.directory.back() != '/')
        d.directory += '/';
    d.directory += cyrillic ? "xfonts_cyrill" : chinese ? "xfonts_chinese" : "xfonts";
    d.directory += '/';
    return d;
}

std::vector<std::string> v3_font_path_with(const std::string& directory, const std::vector<std::string>& old_path)
{
    std::vector<std::string> path;
    if (directory.empty())
        return old_path;
    path.push_back(directory);
    for (const std::string& entry : old_path)
        if (entry != directory)
            path.push_back(entry);
    return path;
}
