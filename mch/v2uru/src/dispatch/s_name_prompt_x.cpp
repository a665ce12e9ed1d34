// The question for an element's name in the dialog's text window ("Name: ",
// the module's message 13 of set 5), at most 255 characters.

#include "v2uru_dispatch/v2uru_dispatch.h"

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_name_prompt.h"

#include "dialog/dia_value.h"
#include "runtime/mes.h"

#include <string>

namespace {

class Name_prompt : public V2uru_name_prompt {
public:
    bool ask(Zor_object*, std::string& name) override
    {
        const char* translated = mes_translate_message(v2uru_application(), 13, 5, "Name: ");
        const std::string prompt = translated != nullptr ? translated : "Name: ";
        char typed[256] = {};
        zor_boolean ok = false;
        dia_read_string_value(prompt.c_str(), typed, 255, &ok);
        if (!ok)
            return false;
        name = typed;
        return !name.empty();
    }
};

}  // namespace

void v2uru_install_name_prompt_x()
{
    static Name_prompt prompt;
    v2uru_install_name_prompt(&prompt, "v2uru dialog");
}
