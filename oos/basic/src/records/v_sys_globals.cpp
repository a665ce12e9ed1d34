#include "basic_records/v_sys_globals.h"

#include "basic_records/s_value_display.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_fun_key_defs_val.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_node.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

namespace {
constexpr int record_version = 15;
constexpr int32_t max_colors = 256;

// The first field a record of each version holds (fields numbered from 1).
int first_field(int version)
{
    static const int first[16] = {26, 24, 23, 23, 22, 21, 20, 18, 17, 16, 9, 6, 5, 4, 3, 1};
    return version >= 0 && version <= 15 ? first[version] : 99;
}

// The reading of one record: the fields from the first its version holds;
// a node or text field that cannot be read stops the node, text and colour
// fields that follow, while bytes and words are still read.
class Record_reader {
public:
    Record_reader(Zor_mif_buffer_class* in, int version) : in_(in), first_(first_field(version)) {}

    bool has(int field) const { return field >= first_; }
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    bool byte(int field, bool* target)
    {
        if (!has(field))
            return false;
        const char b = in_->get_char();
        if (in_->read_error())
            return false;
        *target = b != 0;
        return true;
    }
    bool word(int field, int32_t* target)
    {
        if (!has(field))
            return false;
        const int32_t w = in_->get_int();
        if (in_->read_error())
            return false;
        *target = w;
        return true;
    }
    // A node field: true when read (the node may be none).
    bool node(int field, zor_node_rec** target)
    {
        if (!has(field) || !ok_)
            return false;
        int32_t number = 0;
        zor_node_rec* n = basic_read_node_reference(&number);
        if (in_->read_error()) {
            ok_ = false;
            return false;
        }
        *target = n;
        last_number_ = number;
        return true;
    }
    bool text(int field, Zor_dynstring* target, bool counts = true)
    {
        if (!has(field) || !ok_)
            return false;
        if (!in_->get_string(*target)) {
            if (counts)
                ok_ = false;
            return false;
        }
        return true;
    }
    int32_t last_number() const { return last_number_; }
    Zor_mif_buffer_class* in() { return in_; }

private:
    Zor_mif_buffer_class* in_;
    int first_;
    bool ok_ = true;
    int32_t last_number_ = 0;
};
}  // namespace

BASIC_DEFINE_POOL(Basic_sys_globals, "sys_globals")

Basic_sys_globals::Basic_sys_globals() = default;

Basic_sys_globals::~Basic_sys_globals()
{
    // The function keys belong to the process's settings.
    if (this == &glob_system_globals() && !fut_exit) {
        delete glob_fun_key_defs;
        delete hard_coded_fun_keys;
    }
}

Basic_sys_globals& Basic_sys_globals::operator=(const Basic_sys_globals&) = default;

BASIC_STUB_COPY(Basic_sys_globals)
BASIC_STUB_READ_FROM_SYMBOL(Basic_sys_globals)
BASIC_STUB_WRITE_TO_SYMBOL(Basic_sys_globals)
BASIC_NODE_OF(Basic_sys_globals, n_basic_sys_globals)
BASIC_STUB_COMPARISON(Basic_sys_globals)

Basic_sys_globals& glob_system_globals()
{
    static auto* settings = new Basic_sys_globals;
    return *settings;
}

void Basic_sys_globals::set_library(const char* directory)
{
    library = directory;
    fut_set_lib(directory);
}

void Basic_sys_globals::set_language(const char* code, zor_boolean check)
{
    if (check && !basic_language_table().contains(code, true)) {
        language = "En";
        language_name = "english";
        return;
    }
    language = code;
    language_name = basic_language_table().name_of_code(code);
}

void Basic_sys_globals::set_filename_node(zor_node_rec* node)
{
    filename_node = node;
    Zor_value_node_spec* symbolic = dbm_value_spec(&n_basic_symbolic_name);
    Zor_value_node_spec* spec = dbm_value_spec(node);
    if (symbolic != nullptr && spec != nullptr)
        symbolic->make_inst = spec->make_inst;
}

