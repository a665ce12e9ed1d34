// The module's file types of the file dialogs and the IGES, DXF and DWG
// actions (see v2uru_core/s_file_types.h).

#include "v2uru_core/s_file_types.h"

#include "basic_core/s_ud_load.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_filename_types.h"
#include "basic_schema/basic_nodes_tree.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d2con_schema/d2con_nodes_actions_bitmap.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_application.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Matching rows are offered in the order they have here. The IGES, DXF and DWG rows carry no
// action: v2uru_gen_add_filename_actions supplies it later and finds the type by its text. Their
// message numbers and fallback texts must therefore agree with those in cached.
const V2uru_file_type rows[] = {
    {true, 290, "TARSEL table          (*.udt) ", "udt", &n_d23bs_tab_file, false},
    {true, 306, "TIFF bitmap           (*.tif) ", "tif", &n_d2con_bitmap_load, false},
    {true, 284, "GIF bitmap            (*.gif) ", "gif", &n_d2con_bitmap_load, false},
    {true, 300, "Windows Bitmap file   (*.bmp) ", "bmp", &n_d2con_bitmap_load, false},
    {true, 285, "X11 bitmap            (*.xbm) ", "xbm", &n_d2con_bitmap_load, false},
    {true, 283, "TARSEL Preview Image  (*.mod) ", "mod", &n_d2con_bitmap_load, false},
    {true, 294, "IGES file             (*.igs) ", "igs", nullptr, false},
    {true, 295, "DXF file              (*.dxf) ", "dxf", nullptr, false},
    {true, 296, "DWG file              (*.dwg) ", "dwg", nullptr, false},
    {true, 335, "ZOR Icon Bitmap File  (*.bitm)", "bitm", &n_d2con_bitmap_load, false},
    {false, 294, "IGES file             (*.igs) ", "igs", nullptr, false},
    {false, 295, "DXF file              (*.dxf) ", "dxf", nullptr, false},
    {false, 296, "DWG file              (*.dwg) ", "dwg", nullptr, false},
    {false, 301, "HPGL file             (*.hpg) ", "hpg", &n_d23bs_output_plotscaled, false},
    {false, 302, "PostScript file       (*.cps) ", "cps", &n_d23bs_output_plotscaled, false},
    {false, 303, "PostScript file B/W   (*.ps)  ", "ps", &n_d23bs_output_plotscaled, false},
    {false, 304, "CGM file              (*.cgm) ", "cgm", &n_d23bs_output_plotscaled, false},
    {false, 305, "Mokra Picture file   (*.pff) ", "pff", &n_d23bs_output_plotscaled, false},
    {false, 286, "Others                (*.*)   ", "*", nullptr, true},
};

Zor_application* basic_application() { return dbm_find_application("basic"); }

// Gives the fallback when there is no translation. The pointer may be into storage that later
// translations reuse, so callers copy the text into a string before going on.
const char* text_of(int number, const char* fallback)
{
    const char* text = mes_translate_message(basic_application(), number, MES_LABEL, fallback);
    return text != nullptr ? text : fallback;
}

// The import (open) and export (save) action of each foreign type, with
// its file-name parameter; none until it was loaded once.
struct Cached_action {
    int number;
    const char* text;
    const char* import_file;
    const char* export_file;
    // Index 0 is the open side and index 1 the save side, in action and par alike. Null means that
    // this side has not been loaded successfully yet.
    zor_node_rec* action[2] = {nullptr, nullptr};
    zor_node_rec* par[2] = {nullptr, nullptr};
};

// Number and text repeat those of the rows table, because an entry is recognised by comparing its
// translated description. A change on one side alone would leave the entry without its action.
Cached_action cached[] = {
    {294, "IGES file             (*.igs) ", "#v2uru/udx/iges_in.uda", "#v2uru/udx/iges_out.uda"},
    {295, "DXF file              (*.dxf) ", "#v2uru/udx/dxf_in.uda", "#v2uru/udx/dxf_out.uda"},
    {296, "DWG file              (*.dwg) ", "#v2uru/udx/dwg_in.uda", "#v2uru/udx/dwg_out.uda"},
};

}  // namespace

