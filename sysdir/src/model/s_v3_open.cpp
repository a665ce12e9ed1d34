#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_fatal.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_private_dir.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_open", __DATE__, __TIME__);
} // namespace

V3_open_state& v3_open_state()
{
    static V3_open_state state;
    return state;
}

namespace {

std::string resolved(const std::string& name) { return v3_is_logical_path(name.c_str()) ? v3_resolve_filename(name) : name; }

std::string base_name(const std::string& name)
{
    const auto cut = name.find_last_of('/');
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

std::string strip_top(std::string name)
{
    if (name.size() >= 6 && name.compare(name.size() - 4, 4, ".top") == 0)
        name.resize(name.size() - 4);
    return name;
}

// A lock file made exclusively: -1 when the name is taken.
int create_lock(const std::string& path) { return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }

std::string full_path(const std::string& name)
{
    if (v3_is_logical_path(name.c_str()) || (!name.empty() && name[0] == '/'))
        return name;
    char here[PATH_MAX];
    return std::string(getcwd(here, sizeof here) ? here : ".") + "/" + name;
}

// Takes the lock of the model; false when another process holds it.
bool take_lock(const std::string& model)
{
    V3_open_state& s = v3_open_state();
    const std::string lock = resolved(model) + ".lck";
    struct stat status;
    const bool exists = stat(lock.c_str(), &status) == 0;
    const bool ours = exists && s.lock_fd >= 0 && full_path(lock) == s.lock_path;
    if (exists && !ours)
        return false;
    v3_release_lock();
    int fd = create_lock(lock);
    std::string used = lock;
    if (fd < 0) {
        // The model's directory takes no lock: the per-user directory.
        const std::string directory = v3_private_directory();
        used = directory + "/" + base_name(model) + ".lck";
        fd = directory.empty() ? -1 : create_lock(used);
        if (fd < 0) {
            mes_printf("can't open %s, %s\n", lock.c_str(), used.c_str());
            s.lock_name.clear();
            s.lock_path.clear();
            return true;
        }
    }
    s.lock_fd = fd;
    s.lock_name = used;
    s.lock_path = full_path(used);
    return true;
}

void close_model_files()
{
    if (!v3_converter_graphic_mode && v3_journal_on() && !v3_flags().no_wait)
        v3_journal_print(" prompt(\"\")\n");
    if (v3_journal().file)
        std::fflush(v3_journal().file);
    v3_release_lock();
}

} // namespace

void v3_release_lock()
{
    V3_open_state& s = v3_open_state();
    if (s.lock_fd >= 0) {
        close(s.lock_fd);
        unlink(s.lock_path.c_str());
    }
    s.lock_fd = -1;
    s.lock_name.clear();
    s.lock_path.clear();
}

void v3_install_model_end_hooks() { v3_end_hooks().close_model_files = close_model_files; }

int v3_open_model(std::string& name)
{
    V3_open_state& s = v3_open_state();
    if (!name.empty() && name[0] == '*')
        name.erase(0, 1);
    name = strip_top(name);
    if (!v3_flags().batch && !v3_flags().read_only) {
        for (;;) {
            if (v3_dialog().name_is_acceptable(name)) {
                const std::string real = resolved(name);
                v3_dialog().access_allowed(real + ".top", 'o');
                v3_dialog().access_allowed(real + ".log", 'o');
            }
            if (take_lock(name))
                break;
            v3_dialog().confirm(std::string(v3_error_text(86)) + " " + resolved(name) + ".lck" + "%%");
            const std::string other = strip_top(v3_dialog().ask_file_name(v3_prompt_text(2), 'r'));
            if (other.empty()) {
                // No other name: the model is opened, but never saved over
                // the copy that the other process works on.
                v3_flags().read_only = true;
                break;
            }
            name = other;
        }
    }
    V3_journal& j = v3_journal();
    if (v3_flags().journal && !j.file && j.enabled) {
        const std::string journal = resolved(name) + ".tst";
        const int fd = open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        j.file = fd >= 0 ? fdopen(fd, "w") : nullptr;
        if (!j.file) {
            mes_printf("runtime: can't open file %s\n", journal.c_str());
            v3_fatal_exit(3);
        }
    }
    v3_current_layer = nullptr;
    v3_current_model = nullptr;
    const V3_tables& t = v3_tables();
    if (s.opened_before) {
        for (int a = 0; a <= t.last_application; ++a)
            appl_request(a, v3_top_layer, 18);
        v3_reset_value_pools();
        v3_reset_runtime_pools();
        v3_init_element_template();
    }
    s.opened_before = true;
    v3_top_layer = nullptr;
    const V3_special_types& special = v3_special();
    v3_element* top = nullptr;
    v3_new_element(&top, special.layer, special.layer_definition, false, name.c_str());
    if (!top)
        return 1;
    if (v3_journal_on()) {
        int width = 0;
        int height = 0;
        v3_dialog().main_window_size(&width, &height);
        v3_journal_header(width, height);
    }
    j.base_number = 0;
    top->state &= static_cast<uint8_t>(~v3_state_incomplete);
    top->state |= v3_state_computed;
    top->next = nullptr;
    top->number = 0;
    top->layer = top->model = top;
    v3_top_layer = v3_current_layer = v3_current_model = top;
    // Every top layer shares the layer definition: the formal parameters a
    // model before this one had are not this model's.
    v3_clear_model_parameters(top);
    v3_clear_user_links();
    for (int a = 0; a <= t.last_application; ++a)
        appl_start(a);
    const int status = fil_read_all(top, name.c_str(), 0);
    if (!v3_flags().batch && status == 1)
        v3_dialog().show_status_text(v3_prompt_text(60));
    s.read_status = status;
    s.read_ok = status == 0;
    s.element_counter = v3_layer_of(v3_current_model) ? v3_layer_of(v3_current_model)->next_number : 0;
    return status;
}
