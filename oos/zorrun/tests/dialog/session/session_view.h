#pragma once

// Pointer work in the session demo's viewport: where world positions lie
// on the screen, clicks and drags there.

#include "demo_client.h"

#include <cstdio>
#include <string>
#include <utility>

namespace session_test {

// The screen position of the world position (x, y) in the viewport;
// (-1, -1) when the demo does not answer one.
inline std::pair<int, int> view_point(frame_test::Demo_client& demo, int x, int y)
{
    const std::string at = demo.command("where_view " + std::to_string(x) + " " + std::to_string(y), "view ");
    int rx = -1, ry = -1;
    if (std::sscanf(at.c_str(), "view %d %d", &rx, &ry) != 2)
        return {-1, -1};
    return {rx, ry};
}

// Clicks a button at the world position (x, y).
inline ::testing::AssertionResult click_view(frame_test::Demo_client& demo, int x, int y, int button)
{
    const auto [rx, ry] = view_point(demo, x, y);
    if (rx < 0)
        return ::testing::AssertionFailure() << "no viewport position\n" << demo.log();
    if (!demo.xdo({"mousemove", std::to_string(rx), std::to_string(ry), "click", std::to_string(button)}))
        return ::testing::AssertionFailure() << "xdotool failed";
    return ::testing::AssertionSuccess();
}

// Drags a rectangle with button 1 from (x1, y1) to (x2, y2), held longer
// than a click lasts.
inline ::testing::AssertionResult drag_view(frame_test::Demo_client& demo, int x1, int y1, int x2, int y2)
{
    const auto [ax, ay] = view_point(demo, x1, y1);
    const auto [bx, by] = view_point(demo, x2, y2);
    if (ax < 0 || bx < 0)
        return ::testing::AssertionFailure() << "no viewport position\n" << demo.log();
    const auto mid = [](int a, int b) { return std::to_string((a + b) / 2); };
    if (!demo.xdo({"mousemove", std::to_string(ax), std::to_string(ay), "mousedown", "1", "sleep", "0.6", "mousemove",
                   mid(ax, bx), mid(ay, by), "sleep", "0.2", "mousemove", std::to_string(bx), std::to_string(by),
                   "sleep", "0.2", "mouseup", "1"}))
        return ::testing::AssertionFailure() << "xdotool failed";
    return ::testing::AssertionSuccess();
}

// Presses a key with the pointer at the world position (x, y), where the
// viewport takes the keyboard.
inline ::testing::AssertionResult key_in_view(frame_test::Demo_client& demo, const std::string& key, int x = 200,
                                              int y = 150)
{
    const auto [rx, ry] = view_point(demo, x, y);
    if (rx < 0)
        return ::testing::AssertionFailure() << "no viewport position\n" << demo.log();
    if (!demo.xdo({"mousemove", std::to_string(rx), std::to_string(ry), "sleep", "0.1", "key", key}))
        return ::testing::AssertionFailure() << "xdotool failed";
    return ::testing::AssertionSuccess();
}

} // namespace session_test
