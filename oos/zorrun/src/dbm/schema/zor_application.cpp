#include "dbm/zor_application.h"

#include "dbm/cdl_schema.h"
#include "records/dbm_eval_state.h"
#include "services/dbm_messages.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "runtime/zor_application_hooks.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int max_applications = 39;

// Never destroyed: applications held by static objects unregister in
// their destructors, which may run after a function's static would be gone.
std::vector<Zor_application*>& registry()
{
    static auto* applications = new std::vector<Zor_application*>;
    return *applications;
}

void copy_limited(char* target, const char* text, std::size_t size)
{
    std::size_t n = text != nullptr ? std::min(std::strlen(text), size - 1) : 0;
    if (n > 0)
        std::memcpy(target, text, n);
    target[n] = 0;
}

// The runtime finds an application's catalogue name, number and message
// sets through this.
class Dbm_application_interface : public Zor_application_interface {
public:
    const char* name(const Zor_application* a) override { return a->get_name(); }
    int32_t number(const Zor_application* a) override { return a->get_number(); }
    const int32_t* message_sets(const Zor_application* a) override { return a->get_message_sets(); }
};

void install_runtime_interface()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    static Dbm_application_interface application;
    zor_install_application_interface(&application, "dbm");
}

}  // namespace

namespace {

// Whether `app` names `other`'s root among the applications it requires.
bool requires_application(const Zor_application* app, const Zor_application* other)
{
    for (int i = 0; i < app->get_node_count(); ++i)
        if (app->get_node(i) != nullptr && app->get_node(i) == other->get_root())
            return true;
    return false;
}

// Each application after those it requires, otherwise by number: the
// lowest-numbered application whose registered prerequisites are all placed
// comes next. A circle of requirements (a fault of the modules) is broken by
// number, so that every application stays in the array.
void order_by_prerequisites(std::vector<Zor_application*>& apps)
{
    std::vector<Zor_application*> rest = apps;
    std::stable_sort(rest.begin(), rest.end(), [](const Zor_application* a, const Zor_application* b) {
        return a->get_number() < b->get_number();
    });
    std::vector<Zor_application*> placed;
    placed.reserve(apps.size());
    while (!rest.empty()) {
        auto next = std::find_if(rest.begin(), rest.end(), [&](const Zor_application* candidate) {
            return std::none_of(rest.begin(), rest.end(), [&](const Zor_application* other) {
                return other != candidate && requires_application(candidate, other);
            });
        });
        if (next == rest.end())
            next = rest.begin();
        placed.push_back(*next);
        rest.erase(next);
    }
    apps = placed;
}

}  // namespace

Zor_application::Zor_application(zor_node_rec* root, void (*link)(), const char* name,
                                 const char* version, zor_node_rec** nodes, int node_count,
                                 const int32_t* message_sets)
    : root_(root), link_(link), nodes_(), node_count_(0), message_sets_(message_sets)
{
    install_runtime_interface();
    copy_limited(name_, name, sizeof name_);
    copy_limited(version_, version, sizeof version_);
    std::vector<Zor_application*>& apps = registry();
    if (int(apps.size()) >= max_applications || node_count > 40)
        dbm_fatal("Too many applications in this setup");
    for (int i = 0; i < node_count; ++i)
        nodes_[i] = nodes[i];
    node_count_ = node_count;
    // Kept in the order of application numbers, whatever order the static
    // constructors of the modules run in, except that an application comes
    // after the applications it requires (the root nodes it names).
    auto at = std::upper_bound(apps.begin(), apps.end(), this,
                               [](const Zor_application* a, const Zor_application* b) {
                                   return a->get_number() < b->get_number();
                               });
    apps.insert(at, this);
    order_by_prerequisites(apps);
}

Zor_application::~Zor_application()
{
    dbm_unregister_application(this);
}

int32_t Zor_application::get_number() const
{
    return root_ != nullptr ? root_->number >> 14 : 0;
}

zor_node_rec* Zor_application::get_node(int index) const
{
    return index >= 0 && index < node_count_ ? nodes_[index] : nullptr;
}

void Zor_application::call_link() const
{
    if (link_ != nullptr)
        link_();
}

void Zor_application::INIT() {}
void Zor_application::INIT_NEW_FILE() {}
void Zor_application::INIT_GRAPHICS() {}
void Zor_application::LOAD_FILE(Zor_basket_rec*, zor_node_rec*, const char*, int, uint8_t) {}
void Zor_application::SAVE_FILE(Zor_basket_rec*, zor_node_rec*, const char*, int, uint8_t) {}
zor_boolean Zor_application::CONVERT_FILE(const char*, char*, zor_boolean) { return false; }
void Zor_application::CHANGE_BASKET(Zor_basket_rec*) {}
void Zor_application::EXIT() {}
void Zor_application::CONSISTENCY_CHECK() {}
void Zor_application::CRASH_HANDLER() {}
void Zor_application::CHANGE_USER_INTERFACE() {}
zor_boolean Zor_application::handle_node_event(zor_node_rec*, void*) { return false; }

Zor_application* Zor_applic_array::operator[](int index) const
{
    const std::vector<Zor_application*>& apps = registry();
    return index >= 0 && index < int(apps.size()) ? apps[std::size_t(index)] : nullptr;
}

int16_t Zor_applic_array::count() const
{
    return int16_t(registry().size());
}

void* Zor_applic_array::get_menubar(int index) const
{
    Zor_application* app = (*this)[index];
    return app != nullptr ? app->get_menubar() : nullptr;
}

void Zor_applic_array::set_menubar(int index, void* area) const
{
    if (Zor_application* app = (*this)[index])
        app->set_menubar(area);
}

zor_boolean Zor_applic_array::send_node_event(zor_node_rec* node, void* data) const
{
    for (Zor_application* app : registry())
        if (app->handle_node_event(node, data))
            return true;
    return false;
}

Zor_applic_array& glob_applic_array()
{
    static Zor_applic_array array;
    return array;
}

int16_t glob_nr_of_appl()
{
    return glob_applic_array().count();
}

Zor_application* dbm_find_application(int32_t application_number)
{
    for (Zor_application* app : registry())
        if (app->get_number() == application_number)
            return app;
    return nullptr;
}

Zor_application* dbm_find_application(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (Zor_application* app : registry())
        if (std::strcmp(app->get_name(), name) == 0)
            return app;
    return nullptr;
}

void dbm_unregister_application(Zor_application* application)
{
    std::vector<Zor_application*>& apps = registry();
    apps.erase(std::remove(apps.begin(), apps.end(), application), apps.end());
    // What it was required by goes back to its place by number.
    order_by_prerequisites(apps);
}

void dbm_complete_node_records()
{
    // Event ids in application order and schema order: the same numbers in
    // every run, whatever order the modules were constructed in.
    int next_id = 0;
    for (Zor_application* app : registry()) {
        for (zor_node_rec* e = cdl_get_events_of_application(app->get_root()); e != nullptr; e = e->right) {
            Zor_event_node_spec* spec = dbm_event_spec(e);
            if (spec == nullptr)
                continue;
            if (next_id >= dbm_max_event_ids)
                dbm_fatal("Too many events in this setup");
            spec->event_id = next_id++;
        }
    }
    dbm_forget_basic_nodes();
    nod_rebuild_cache();
}

void dbm_init_applications()
{
    for (Zor_application* app : registry())
        app->call_link();
    dbm_complete_node_records();
}
