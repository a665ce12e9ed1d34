/*
 * Installs the model files' interfaces and the script interfaces together.
 */
#include "frame_connect/frame_connect.h"

#include "frame_connect/ima_model_files.h"
#include "script/fsc_connect.h"

void frame_connect_model()
{
    ima_install_model_files();
    fsc_install_interfaces();
}
