// The parts list written as a file: the balloons picked (alone or inside
// user objects) go into the group "bomgroup", the drawing frame among the
// picks is named "drawing", and the user's KEX program writes the list
// from them. Nothing stays behind: the frame gets its name back and the
// group is marked deleted.

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_bom.h"
#include "v2uru_core/v2uru_classes_actions_output.h"
#include "v2uru_schema/v2uru_nodes_actions_output.h"

#include "basic_core/o_group.h"
#include "basic_records/v_filename.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_attrib.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"
#include "runtime/mes.h"

#include <string>
#include <vector>

namespace {

bool named(const Basic_filename* file) { return file != nullptr && !file->basename.is_empty(); }

// The frame keeps the name "drawing" while the program runs.
class Frame_name {
public:
    explicit Frame_name(Zor_object* frame) : frame_(frame)
    {
        if (frame_ == nullptr)
            return;
        had_name_ = frame_->get_flag(flag_name) && frame_->get_name() != nullptr;
        if (had_name_)
            old_name_ = frame_->get_name();
        frame_->set_name("drawing");
    }
    ~Frame_name()
    {
        if (frame_ != nullptr)
            frame_->set_name(had_name_ ? old_name_.c_str() : "");
    }
    Frame_name(const Frame_name&) = delete;
    Frame_name& operator=(const Frame_name&) = delete;

private:
    Zor_object* frame_;
    bool had_name_ = false;
    std::string old_name_;
};

}  // namespace

void V2uru_part_to_file_desc::CHECK_PAR(Zor_action*, const Dbm_reason*, zor_boolean& ok)
{
    const auto* program = dynamic_cast<const Basic_filename*>(get_value());
    const std::string path = program != nullptr ? v2uru_bom_path(*program) : "";
    ok = v2uru_bom_file_readable(path);
}

void V2uru_part_to_file::EXECUTE(zor_boolean& ok)
{
    const zor_node_rec* mode = select_enum_par(&n_v2uru_part_to_file_sum);
    zor_boolean found_desc = false, found_name = false;
    const auto* desc = dynamic_cast<const Basic_filename*>(select_value_par(&n_v2uru_part_to_file_desc, found_desc));
    const auto* name = dynamic_cast<const Basic_filename*>(select_value_par(&n_v2uru_part_to_file_name, found_name));
    const std::vector<Zor_object*> picked =
            v2uru_bom_picks(this, &n_v2uru_part_to_file_head_select, &n_v2uru_part_to_file_head_select_el_bal,
                            &n_v2uru_part_to_file_head_select_el_user);
    if (!ok)
        return;
    if (picked.empty() || !named(desc) || !named(name)) {
        ok = false;
        return;
    }
    // The program that runs is the one the mode names: checked as it is.
    Basic_filename program;
    program.COPY(const_cast<Basic_filename*>(desc), 0);
    v2uru_bom_program_name(mode, program);
    const std::string program_path = v2uru_bom_path(program);
    if (!v2uru_bom_file_readable(program_path)) {
        ok = false;
        return;
    }

    const V2uru_bom_parts parts = v2uru_collect_bom_parts(picked);
    Zor_object* group_object = dbm_create_object(get_basket(), &n_basic_group);
    auto* group = dynamic_cast<Basic_group*>(group_object);
    if (group == nullptr) {
        ok = false;
        return;
    }
    group->set_flag(flag_temporary, true);
    objval_access_rec access;
    if (Basic_group_rec* list = group->get_list(access)) {
        for (Zor_object* balloon : parts.balloons)
            list->store_object(balloon);
        group->update_list(access, false);
    }
    group->close(false, true);
    group->set_name("bomgroup");
    zor_boolean refused = false;
    const std::string quoted = std::string("\"") + name->full_path().content() + "\"";
    group->set_user_attrib("filename", nullptr, refused, quoted.c_str(), dbm_attrib_string, false, false);

    int status = 0;
    {
        const Frame_name frame(parts.frame);
        const char* argv[] = {program_path.c_str()};
        status = kex_kex(program_path.c_str(), 1, argv);
    }
    group->set_name("");
    group->set_deleted();
    if (status != 0) {
        // The program could not be read after all, or it failed.
        mes_report_error(nullptr, 3, MES_ERROR, "File  %s  cannot be opened for read access", program_path.c_str());
        ok = false;
    }
}
