#pragma once

#include <cstdint>

class Zor_application;

// What the runtime needs to know about an application, which the object
// system defines above it. The object system installs these at start-up;
// until then an application has no name (its messages come from the
// runtime's own catalogue), number 0 and no message-set list.
struct zor_application_hooks {
    // The catalogue name of the application ("basic", "d2con" ...).
    const char* (*name)(const Zor_application* application) = nullptr;
    // The application number.
    int32_t (*number)(const Zor_application* application) = nullptr;
    // The zero-terminated message-set list.
    const int32_t* (*message_sets)(const Zor_application* application) = nullptr;
};

void zor_set_application_hooks(const zor_application_hooks& hooks);
const zor_application_hooks& zor_get_application_hooks();
