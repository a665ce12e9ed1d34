#pragma once

// The basic types of the runtime.

#include <cstdint>

// Truth values passed between the services of the system. Where a truth
// value is stored in a file it is written as one byte, never as this type.
using zor_boolean = bool;
