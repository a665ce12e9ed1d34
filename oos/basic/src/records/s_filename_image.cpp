// The image value's side of file names: what its version operations read
// and set of a file name.

#include "basic_records/v_filename.h"

#include "basic_image/v_image_filename.h"
#include "basic_schema/basic_nodes_values.h"

#include "file_io/loc_blob.h"

#include <string>

namespace {

class Records_filenames : public Basic_filename_interface {
public:
    zor_node_rec* filename_node() override { return &n_basic_filename; }

    Zor_value* extract_from_symbolic_name(Zor_value* value) override
    {
        return Basic_filename::extract_from_symbolic_name(value);
    }

    // False, with parts untouched, when the value is null or not a Basic_filename, since the cast
    // then gives null.
    zor_boolean get_parts(const Zor_value* value, Basic_filename_parts* parts) override
    {
        const auto* name = dynamic_cast<const Basic_filename*>(value);
        if (name == nullptr || parts == nullptr)
            return false;
        parts->dir_name = name->directory;
        parts->file_name = name->basename;
        parts->file_ext = name->extension;
        parts->version = name->version;
        parts->store_backup = name->store_backup;
        parts->remove_backup = name->remove_backup;
        // A version asked for after the extension ("m.mod@@3" reads as the
        // extension "mod@@3") belongs to the name: "m@@3" and "mod".
        const std::string extension = name->extension.content() != nullptr ? name->extension.content() : "";
        if (extension.find("@@") != std::string::npos) {
            // A null text is replaced by "" because std::string cannot be built from null.
            // Basename "m" and extension "mod@@3" are joined to "m.mod@@3", which set_path()
            // splits anew.
            const std::string whole = std::string(name->basename.content() != nullptr ? name->basename.content() : "") +
                                      "." + extension;
            // set_path() is handed the name without its directory, so the directory is kept aside
            // and put back afterwards.
            const Zor_dynstring directory = parts->dir_name;
            parts->set_path(whole.c_str());
            parts->dir_name = directory;
        }
        return true;
    }

    // Unlike get_parts(), this leaves out store_backup and remove_backup: the value keeps its own.
    // A value of another kind is left alone.
    void set_parts(Zor_value* value, const Basic_filename_parts& parts) override
    {
        auto* name = dynamic_cast<Basic_filename*>(value);
        if (name == nullptr)
            return;
        name->directory = parts.dir_name;
        name->basename = parts.file_name;
        name->extension = parts.file_ext;
        name->version = parts.version;
    }

    // Only a name without an extension is looked up. When a file is found its path replaces all
    // the parts; otherwise they stay as they were.
    void resolve_location(Basic_filename_parts& parts) override
    {
        if (!parts.file_ext.is_empty())
            return;
        Zor_dynstring found;
        if (loc_find_typed_file(parts.full_path(), &found) != nullptr && !found.is_empty())
            parts.set_path(found);
    }
};

}  // namespace

void basic_install_filename_interface()
{
    // Static because the installed pointer is used after this function has returned.
    static Records_filenames filenames;
    basic_install_filename(&filenames, "basic records");
}
