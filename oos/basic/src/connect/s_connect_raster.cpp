// The raster images' questions to the basic module: the preview stored in
// a model file (its model image) and the viewer of image files (the image
// value's viewing window).

#include "s_connect.h"

#include "basic_image/v_image.h"
#include "basic_image_x/bim_ximage.h"

#include "raster/zor_bitmap.h"
#include "raster/zbm_preview.h"
#include "raster_x/zbx_ximage.h"

#include <X11/Xutil.h>

namespace {

class Connect_preview : public Zbm_preview_interface {
public:
    zor_boolean model_preview(const char* path, const char* version, Zor_bitmap* image) override
    {
        if (path == nullptr || path[0] == 0 || image == nullptr)
            return false;
        Zor_dynstring file(path);
        Zor_dynstring wanted(version != nullptr ? version : "");
        XImage* preview = nullptr;
        if (!Basic_image::ximage_from_version(file, &preview, wanted) || preview == nullptr)
            return false;
        const zor_boolean read = zbm_read_x_image(*image, preview, false);
        XDestroyImage(preview);
        return read;
    }
};

} // namespace

void basic_connect_raster()
{
    static Connect_preview preview;
    zbm_install_preview(&preview, basic_connect_owner);
    bim_install_viewer();
}