// Lends out the static table, which the caller must not free; count may be null.
const V2uru_file_type* v2uru_file_types(int* count)
{
    if (count != nullptr)
        *count = static_cast<int>(std::size(rows));
    return rows;
}

// Adds the module's types for one direction to a file name value. A value that is not a
// Basic_filename, null included, is reported and gives false.
zor_boolean v2uru_gen_set_file_descriptions(Zor_value* file_name, zor_boolean for_open)
{
    auto* name = dynamic_cast<Basic_filename*>(file_name);
    if (name == nullptr) {
        mes_print("ERROR: wrong call of v2uru_gen_set_file_descriptions.\n");
        return false;
    }
    for (const V2uru_file_type& row : rows) {
        // for_open is compared with zero first, so any non-zero value means open. The "Others" row
        // is for saving and is left out while 3D is active.
        if (row.for_open != (for_open != 0) || (row.only_2d && fut_3d_is_active))
            continue;
        // Copied at once: the translation lives in a ring.
        const std::string text = text_of(row.number, row.text);
        name->add_file_type(text.c_str(), row.pattern, row.action, nullptr);
    }
    return true;
}

// Fills in the action and parameter of an IGES, DXF or DWG entry. An entry with another
// description is left as it is and still gives true; false means a null entry or an empty
// description.
zor_boolean v2uru_gen_add_filename_actions(file_type_entry* entry)
{
    if (entry == nullptr || entry->description.is_empty()) {
        mes_print("ERROR: wrong call of function v2uru_gen_add_filename_actions.\n");
        return false;
    }
    const int side = entry->for_open != 0 ? 0 : 1;
    for (Cached_action& type : cached) {
        // The same translation call filled the dialog, so the texts match in whatever language is
        // set, provided it has not changed since.
        const std::string text = text_of(type.number, type.text);
        if (std::strcmp(entry->description.content(), text.c_str()) != 0)
            continue;
        // The file is loaded on first use and kept for later calls. After a failed load the
        // pointer is still null, so the entry gets no action and the next call tries again.
        if (type.action[side] == nullptr)
            v2uru_gen_load_uda(side == 0 ? type.import_file : type.export_file, &type.action[side], &type.par[side]);
        entry->action = type.action[side];
        entry->par = type.par[side];
        break;
    }
    return true;
}

// False means that no path was given. A load that fails is reported but gives true and leaves both
// outputs untouched, so a caller must look at the action pointer to learn whether there is one.
// Either output may be null when it is not wanted.
zor_boolean v2uru_gen_load_uda(const char* path, zor_node_rec** action, zor_node_rec** filename_par)
{
    if (path == nullptr || path[0] == 0) {
        mes_print("ERROR: v2uru_gen_load_uda - filename is null or empty.\n");
        return false;
    }
    Zor_dynstring full;
    fut_extend_filename(Zor_dynstring(path), &full);
    Basic_filename file;
    file.set_path(full.content());
    zor_node_rec* node = basic_ud_load_file(Basic_ud_kind::uda, &file);
    if (node == nullptr) {
        mes_printf("ERROR: v2uru_gen_load_uda - failed to load uda '%s'.\n", full.content());
        return true;
    }
    if (action != nullptr)
        *action = node;
    if (filename_par != nullptr) {
        *filename_par = nullptr;
        // The output was cleared beforehand, so an action without a parameter named "filename"
        // yields null and not an old value. The first match in the chain is taken.
        for (zor_node_rec* p = cdl_get_pars_of_action(node); p != nullptr; p = p->right)
            if (p->name != nullptr && std::strcmp(p->name, "filename") == 0) {
                *filename_par = p;
                break;
            }
    }
    return true;
}
