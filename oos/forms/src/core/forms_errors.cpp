/*
 * Sends the layer's errors to KEX, with for_report_no_widget building its text and passing it on
 * through for_runtime_error.
 */
#include "core/forms_internal.h"

#include "kex/kex_error.h"
#include "runtime/mes.h"

#include <string>

void for_report_wrong_type()
{
    kex_builtin_runtime_error(nullptr, 1, MES_KEX, "Assigment for attribute of wrong type");
}

void for_runtime_error(const char* text)
{
    kex_builtin_runtime_error(nullptr, 999, MES_KEX, text);
}

void for_report_invalid_parameters(const char* expected)
{
    // Without a visualiser this refusal is dropped silently, unlike the other reports here.
    if (!mes_has_visualiser())
        return;
    kex_command_error(nullptr, 2, MES_KEX, "Invalid parameter sequence : (%s) expected", expected);
}

void for_report_no_widget(const char* what)
{
    std::string text = "widget no longer exists: ";
    text += what;
    for_runtime_error(text.c_str());
}
