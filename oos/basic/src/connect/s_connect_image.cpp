// The image value's question to the basic module: what a file name value
// holds (the value records answer it).

#include "s_connect.h"

#include "basic_records/v_filename.h"

void basic_connect_image() { basic_install_filename_interface(); }
