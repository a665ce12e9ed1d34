// Showing an image in a viewing window: the image goes through a temporary
// TIFF file to the installed viewer.

#include "raster/zbm_viewer.h"
#include "raster/zor_bitmap.h"

#include "runtime/mes_print.h"
#include "runtime/zor_interfaces.h"

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

Zbm_viewer_interface& zbm_viewer() { return zor_interface_slot<Zbm_viewer_interface>().get(); }

Zbm_viewer_interface* zbm_install_viewer(Zbm_viewer_interface* viewer, const char* owner)
{
    return zor_interface_slot<Zbm_viewer_interface>().install(viewer, owner);
}

zor_boolean Zor_bitmap::view(const char* text) const
{
    if (!valid()) {
        mes_print("ERROR: Zor_bitmap::view - bitmap is invalid.\n");
        return false;
    }
    // Made exclusively, so that no other file can stand in for it.
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr && *dir != 0 ? dir : "/tmp") + "/zbm_viewXXXXXX.tif";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back(0);
    const int fd = mkstemps(path.data(), 4);
    if (fd < 0)
        return false;
    close(fd);
    Zor_bitmap copy(*this);
    zor_boolean done = copy.write_bitmap_file(path.data(), "tif", false);
    if (done)
        done = zbm_viewer().show_file(path.data(), text);
    if (unlink(path.data()) != 0)
        mes_printf("ERROR: unable to remove temporary file '%s'.\n", path.data());
    return done;
}
