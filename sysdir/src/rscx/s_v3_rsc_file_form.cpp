/*
 * Runs the file selection dialog on a resource form. Callbacks of the directory buttons, the
 * pattern line and the menu change one shared state, and a loop at the end turns the form's fields
 * into a path and a mode. Each change of directory goes through enter(), which lists the new
 * directory first and changes the state only when that worked. rsc_basic_file_init has to store
 * the form before a selection can run, and the callbacks then work while rsc_x_run_form handles
 * the events.
 */
#include "v3_rscx/v3_rsc_x.h"

#include "v3_rsc/v3_file_names.h"
#include "v3_rsc/v3_rsc_form.h"
#include "v3_rsc/v3_rsc_menu.h"

#include "v3_base/v3_language.h"
#include "v3_base/v3_ldir.h"
#include "v3_base/v3_versions.h"

#include <cstring>
#include <string>

namespace {
const V3_source_version version("sysdir/src/rscx/file_form", __DATE__, __TIME__);

// The form's state between calls: the directory string as typed (ending
// with "/"), the pattern, the head a shortened pattern line hides, and the
// listing of the directory.
struct File_form {
    Rsc_form* form = nullptr;
    std::string directory;
    std::string pattern;
    // The pattern the selection was started with; it stays fixed during a run while `pattern`
    // follows what is typed.
    std::string initial_pattern;
    std::string head;
    // Owned here: enter() frees it before replacing it, and the end of a run frees it. Menu
    // entries point into its tree.
    V3_listing listing;
    std::string previous_directory;
    std::string previous_pattern;
};
File_form state;

Rsc_object* object(int number) { return rsc_form_object(state.form, number); }

void set_text(int number, const std::string& text)
{
    rsc_set_text(state.form, object(number), static_cast<int>(text.size()), text.c_str());
}

// Filters by state.pattern, so a caller must store a new pattern before it lists.
bool list(const std::string& directory, V3_listing* listing)
{
    return ldir_list(listing, directory.c_str(), state.pattern.c_str()) == 0;
}

// The directory display and the pattern line.
void show_directory()
{
    // Zeroed and filled to at most 255 characters, so the text stays terminated even when a long
    // directory is cut.
    char absolute[256] = {};
    const std::string form = rsc_basic_directory_form(state.directory);
    std::strncpy(absolute, form.c_str(), sizeof absolute - 1);
    ldir_normalise_dir(absolute, sizeof absolute);
    set_text(20, rsc_basic_short_directory(absolute));
    // Also stores the hidden head, which enter_line needs to read the shortened line back.
    set_text(7, rsc_basic_pattern_line(state.directory, state.pattern, &state.head));
}

// Makes a directory current when it can be listed.
bool enter(const std::string& directory)
{
    // Listed into a local first: on failure the old directory, listing and display are still
    // whole.
    V3_listing listing;
    if (!list(directory, &listing))
        return false;
    // The old tree goes only now; the plain assignment then hands the new tree to the state, so
    // the local must not be freed as well.
    ldir_free_listing(&state.listing);
    state.listing = listing;
    state.directory = directory;
    // Later code appends names and patterns directly, hence the final "/": "/usr/lib" becomes
    // "/usr/lib/". A plain "." stays as it is. The directory must not be empty, since back() reads
    // its last character.
    if (state.directory.back() != '/' && state.directory != ".")
        state.directory += "/";
    show_directory();
    Rsc_object* menu = object(19);
    rsc_menu_to_top(state.form, menu);
    menu->action(state.form, menu);
    return true;
}

// The new pattern must be in the state before enter(), because the listing is filtered by it. When
// the directory cannot be listed the old pattern comes back, so pattern and listing still belong
// together.
void enter_line(const std::string& line)
{
    std::string directory, pattern = state.pattern;
    const std::string saved_pattern = state.pattern;
    if (!rsc_basic_line_directory(line, state.head, state.directory, state.initial_pattern, &directory, &pattern))
        return;
    state.pattern = pattern;
    if (!enter(directory))
        state.pattern = saved_pattern;
}

// Walks left branch, node, right branch, so the menu gets the entries in the tree's sort order.
// Each menu entry carries its node as user pointer, which entry_chosen reads back.
void add_entries(const V3_listing_entry* entry)
{
    if (!entry)
        return;
    add_entries(entry->left);
    rsc_add_menu_entry(entry->name, entry->length, false, entry);
    add_entries(entry->right);
}

void filler(Rsc_form* form, Rsc_object* menu)
{
    rsc_init_menu(form, menu);
    add_entries(state.listing.root);
}

// Finds out whether an entry is a directory by trying to enter it; what cannot be entered is taken
// as a file name and put into the name field.
void entry_chosen(Rsc_form*, Rsc_object* entry)
{
    const auto* string = std::get_if<Rsc_string>(&entry->data);
    const auto* item = string ? static_cast<const V3_listing_entry*>(string->user) : nullptr;
    if (!item)
        return;
    rsc_hide_object(state.form, object(4), false);
    std::string joined = state.directory;
    if (!rsc_basic_join(&joined, item->name))
        return;
    // item points into the listing that a successful enter() frees. It may be used here only
    // because a failed one leaves the old listing alone.
    if (!enter(rsc_basic_directory_form(joined)))
        set_text(15, item->name);
}

void pattern_line(Rsc_form*, Rsc_object* line)
{
    const char* text = nullptr;
    const int length = rsc_get_text(line, &text);
    enter_line(std::string(text, static_cast<std::size_t>(length)));
}

// Each directory button is selected alone while it works.
void press(Rsc_object* button, void (*work)())
{
    // Buttons 3 to 6 are cleared first so that no earlier selection shows beside the pressed one.
    // The work is a plain function pointer, so the lambdas capture nothing and reach the form
    // through the state.
    for (int n = 3; n <= 6; ++n)
        rsc_select_object(state.form, object(n), false);
    rsc_select_object(state.form, button, true);
    work();
    rsc_select_object(state.form, button, false);
}

void current_directory(Rsc_form*, Rsc_object* button)
{
    press(button, [] {
        rsc_hide_object(state.form, object(4), true);
        enter_line("./" + state.pattern);
    });
}

// Cuts the last part off the directory: "/usr/lib/" loses its final "/", the last slash is then at
// 4, and "/usr/" plus the pattern is entered.
void parent_directory(Rsc_form*, Rsc_object* button)
{
    press(button, [] {
        std::string d = state.directory;
        while (!d.empty() && d.back() == '/')
            d.pop_back();
        const std::size_t slash = d.rfind('/');
        if (slash != std::string::npos && slash > 0) {
            d.erase(slash + 1);
            enter_line(d + state.pattern);
        } else if (slash == 0) {
            // With "/usr/" only the leading slash is left, at 0, so the parent is the root.
            enter_line("/" + state.pattern);
        } else {
            // A relative name such as "lib/" has no slash left and leads to "./", where the parent
            // button is hidden as in current_directory.
            enter_line("./" + state.pattern);
            rsc_hide_object(state.form, object(4), true);
        }
    });
}

// Hands enter_line a line as if typed, so a directory that cannot be listed changes nothing but
// the parent button, which is shown again beforehand.
void symbol_directory(Rsc_form*, Rsc_object* button)
{
    press(button, [] {
        rsc_hide_object(state.form, object(4), false);
        enter_line("+/" + state.pattern);
    });
}

void v3_directory(Rsc_form*, Rsc_object* button)
{
    press(button, [] {
        rsc_hide_object(state.form, object(4), false);
        enter_line("#/v3x/" + state.pattern);
    });
}

} // namespace

