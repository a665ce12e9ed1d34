#pragma once

// The probes' start: the installation written from the readable sources
// into a folder taken as the program's, then the V3 window opened.

#include "v3_base/v3_startup_flags.h"
#include "v3_rsc/v3_rsc_file.h"
#include "v3_xwin/v3_xwin.h"

#include <cstdio>
#include <string>

// 0, or the probe's exit status: 3 no installation, 4 no window.
inline int v3_probe_start(const char* install_dir, const char* sources)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    static std::string program;
    program = std::string(install_dir) + "/portex_exe";
    static const char* args[1];
    args[0] = program.c_str();
    v3_store_arguments(1, args);
    if (!rsc_write_installation(install_dir, sources))
        return 3;
    return xwin_open_display() ? 0 : 4;
}
