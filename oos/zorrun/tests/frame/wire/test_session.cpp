// The start-up wiring refuses to connect before the X start-up, and says so.

#include <gtest/gtest.h>

#include "frame_wire/frame_session.h"

#include "runtime/mes_print.h"

namespace {

TEST(FrameSession, RefusesBeforeTheMainWindowIsOpen)
{
    Mes_print_capture capture;
    EXPECT_FALSE(frame_connect_session());
    EXPECT_FALSE(frame_session_connected());
    EXPECT_EQ(capture.text(), "ERROR: frame_connect_session - the display and the main window are not open.\n");
}

} // namespace
