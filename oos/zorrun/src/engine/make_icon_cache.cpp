// Writes the icon cache file of every registered application into an
// installation directory ("DIR/<application>/<application>.bitm"), as the
// build lays out the installation tree. Each icon source given draws the
// pictures of the application it names, each into the slot its
// enumeration field's bitmap index names; the other caches stay empty.
//
//   make_icon_cache INSTALLATION_DIRECTORY [ICON_SOURCE ...]

#include "icon_fields.h"
#include "icon_paint.h"
#include "icon_source.h"

#include "basic_core/basic_register.h"
#include "d23bs_core/d23bs_register.h"
#include "d2con_core/d2con_register.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "frame/ima_icon_cache.h"
#include "lavis_core/lavis_register.h"
#include "raster/zor_bitmap.h"
#include "runtime/mes_print.h"
#include "v2uru_core/v2uru_register.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

// The bitmap index of every icon field of the application by its name.
// A name that two fields give different pictures is ambiguous: -1.
std::map<std::string, int> icon_indices(const Zor_application& application)
{
    std::map<std::string, int> indices;
    for (const Icon_field& f : icon_fields(application.get_root())) {
        const auto [at, fresh] = indices.emplace(f.field->name, f.field->bitmap_index);
        if (!fresh && at->second != f.field->bitmap_index)
            at->second = -1;
    }
    return indices;
}

// The cells of the cache grow to hold the highest index; slots without a
// picture stay blank. A drawn slot counts one reference, so that icons
// stored later never take its place.
bool draw_source(const Icon_source& source, Zor_icon_cache* cache, const std::map<std::string, int>& indices)
{
    int highest = 0;
    for (const Icon_picture& picture : source.icons) {
        const auto found = indices.find(picture.name);
        if (found == indices.end() || found->second < 0) {
            mes_error_printf("make_icon_cache: line %d: %s is %s icon of %s\n", picture.line, picture.name.c_str(),
                             found == indices.end() ? "no" : "an ambiguous", source.application.c_str());
            return false;
        }
        highest = std::max(highest, found->second);
    }
    while (cache->capacity() < highest || cache->max_size_x * cache->max_size_y < highest)
        if (!cache->expand()) {
            mes_error_print("make_icon_cache: the cache cannot hold the icons\n");
            return false;
        }
    if (cache->last_index < highest)
        cache->last_index = static_cast<int16_t>(highest);
    for (const Icon_picture& picture : source.icons) {
        std::vector<uint8_t> grid;
        std::string error;
        if (!icon_paint(picture, &grid, &error)) {
            mes_error_printf("make_icon_cache: %s\n", error.c_str());
            return false;
        }
        auto bitmap = std::make_unique<Zor_bitmap>(icon_grid, icon_grid, 8, -1, grid.data());
        for (int c = 0; c < Icon_source::colour_count; ++c) {
            bitmap->r[c] = source.colours[static_cast<std::size_t>(c)].rgb[0];
            bitmap->g[c] = source.colours[static_cast<std::size_t>(c)].rgb[1];
            bitmap->b[c] = source.colours[static_cast<std::size_t>(c)].rgb[2];
        }
        const int index = indices.at(picture.name);
        if (!cache->set_icon(bitmap.release(), index, false))
            return false;
        if (cache->counts_references())
            cache->reference[static_cast<std::size_t>(index) - 1] = 1;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        mes_error_print("usage: make_icon_cache INSTALLATION_DIRECTORY [ICON_SOURCE ...]\n");
        return 2;
    }
    // The applications of the program, each of which loads its cache.
    basic_module_register();
    d23bs_module_register();
    lavis_module_register();
    d2con_module_register();
    v2uru_module_register();
    dbm_init_applications();
    if (!Zor_icon_cache::init_session_headless(48, 48, true)) {
        mes_error_print("make_icon_cache: the icon caches cannot be made\n");
        return 1;
    }
    Zor_applic_array& applications = glob_applic_array();
    for (int s = 2; s < argc; ++s) {
        Icon_source source;
        std::string error;
        if (!icon_source_read(argv[s], &source, &error)) {
            mes_error_printf("make_icon_cache: %s\n", error.c_str());
            return 1;
        }
        int index = applications.count() - 1;
        while (index >= 0 && source.application != applications[index]->get_name())
            --index;
        if (index < 0) {
            mes_error_printf("make_icon_cache: %s: no application %s\n", argv[s], source.application.c_str());
            return 1;
        }
        if (!draw_source(source, Zor_icon_cache::get_icon_cache(index), icon_indices(*applications[index])))
            return 1;
    }
    for (int i = 0; i < applications.count(); ++i) {
        const std::string name = applications[i]->get_name();
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / name;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string file = (folder / (name + ".bitm")).string();
        if (error || !Zor_icon_cache::get_icon_cache(i)->write_to_file(file.c_str(), false)) {
            mes_error_printf("make_icon_cache: %s cannot be written\n", file.c_str());
            return 1;
        }
    }
    mes_flush();
    return 0;
}
