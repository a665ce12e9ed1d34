#pragma once

// Makes the basic module's events for the frame's input.

#include "frame/vp_hooks.h"

// The windows' framework events made as the module's events.
class Basic_frame_events : public Frame_events_interface {
public:
    Zor_event* make_event(const Frame_event_args& args) override;
};