bool rsc_basic_file_init(Rsc_form* form)
{
    if (!form)
        return false;
    state.form = form;
    // `&& ok` stands last in the following lines so that each binding is still made after an
    // earlier one failed.
    bool ok = rsc_set_callback(rsc_form_object(form, 3), 0, current_directory);
    ok = rsc_set_callback(rsc_form_object(form, 4), 0, parent_directory) && ok;
    ok = rsc_set_callback(rsc_form_object(form, 5), 0, symbol_directory) && ok;
    ok = rsc_set_callback(rsc_form_object(form, 6), 0, v3_directory) && ok;
    ok = rsc_set_callback(rsc_form_object(form, 7), 0, pattern_line) && ok;
    ok = rsc_set_menu_filler(rsc_form_object(form, 19), filler) && ok;
    ok = rsc_set_callback(rsc_form_object(form, 19), 0, entry_chosen) && ok;
    rsc_hide_object(form, rsc_form_object(form, 18), true);
    return ok;
}

bool rsc_basic_file_action(const std::string& title, const std::string& pattern, std::string* directory,
                           std::string* name, int* mode)
{
    // Without an interactive dialog nobody could answer: nothing is chosen.
    if (!state.form || !rsc_basic_file_form_available()) {
        name->clear();
        return false;
    }
    const std::string extension = rsc_basic_extension(pattern);
    // The language's texts; the resource file's stay where it has none.
    for (int n = 2; n <= 6; ++n)
        if (*v3_prompt_text(123 + n))
            set_text(n, v3_prompt_text(123 + n));
    set_text(13, title);
    const int max_name = v3_name_limits().file_name_length;
    const std::string proposed = *name;
    // The field shows only what the system's name limit allows; the uncut name stays in `proposed`
    // for the accept step.
    set_text(15, proposed.substr(0, static_cast<std::size_t>(max_name)));

    // Set before enter(), whose listing is filtered by this pattern.
    state.pattern = state.initial_pattern = pattern;
    std::string start = directory->empty() ? "." : *directory;
    if (start.back() != '/')
        start += "/";
    if (!enter(start))
        enter(".");

    // Radio buttons by mode: read hides all three, append shows all with 10 selected, overwrite
    // hides 9 and selects 10, write leaves only 11, selected.
    Rsc_object* modes[] = {object(9), object(10), object(11)};
    for (Rsc_object* o : modes)
        rsc_hide_object(state.form, o, *mode == v3_mode_read);
    if (*mode == v3_mode_append || *mode == v3_mode_overwrite)
        rsc_select_object(state.form, modes[1], true);
    if (*mode == v3_mode_overwrite)
        rsc_hide_object(state.form, modes[0], true);
    if (*mode == v3_mode_write) {
        rsc_hide_object(state.form, modes[0], true);
        rsc_hide_object(state.form, modes[1], true);
    }
    if (*mode == v3_mode_write || *mode == v3_mode_read)
        rsc_select_object(state.form, modes[2], true);
    if (state.directory != state.previous_directory || state.pattern != state.previous_pattern)
        rsc_menu_to_top(state.form, object(19));
    if (*v3_prompt_text(76))
        set_text(16, v3_prompt_text(76));
    if (*v3_prompt_text(77))
        set_text(17, v3_prompt_text(77));

    bool chosen = false;
    // Shows the form again, with its fields and directory kept, until the input is accepted or the
    // form ends in another way than with object 17.
    for (;;) {
        rsc_take_focus(state.form, object(15));
        const uint16_t result = rsc_x_run_form(state.form);
        // Any other ending cancels, including rsc_none when there is no display.
        if (result != 17) {
            name->clear();
            break;
        }
        Rsc_file_accept accept;
        accept.directory = state.directory;
        const char* text = nullptr;
        const int length = rsc_get_text(object(15), &text);
        accept.field.assign(text, static_cast<std::size_t>(length));
        // Filled only when the proposal was cut: with a limit of 14, a name of 20 characters shows
        // 14 in the field and is passed whole here.
        accept.full_name = proposed.size() > static_cast<std::size_t>(max_name) ? proposed : std::string();
        accept.extension = extension;
        const uint16_t radio = rsc_selected_radio(object(8));
        accept.selected_mode = radio == rsc_none ? 11 : radio;
        std::string path;
        if (rsc_basic_accept(accept, directory, &path, mode)) {
            *name = path;
            chosen = true;
            break;
        }
    }
    // The next run's enter() frees this listing again, so ldir_free_listing must accept one it has
    // already freed.
    ldir_free_listing(&state.listing);
    state.previous_directory = state.directory;
    state.previous_pattern = state.pattern;
    return chosen;
}
