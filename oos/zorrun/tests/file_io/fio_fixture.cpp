/*
 * Gives the file tests a clean model each, ways to build, save and load one, and a text form to
 * compare two by. The schema is built once for the whole run, while the scratch directory, the
 * model and the active basket are set up anew for each test, and the global tables are emptied
 * after it. Points and shifts are made by running schema actions, so they carry creators,
 * parameters and links. A save or load goes through the program's own writer and reader, and the
 * dump then turns a basket, with everything nested in it, into lines that can be compared as
 * strings.
 */
#include "fio_fixture.h"
#include "schema_actions.h"

#include "file_io/fil_hooks.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/fil_ud_table.h"
#include "file_io/fil_userdefs.h"
#include "file_io/his_history.h"
#include "file_io/loc_recent.h"
#include "file_io/loc_type_locator.h"

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_id.h"
#include "runtime/fut.h"

#include "basic_records/v_ud_fil_tab.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {
class Schema_environment : public ::testing::Environment {
public:
    void SetUp() override { fio_build_schema(); }
    void TearDown() override { fio_free_schema(); }
};
// Registered during static initialisation, so the schema is there before any test's SetUp runs.
// The test framework owns the object and deletes it; nothing here may do so.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new Schema_environment);

// The upper 16 bits and the lower 16 bits, in decimal with a dot between: 0x00010002 (65538) gives
// "1.2".
std::string number(uint32_t n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d", n >> 16, n & 0xffff);
    return text;
}

std::string object_ref(const Zor_object* o)
{
    return o != nullptr ? number(o->get_unique_nr()) : "-";
}

// Writes the value first and the parameter's node in braces after it. Lists recurse, so a star of
// two objects comes out as "[o:1.2{p} o:1.3{p} ]{ps}" where p and ps are the node names; the space
// before the bracket is part of the text. A value that is null or not a Fio_real prints as "v:?",
// and kinds without a case here print just "alt", whatever they hold.
void dump_par(std::ostringstream& out, const Zor_par* p)
{
    switch (p->kind()) {
    case typ_object:
    case typ_any:
        out << "o:" << object_ref(p->get_object());
        break;
    case typ_value:
        if (auto* r = dynamic_cast<Fio_real*>(p->get_value()))
            out << "v:" << r->v;
        else
            out << "v:?";
        break;
    case typ_enum:
        out << "e:" << dbm_node_name(p->get_enum());
        break;
    case typ_star:
    case typ_seq:
        out << (p->kind() == typ_star ? "[" : "(");
        for (auto* q = static_cast<const Zor_par*>(p->get_content()); q != nullptr; q = q->get_next()) {
            dump_par(out, q);
            out << ' ';
        }
        out << (p->kind() == typ_star ? "]" : ")");
        break;
    default:
        out << "alt";
        break;
    }
    out << '{' << dbm_node_name(p->get_node()) << '}';
}

