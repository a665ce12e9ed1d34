// The lists of view positions, opening their windows and arranging them.

#include "frame/vp_positions.h"

#include "dbm/dbm_marker.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>

namespace {

bool in_unit(double v) { return v >= 0.0 && v <= 1.0; }

void make_free(Zor_view_position_entry& e) { e = Zor_view_position_entry{}; }

// Changes the flags and the rectangle but keeps the view.
void make_full_size(Zor_view_position_entry& e)
{
    e.flags = vpp_all_flex;
    e.x = 0;
    e.y = 0;
    e.w = 1.0;
    e.h = 1.0;
}

} // namespace

// The four values are judged together: a single one outside 0 to 1 makes the whole rectangle count
// as not relative.
zor_boolean vpp_is_relative(double x, double y, double w, double h)
{
    return in_unit(x) && in_unit(y) && in_unit(w) && in_unit(h);
}

Frame_view_positions_interface& frame_view_positions()
{
    return zor_interface_slot<Frame_view_positions_interface>().get();
}
Frame_view_positions_interface* frame_install_view_positions(Frame_view_positions_interface* positions,
                                                             const char* owner)
{
    return zor_interface_slot<Frame_view_positions_interface>().install(positions, owner);
}

Zor_view_position_list& loaded_view_positions()
{
    // Not deleted on purpose of the lifetime: no static destructor runs for it, so code that runs
    // at exit can still use the list.
    static auto* list = new Zor_view_position_list; // lives as long as the process
    return *list;
}

Zor_view_position_list& saved_view_positions()
{
    static auto* list = new Zor_view_position_list;
    return *list;
}

// Starts with collecting switched off and an empty collection.
Zor_view_position_list::Zor_view_position_list() { clear_collected(); }

Zor_view_position_list::~Zor_view_position_list() = default;

// Uses the first free place, which is one with a null view, and returns false when the list is
// full. While collecting, the view goes into the group instead and the position is dropped; the
// result is then false too, although the view was stored.
zor_boolean Zor_view_position_list::add(Zor_object* view, std::uint8_t flags, double x, double y, double w, double h)
{
    if (collecting) {
        if (view != nullptr)
            collected.store_object(view);
        return false;
    }
    for (Zor_view_position_entry& e : entries)
        if (e.view == nullptr) {
            e = Zor_view_position_entry{view, std::uint8_t(flags & vpp_all_flags), x, y, w, h};
            return true;
        }
    return false;
}

// Frees the first entry with this view and stops; the view itself is not released, unlike in
// clear().
void Zor_view_position_list::remove_view(Zor_object* view)
{
    if (view == nullptr)
        return;
    for (Zor_view_position_entry& e : entries)
        if (e.view == view) {
            make_free(e);
            return;
        }
}

zor_boolean Zor_view_position_list::is_empty() const { return count() == 0; }

int Zor_view_position_list::count() const
{
    return int(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.view != nullptr; }));
}

zor_boolean Zor_view_position_list::pop_first(Zor_view_position_entry* out)
{
    for (Zor_view_position_entry& e : entries)
        if (e.view != nullptr) {
            *out = e;
            // Only the view is cleared, which is enough to mark the place free; the copy in out
            // keeps the view and its position.
            e.view = nullptr;
            return true;
        }
    return false;
}

void Zor_view_position_list::clear()
{
    Frame_view_positions_interface& positions = frame_view_positions();
    for (Zor_view_position_entry& e : entries) {
        // The view must be handed over before make_free, which wipes the pointer.
        if (e.view != nullptr)
            positions.release_if_unreferenced(e.view);
        make_free(e);
    }
}

// Also ends the collecting mode, so that add() fills the entries again.
void Zor_view_position_list::clear_collected()
{
    Frame_view_positions_interface& positions = frame_view_positions();
    for (int i = 0; i < collected.count(); ++i)
        positions.release_if_unreferenced(collected.at(i));
    collected.clear();
    collecting = false;
}

void Zor_view_position_list::for_each(void (*function)(const Zor_view_position_entry& entry, void* data),
                                      void* data) const
{
    // A stop left from an earlier traversal would end this one at once. The function may request a
    // stop itself, which is noticed before the next entry.
    dbm_cancel_stop_traverse();
    for (const Zor_view_position_entry& e : entries) {
        if (dbm_traverse_is_stopped())
            return;
        if (e.view != nullptr)
            function(e, data);
    }
}

// Opens one window per entry and leaves the list empty. An empty list still gives one window of
// full size, with the first view of the current model or else a new default view.
void Zor_view_position_list::open_windows(Zor_shell_window* parent)
{
    Frame_view_positions_interface& positions = frame_view_positions();
    if (is_empty()) {
        Zor_object* view = positions.first_view_of_current_model();
        if (view == nullptr)
            view = positions.create_default_view();
        if (view != nullptr)
            positions.create_viewport(parent, view, true, true, true, true, true, 0, 0, 1.0, 1.0);
        return;
    }
    Zor_view_position_entry e;
    // Each entry is taken off before its window is created, and the search starts from the front
    // again each time, so the loop does not depend on a position in the list.
    while (pop_first(&e))
        positions.create_viewport(parent, e.view, vpp_is_relative(e.x, e.y, e.w, e.h), (e.flags & vpp_x_flex) != 0,
                                  (e.flags & vpp_y_flex) != 0, (e.flags & vpp_w_flex) != 0,
                                  (e.flags & vpp_h_flex) != 0, e.x, e.y, e.w, e.h);
}

