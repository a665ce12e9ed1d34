#include "runtime/zor_application_hooks.h"

namespace {
zor_application_hooks g_hooks;
}

void zor_set_application_hooks(const zor_application_hooks& hooks) { g_hooks = hooks; }
const zor_application_hooks& zor_get_application_hooks() { return g_hooks; }