Basic_fun_key_defs_val* Basic_sys_globals::get_glob_fun_key_defs()
{
    Basic_sys_globals& process = glob_system_globals();
    if (process.glob_fun_key_defs == nullptr)
        process.glob_fun_key_defs = new Basic_fun_key_defs_val;
    glob_fun_key_defs = process.glob_fun_key_defs;
    return glob_fun_key_defs;
}

Basic_fun_key_defs_val* Basic_sys_globals::get_hard_coded_fun_keys()
{
    Basic_sys_globals& process = glob_system_globals();
    if (process.hard_coded_fun_keys == nullptr)
        process.hard_coded_fun_keys = new Basic_fun_key_defs_val;
    hard_coded_fun_keys = process.hard_coded_fun_keys;
    return hard_coded_fun_keys;
}

void Basic_sys_globals::add_hard_coded_fun_keys(const char* key, const char* modifier, const char* target,
                                                Forms_Menu* menu)
{
    get_hard_coded_fun_keys()->define_by_names(key, modifier, target, menu);
}

void Basic_sys_globals::add_file_type(const file_type_entry* entry, zor_boolean for_open)
{
    if (entry == nullptr || entry->description.is_empty()) {
        mes_printf("ERROR: Basic_sys_globals::add_file_type - specified entry is null or empty.\n");
        mes_flush();
        return;
    }
    (for_open ? file_types_open : file_types_save).store(entry, true);
}

void Basic_sys_globals::remove_file_type(const char* description, zor_boolean for_open)
{
    if (description == nullptr || description[0] == 0) {
        mes_printf("ERROR: Basic_sys_globals::remove_file_type - specified entry is null or empty.\n");
        mes_flush();
        return;
    }
    (for_open ? file_types_open : file_types_save).remove(description);
}

void Basic_sys_globals::set_viewport_types(zor_node_rec* a, zor_node_rec* b, zor_node_rec* c, zor_node_rec* d)
{
    viewport_types[0] = a;
    viewport_types[1] = b;
    viewport_types[2] = c;
    viewport_types[3] = d;
}

void Basic_sys_globals::get_viewport_types(zor_node_rec** a, zor_node_rec** b, zor_node_rec** c, zor_node_rec** d)
{
    *a = viewport_types[0];
    *b = viewport_types[1];
    *c = viewport_types[2];
    *d = viewport_types[3];
}

// ---- the record --------------------------------------------------------------------------------

void Basic_sys_globals::write_record(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    Basic_frame_settings frame;
    basic_value_display().get_frame_settings(&frame);
    const auto byte = [&](bool b) { out->put_char(b ? 1 : 0); };
    basic_write_node_reference(frame.user_ruler_group);
    byte(ruler2_on);
    byte(store_geometry_on);
    out->put_string(frame.look_and_feel);
    byte(frame.scrolled_work_area);
    byte(frame.tooltips_on);
    out->put_int(frame.tooltip_delay_1);
    out->put_int(frame.tooltip_delay_2);
    byte(status_win_at_bottom);
    out->put_int(frame.icon_width);
    out->put_int(frame.icon_height);
    byte(frame.icons_rounded);
    byte(frame.icons_without_highlight);
    byte(frame.icons_frameless);
    byte(frame.icons_black_and_white);
    byte(true);
    byte(frame.menu_on_the_left);
    byte(cursor_icon_on);
    byte(execcursor_on);
    basic_write_node_reference(default_vptype);
    out->put_char(static_cast<char>(n_basic_fun_key_defs_val.version_nr & 0xff));
    get_glob_fun_key_defs()->WRITE_TO_FILE(output);
    out->put_string(language);
    out->put_string(library);
    basic_write_node_reference(frame.current_menu);
    basic_write_node_reference(frame.current_object_group);
    out->put_int(0);
    options.write_current_scheme(out);
    byte(ruler_on);
}

