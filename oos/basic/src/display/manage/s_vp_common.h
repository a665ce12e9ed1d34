#pragma once

// What the viewport operations share: the module for their messages and the
// refusal of an eleventh viewport.

#include "dbm/zor_application.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes.h"

namespace basic_vp {

inline Zor_application* module()
{
    return dbm_find_application("basic");
}

// True (with the message) when all ten viewport entries are taken.
inline bool refuse_when_full()
{
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (vp == nullptr)
            return false;
    mes_report_error(module(), 1, 2, "You have reached the maximum number of windows allowed");
    return true;
}

}  // namespace basic_vp