// Snaps the tiled entries to a grid, fills the gaps between them with new views and packs the
// result with the tiled entries in front. With at most one tiled entry there is nothing to fit
// together, and the first place simply gets the full size.
void Zor_view_position_list::arrange()
{
    int first = -1, tiled_count = 0, single_tiled = -1;
    for (int i = 0; i < c_max_viewports; ++i) {
        const Zor_view_position_entry& e = entries[std::size_t(i)];
        if (e.view == nullptr)
            continue;
        if (first < 0)
            first = i;
        if ((e.flags & vpp_overlap) == 0) {
            ++tiled_count;
            single_tiled = i;
        }
    }
    if (first < 0)
        return;
    if (tiled_count <= 1) {
        // One tiled window (or none) fills the main window under the
        // overlapping ones; it takes the first place.
        if (tiled_count == 1 && single_tiled != first) {
            const Zor_view_position_entry former_first = entries[std::size_t(first)];
            // Only the view moves to the first place, as make_full_size overwrites the rest. For
            // overlapping A, B and tiled C the order becomes C, B, A, and A keeps its position and
            // flags.
            entries[std::size_t(first)].view = entries[std::size_t(single_tiled)].view;
            entries[std::size_t(single_tiled)] = former_first;
        }
        // If no entry is tiled, the first overlapping one is made full size.
        make_full_size(entries[std::size_t(first)]);
        return;
    }

    // Working copies: the destructor does not release the views in entries, so these lists can go
    // out of scope while the views live on.
    Zor_view_position_list tiled, overlapping;
    for (const Zor_view_position_entry& e : entries)
        if (e.view != nullptr) {
            Zor_view_position_list& part = (e.flags & vpp_overlap) != 0 ? overlapping : tiled;
            // The part is filled from the front without gaps, so its count is also the index of
            // its next free place.
            part.entries[std::size_t(part.count())] = e;
        }

    Frame_view_positions_interface& positions = frame_view_positions();
    Vpp_arrange_grid grid;
    int placed = 0;
    Zor_object* owner = nullptr;
    zor_node_rec* vptype = nullptr;
    for (Zor_view_position_entry& e : tiled.entries) {
        if (e.view == nullptr)
            continue;
        // The grid returns the rectangle in cells, and dividing by the grid size makes it a
        // fraction again: half of the cells in width gives 0.5.
        const Vpp_grid_rect r = grid.mark(e.x, e.y, e.w, e.h);
        e.x = r.x / double(vpp_grid_size);
        e.y = r.y / double(vpp_grid_size);
        e.w = r.w / double(vpp_grid_size);
        e.h = r.h / double(vpp_grid_size);
        // The first tiled view supplies the owner and type for all views that fill gaps.
        if (placed++ == 0) {
            owner = positions.view_owner(e.view);
            vptype = positions.view_type(e.view);
        }
    }
    std::vector<Vpp_grid_rect> added;
    vpp_fill_free_area(grid, placed, overlapping.count(), &added);
    // The deepest rectangle of the search is entered first.
    for (auto r = added.rbegin(); r != added.rend(); ++r) {
        Zor_object* view = positions.create_view(vptype, owner);
        if (view != nullptr)
            tiled.add(view, vpp_all_flex, r->x / double(vpp_grid_size), r->y / double(vpp_grid_size),
                      r->w / double(vpp_grid_size), r->h / double(vpp_grid_size));
    }

    // Writing back is possible only now, because both parts hold copies and the old entries are no
    // longer needed. Tiled entries come first, then the overlapping ones.
    std::size_t next = 0;
    for (const Zor_view_position_list* part : {&tiled, &overlapping})
        for (const Zor_view_position_entry& e : part->entries)
            if (e.view != nullptr)
                entries[next++] = e;
    // Places behind the last written entry still hold old data; a view left there would appear
    // twice.
    while (next < entries.size())
        make_free(entries[next++]);
}

// Prints every place, the free ones too, with (NULL) as their type; the type name is asked for
// only when there is a view.
void Zor_view_position_list::print(const char* label) const
{
    Frame_view_positions_interface& positions = frame_view_positions();
    mes_printf("\n%s Zor_view_position_list\n", label != nullptr ? label : "Contents of");
    for (int i = 0; i < c_max_viewports; ++i) {
        const Zor_view_position_entry& e = entries[std::size_t(i)];
        char index[16];
        std::snprintf(index, sizeof index, "[%2d] ", i);
        const std::string type = e.view != nullptr ? positions.view_type_name(e.view) : std::string("(NULL)");
        mes_printf("%s x:%lf y:%lf  w:%lf h:%lf   vp_type:%s    overlap:%d  x_flex:%d y_flex:%d w_flex:%d h_flex:%d\n",
                   index, e.x, e.y, e.w, e.h, type.c_str(), (e.flags & vpp_overlap) != 0, (e.flags & vpp_x_flex) != 0,
                   (e.flags & vpp_y_flex) != 0, (e.flags & vpp_w_flex) != 0, (e.flags & vpp_h_flex) != 0);
    }
}
