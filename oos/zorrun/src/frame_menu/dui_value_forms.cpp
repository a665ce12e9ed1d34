// The display side of the values whose forms script programs define: the
// object system's default FORM and COMBINABLE_FORM reach the script forms
// through it.
#include "frame_menu/dui_kex_form.h"

#include "dbm/dbm_value_forms.h"

namespace {

class Script_value_forms : public Dbm_value_forms_interface {
public:
    void* combinable_form(Zor_value* value, void* parent, void* ok, void* check) override
    {
        return dui_kex_combinable_form(value, static_cast<Widget>(parent), static_cast<Widget>(ok),
                                       static_cast<Widget>(check));
    }
    void form(Zor_value* value, void* dialog) override { dui_kex_form(value, static_cast<Widget>(dialog)); }
    void* program_form(Zor_value* value, void* parent, void* ok, void* check, const char* program) override
    {
        if (program == nullptr || *program == 0)
            return nullptr;
        return dui_kex_form_attach(value, static_cast<Widget>(parent), static_cast<Widget>(ok),
                                   static_cast<Widget>(check), program);
    }
};

} // namespace

void dui_install_value_forms()
{
    static Script_value_forms forms;
    dbm_install_value_forms(&forms, "frame menu");
}
