// The object system's questions to the basic module: the language of the
// system settings, the user-definition file table and the location entries
// of files stored under a number.

#include "s_connect.h"

#include "basic_records/v_sys_globals.h"
#include "basic_records/v_ud_fil_tab.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_node.h"
#include "file_io/loc_type_locator.h"

namespace {

class Connect_dbm : public Dbm_basic_interface {
public:
    void forget_definition_file(zor_node_rec* node) override
    {
        if (node != nullptr)
            glob_ud_fil_tab().remove(node->number);
    }
    void remove_location_entry(uint32_t number) override
    {
        // The memory keeps its entries; one without paths finds nothing.
        Zor_dynstring path;
        if (Zor_ht_entry* entry = glob_type_locator().search_entry_in_ht(static_cast<int32_t>(number), &path))
            entry->path = "";
    }
    Zor_dynstring language_code() override { return glob_system_globals().get_language(); }
    void set_language_code(const char* code) override
    {
        if (code != nullptr && code[0] != 0)
            glob_system_globals().set_language(code, true);
    }
};

} // namespace

void basic_connect_dbm()
{
    static Connect_dbm basic;
    dbm_install_basic(&basic, basic_connect_owner);
}
