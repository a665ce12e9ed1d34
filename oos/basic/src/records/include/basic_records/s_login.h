#pragma once

// The login name that reservations of files carry: the name a program set
// (a test, or a start-up option), otherwise the login of the process.

#include "runtime/zor_dynstring.h"

void basic_set_login_name(const char* name);
Zor_dynstring basic_login_name();
