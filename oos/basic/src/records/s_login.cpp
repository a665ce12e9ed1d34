#include "basic_records/s_login.h"

#include "runtime/fut.h"

namespace {
Zor_dynstring& set_name()
{
    static Zor_dynstring name;
    return name;
}
}  // namespace

void basic_set_login_name(const char* name)
{
    set_name() = name != nullptr ? name : "";
}

Zor_dynstring basic_login_name()
{
    return set_name().is_empty() ? fut_getlogin() : set_name();
}