// One line for each object in basket order, followed at once by the object's own basket two spaces
// further in, and then this basket's actions. Object order is therefore part of the comparison. A
// missing link prints as "-", so a lost reference changes the text instead of stopping the dump.
void dump_basket(std::ostringstream& out, Zor_basket_rec* basket, const std::string& indent)
{
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        out << indent << "O " << dbm_node_name(o->get_main_type()) << ' ' << number(o->get_unique_nr());
        if (o->get_name() != nullptr)
            out << " name=" << o->get_name();
        out << " del=" << o->deleted_on() << " valid=" << o->valid_on()
            << " hidden=" << o->get_flag(flag_hidden_effect) << " by=";
        out << (o->get_is_created_by() != nullptr ? number(o->get_is_created_by()->get_unique_nr()) : "-");
        // A point without a tag prints the name of ef_fast, so an unset tag and an explicit
        // ef_fast give the same text.
        if (Fio_point* p = fio_point(o))
            out << " x=" << p->x << " y=" << p->y << " label=" << p->label << " tag=" << dbm_node_name(p->tag != nullptr ? p->tag : fio().ef_fast);
        if (auto* m = dynamic_cast<Fio_marker*>(o))
            out << " target=" << object_ref(m->target);
        if (auto* pin = dynamic_cast<Fio_pin*>(o))
            out << " pin=" << object_ref(pin->target) << ',' << dbm_node_name(pin->tag) << ',' << pin->note.text.content();
        // Each reference prints both its stored number and the object it is linked to: "1.2>1.2"
        // when linked, "1.2>-" when the number is known but no object is attached.
        if (const Zor_id* id = o->get_id()) {
            out << " id=" << number(id->owner_nr) << '/' << id->semantic_nr << ':';
            for (int i = 0; i < id->count; ++i)
                out << number(id->refs()[i].unique_nr) << '>' << object_ref(id->refs()[i].object) << ',';
        }
        if (Zor_attribute_manager* attribs = o->attribute_manager())
            if (const auto* entries = attribs->entries(o))
                for (const Dbm_attrib_entry& e : *entries)
                    out << " attr " << e.name.content() << '=' << e.text.content() << '>' << object_ref(e.referenced);
        out << '\n';
        if (o->get_user_rec() != nullptr)
            dump_basket(out, o->get_user_rec(), indent + "  ");
    }
    std::vector<Zor_action*> actions;
    for (Zor_action* a = basket->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
        actions.push_back(a);
    // Sorted by number, so two baskets that hold the same actions in a different order still dump
    // alike.
    std::sort(actions.begin(), actions.end(),
              [](const Zor_action* a, const Zor_action* b) { return a->get_unique_nr() < b->get_unique_nr(); });
    for (Zor_action* a : actions) {
        out << indent << "A " << dbm_node_name(a->get_node()) << ' ' << number(a->get_unique_nr())
            << " valid=" << a->valid_on() << " result=" << object_ref(a->select_result()) << " effects=";
        for (Zor_object* e : a->get_effects())
            out << object_ref(e) << ',';
        out << " pars=";
        for (Zor_par* p = a->get_pars(); p != nullptr; p = p->get_next()) {
            dump_par(out, p);
            out << ' ';
        }
        out << '\n';
    }
}
}  // namespace

std::string fio_dump(Zor_basket_rec* basket)
{
    std::ostringstream out;
    dump_basket(out, basket, "");
    return out.str();
}

// The listing hands over an array of names and the names themselves, both to be freed here. With
// nothing listed the count stays 0 and the array null, which delete[] accepts.
int fio_count_entries(const std::string& dir)
{
    char** names = nullptr;
    int count = 0;
    fut_list_directory(dir.c_str(), nullptr, true, false, &names, &count);
    for (int i = 0; i < count; ++i)
        delete[] names[i];
    delete[] names;
    return count;
}

std::string fio_read_bytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void fio_write_bytes(const std::string& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void Fio_test::SetUp()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/fioXXXXXX";
    // The X's are replaced in place by mkdtemp, so the pattern must be a writable string and is
    // the directory's real name only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Borrows the characters of dir_, so dir_ must not be changed while the test runs.
    fut_config_dir_user = dir_.c_str();
    fut_batch = true;
    fil_connect_object_system();
    fio_install_basic();
    fil_set_build_date("100824");
    model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
    ASSERT_NE(model_, nullptr);
    dbm_set_active_basket(model_->get_user_rec());
}

namespace {
bool carries_a_mark(const Zor_object* o)
{
    for (int m = 0; m < dbm_marker_count; ++m)
        if (o->has_marker(m))
            return true;
    return false;
}

// Takes null, as an object without a creator is passed here unchecked.
bool carries_a_mark(const Zor_action* a)
{
    for (int m = 0; m < dbm_marker_count; ++m)
        if (a != nullptr && a->has_marker(m))
            return true;
    return false;
}

}  // namespace

// Actions are reached through the objects they created or manipulate, so one marked action may be
// counted several times: the result is meant to be compared with 0, not read as an exact count.
// The basket passed at depth 0 and eight levels below it are searched; deeper ones count as 0.
int fio_marked_elements(const Zor_basket_rec* basket, int depth)
{
    if (basket == nullptr || depth > 8)
        return 0;
    int n = 0;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        n += carries_a_mark(o) + carries_a_mark(o->get_is_created_by());
        for (const Zor_object_par* p : o->get_is_manip_by())
            n += carries_a_mark(p->get_owner());
        n += fio_marked_elements(o->get_user_rec(), depth + 1);
    }
    return n;
}

