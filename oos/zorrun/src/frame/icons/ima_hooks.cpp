#include "frame/ima_icon_cache.h"

#include "frame/icon_editor.h"

#include "dbm/zor_node.h"
#include "file_io/fil_icons.h"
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

class Model_file_icons final : public Fil_icon_interface {
public:
    zor_boolean write_icon(Zor_mif_buffer_class* buffer, int16_t bitmap_index, int16_t applic_index) override
    {
        return Zor_icon_cache::write_icon_to_file(buffer, applic_index, bitmap_index);
    }

    zor_boolean read_icon(Zor_mif_buffer_class* buffer, int16_t* bitmap_index, int16_t* applic_index,
                          zor_boolean skip) override
    {
        return Zor_icon_cache::read_icon_from_file(buffer, applic_index, bitmap_index, skip);
    }

    void init_user_icons() override { Zor_icon_cache::init_icons_from_file(); }
};

}  // namespace

void ima_install_interfaces()
{
    // The script tables live in units that nothing else references.
    ima_link_icon_functions();
    ied_link_script_view();
    static Raster_icons raster;
    static Model_file_icons files;
    zbm_install_icons(&raster, "frame");
    fil_install_icons(&files, "frame");
}
