// Parameter icons that the former generation's programs give as text go
// into the frame's user icon caches, at the size the caches keep icons in.

#include "d23bs_connect/d23bs_connect.h"

#include "d23bs_core/s_compat_inputs.h"

#include "frame/ima_icon_cache.h"
#include "frame/ima_props.h"
#include "raster/zor_bitmap.h"

namespace {
class User_icon_store : public D23bs_icon_store_interface {
public:
    bool store(const D23bs_icon_bits& bits, int16_t* applic_cell, int16_t* index_cell) override
    {
        if (glob_user_icon_bitmap == nullptr)
            return false;
        Zor_bitmap bitmap(d23bs_icon_row_bytes * 8, d23bs_icon_rows, 1, -1, bits.data());
        if (!bitmap.change_depth(8) || !bitmap.resize(ima_props.get_icon_width(), ima_props.get_icon_height()))
            return false;
        return glob_user_icon_bitmap->set_user_icon(&bitmap, applic_cell, index_cell);
    }
    void release(int16_t applic, int16_t index) override { Zor_icon_cache::remove_icon(applic, index); }
};
}  // namespace

void d23bs_install_user_icon_store()
{
    static User_icon_store store;
    d23bs_install_icon_store(&store, "d23bs connect");
}