zor_boolean Basic_sys_globals::read_record(Zor_mif_buffer_class* in, int version)
{
    if (in == nullptr || version > record_version || version < 0)
        return false;
    Record_reader r(in, version);
    const bool startup = !dbm_optionals_model_exists;
    Basic_frame_settings frame;
    basic_value_display().get_frame_settings(&frame);
    Basic_frame_settings_read read;
    read.startup = startup;
    bool flag = false;
    zor_node_rec* node = nullptr;
    if (r.node(1, &node) && node != nullptr) {
        frame.user_ruler_group = node;
        read.user_ruler_group = true;
    }
    r.byte(2, &ruler2_on);
    if (r.byte(3, &flag) && startup)
        store_geometry_on = flag;
    read.look_and_feel = r.text(4, &frame.look_and_feel, false);
    read.scrolled_work_area = r.byte(5, &frame.scrolled_work_area);
    read.tooltips = r.byte(6, &frame.tooltips_on);
    r.word(7, &frame.tooltip_delay_1);
    r.word(8, &frame.tooltip_delay_2);
    if (r.byte(9, &flag) && startup)
        status_win_at_bottom = flag;
    read.icons = r.word(10, &frame.icon_width);
    r.word(11, &frame.icon_height);
    r.byte(12, &frame.icons_rounded);
    r.byte(13, &frame.icons_without_highlight);
    r.byte(14, &frame.icons_frameless);
    r.byte(15, &frame.icons_black_and_white);
    r.byte(16, &flag);
    read.menu_on_the_left = r.byte(17, &frame.menu_on_the_left);
    r.byte(18, &cursor_icon_on);
    r.byte(19, &execcursor_on);
    if (r.node(20, &node) && r.last_number() != 0)
        default_vptype = node;
    if (r.has(21)) {
        const int keys_version = static_cast<uint8_t>(in->get_char());
        get_glob_fun_key_defs()->read_record(in, keys_version);
    }
    Zor_dynstring text;
    if (r.text(22, &text))
        set_language(text, false);
    if (r.text(23, &text))
        set_library(text);
    if (r.node(24, &node)) {
        frame.current_menu = node;
        read.dialog_nodes = true;
    }
    if (r.node(25, &node))
        frame.current_object_group = node;
    if (r.ok() && r.has(26)) {
        const int32_t colors = in->get_int();
        if (colors > max_colors || colors < 0 || in->would_pass_end(colors * 4)) {
            fau_severe_error("maximum number of zor_colors exceeded");
            r.fail();
        } else
            for (int32_t i = 0; i < colors; ++i)
                in->get_int();
    }
    if (r.ok() && version >= 3 && r.text(27, &text))
        options.take_configured_scheme(text);
    else if (r.ok() && r.has(27)) {
        const int32_t blocks = in->get_int();
        for (int32_t i = 0; i < blocks && !in->read_error(); ++i) {
            const int32_t length = in->get_int();
            if (length < 0 || in->would_pass_end(length)) {
                r.fail();
                break;
            }
            in->set_position(in->get_position() + length);
        }
    }
    if (r.ok())
        r.byte(28, &ruler_on);
    basic_value_display().apply_frame_settings(frame, read);
    return r.ok() && !in->read_error();
}

zor_boolean Basic_sys_globals::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    // A record holds only some of the settings: the value starts as the
    // process's and the process takes it back with what was read.
    Basic_sys_globals& process = glob_system_globals();
    if (this != &process)
        *this = process;
    const zor_boolean ok = read_record(basic_in(input), basic_record_version(input));
    if (this != &process)
        process = *this;
    return ok;
}

zor_boolean Basic_sys_globals::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    if (basic_out(output) == nullptr)
        return false;
    write_record(output);
    return true;
}

void Basic_sys_globals::register_class()
{
    basic_record_pool<Basic_sys_globals>("sys_globals");
    basic_register_script_type("Basic_sys_globals", {});
    static const Zor_version stamp("oos/basic/src/v_sys_global", __DATE__, __TIME__);
}
