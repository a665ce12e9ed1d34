#include "frame/ima_icon_cache.h"

#include "frame/icon_editor.h"

#include "dbm/zor_node.h"
#include "raster/zbm_icon_hooks.h"

namespace {

class Raster_icons final : public Zbm_icon_interface {
public:
    // A "bitm" file read at the cell size of files into a cache of its own,
    // then taken over as one image.
    zor_boolean read_cache_file(const char* path, Zor_bitmap* image) override
    {
        if (image == nullptr)
            return false;
        const ima_props_rec saved = ima_props;
        ima_props.set_icon_width(ima_props_rec::get_icon_width_on_bitm_file());
        ima_props.set_icon_height(ima_props_rec::get_icon_height_on_bitm_file());
        auto cache = std::make_unique<Zor_icon_cache>();
        const bool done = cache->read_from_file(path, false, true, false) && cache->Zor_bitmap::valid() &&
                          cache->last_index > 0;
        ima_props = saved;
        if (!done)
            return false;
        Zor_bitmap whole;
        whole.copy(*cache);
        return image->set(whole, false);
    }

    zor_boolean change_icon(const char* filename, const char* application, int index) override
    {
        return Zor_icon_cache::set_icon(filename, application, index, true);
    }

    zor_boolean save_icons(const char* application) override
    {
        if (Zor_icon_cache::get_applic_index(application) < 0)
            return false;
        return Zor_icon_cache::write_to_file(-1, application, false, false);
    }

    zor_boolean node_bitmap_index(void* node, int* index) override
    {
        if (node == nullptr || index == nullptr)
            return false;
        *index = static_cast<zor_node_rec*>(node)->bitmap_index;
        return true;
    }
};

}  // namespace

void ima_install_interfaces()
{
    // The editor's script table lives in a unit that nothing else references.
    ied_link_script_view();
    static Raster_icons raster;
    zbm_install_icons(&raster, "frame");
}
