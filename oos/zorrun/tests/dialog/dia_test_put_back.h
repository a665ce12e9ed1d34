#pragma once

// Puts back the interface a case's double stood in for: the basic module's,
// which the test program connects once at its start (none when the module
// left the slot at its default).
template <class Interface>
void dia_test_put_back(Interface* (*install)(Interface*, const char*), Interface* previous,
                       const char* owner = "basic")
{
    install(previous, previous != nullptr ? owner : nullptr);
}

// The interface installed now (the module's), taken out and put back.
template <class Interface>
Interface* dia_test_installed(Interface* (*install)(Interface*, const char*), const char* owner = "basic")
{
    Interface* now = install(nullptr, nullptr);
    dia_test_put_back(install, now, owner);
    return now;
}