void Fio_test::TearDown()
{
    // Every save and load, whole, failed or stopped, takes its marks away.
    EXPECT_EQ(fio_marked_elements(basket()), 0);
    // The checks around this clearing are EXPECTs, so a failed one still lets the globals be
    // emptied and the next test start clean. The marks on elements have to be counted before it,
    // while the model's objects still exist.
    fil_free_view_merge_list();
    dbm_reset_global_basket();
    dbm_optionals_clear();
    glob_type_locator().clear();
    ZorRecentFileList::list().make_empty();
    fil_global_ud_table().clear();
    glob_ud_fil_tab().clear();
    glob_ext_layer_fil_tab().clear();
    glob_zor_history.reset();
    glob_zor_history.remove_all_histories();
    EXPECT_EQ(dbm_markers_in_use(), 0);
    // The quotes keep a TMPDIR with spaces in it as one argument.
    std::string command = "rm -rf '" + dir_ + "'";
    if (std::system(command.c_str()) != 0)
        ADD_FAILURE() << "scratch directory left behind";
}

std::string Fio_test::path(const char* name) const
{
    return dir_ + "/" + name;
}

Zor_action* Fio_test::run(zor_node_rec* action_node, std::initializer_list<std::pair<const char*, double>> values,
                          std::initializer_list<std::pair<const char*, Zor_object*>> objects)
{
    return schema_run_action<Fio_real>(fio(), action_node, values, objects);
}

// Null when the action could not be run, so callers can test the point itself.
Zor_object* Fio_test::xy(double x, double y)
{
    Zor_action* a = run(fio().a_point_xy, {{"x", x}, {"y", y}});
    return a != nullptr ? a->select_result() : nullptr;
}

Zor_object* Fio_test::offset(Zor_object* p, double d)
{
    Zor_action* a = run(fio().a_point_offset, {{"d", d}}, {{"p", p}});
    return a != nullptr ? a->select_result() : nullptr;
}

Zor_action* Fio_test::shift(Zor_object* p, double dx)
{
    return run(fio().a_point_shift, {{"dx", dx}}, {{"p", p}});
}

Zor_object* Fio_test::mid(std::initializer_list<Zor_object*> points)
{
    return schema_run_star_action(fio().a_point_mid, points);
}

// Leaves the new layer's basket active, so objects made next through the active basket go into the
// layer. A test that wants to go on in the outer basket has to make that one active again.
Zor_object* Fio_test::nested(Zor_basket_rec* in, const char* name)
{
    // A user object of the module owns its content from the start.
    Zor_object* layer = dbm_create_object(in, fio().o_user);
    layer->set_name(name, true);
    layer->close(true, true);
    dbm_set_active_basket(layer->get_user_rec());
    return layer;
}

// The basket must have an owner, whose number goes to the writer. Success is known only from
// finish(), which comes after the contents are written.
bool Fio_test::save(Zor_basket_rec* b, const std::string& file, uint8_t evaluated)
{
    Zor_fil_model_output_class writer(fio().kind("model"), b, b->get_owner()->get_unique_nr(), file.c_str(),
                                      evaluated, 0, Zor_fil_model_output_class::mode_file, 1);
    writer.write_contents();
    return writer.finish();
}

// The model is returned even when the read fails, so a test can look at what a broken file left
// behind; ok, if given, tells the two cases apart.
Zor_object* Fio_test::load(const std::string& file, bool* ok, bool keep_numbers)
{
    Zor_object* model = dbm_new_model("loaded", file.c_str(), false, false, nullptr, fio().kind("model"));
    // The reader's outcome is copied out because the reader is destroyed at the end of the inner
    // block, before the test sees the model. Opening can already fail in the constructor, and then
    // nothing is read.
    bool read = false;
    {
        Zor_fil_model_input_class reader(fio().kind("model"), model->get_user_rec(), file.c_str(), false,
                                         Zor_fil_model_input_class::source_file, nullptr, keep_numbers);
        if (reader.ok())
            reader.read(true, false);
        read = reader.ok();
    }
    if (ok != nullptr)
        *ok = read;
    return model;
}
