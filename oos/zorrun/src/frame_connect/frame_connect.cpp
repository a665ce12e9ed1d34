#include "frame_connect/frame_connect.h"

#include "frame/fsc_script.h"
#include "frame/ima_icon_cache.h"

void frame_connect_model()
{
    ima_install_model_files();
    fsc_install_interfaces();
}
