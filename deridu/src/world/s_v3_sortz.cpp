// Drawing order by z level.

#include "v3_world/v3_sortz.h"

#include "v3_base/v3_versions.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Sorts z elements into a map keyed by level, then hands their dependents, the special elements
// and the plain elements to the drawing function in three phases. A Drawing object does this for
// one call: it collects the levels completely before it draws, and walks the phases backwards in
// reverse mode. The type lists and the mode flags are shared by all calls, so sortz_set_types has
// to run before z or special elements can be recognised.
const V3_source_version version("s_v3_sortz", __DATE__, __TIME__);

struct Type_lists {
    sortz_type_list z;
    sortz_type_list first_pass;
    // Derived in sortz_set_types: the z types outside the first pass, so that no type is drawn in
    // both.
    sortz_type_list second_pass;
    sortz_type_list special;
};

Type_lists& types()
{
    static Type_lists lists;
    return lists;
}

bool reverse_mode = false;
bool special_phase = false;
// Set while a Drawing runs; it turns away a call made from inside the drawing function.
bool running = false;

bool in_list(const sortz_type& t, const sortz_type_list& list)
{
    return std::find(list.begin(), list.end(), t) != list.end();
}

// A level: its first z element and the further ones of the same level,
// in the order they came.
struct Node {
    // Parallel to selected_only: the same index belongs to the same z element.
    std::vector<v3_element*> elements;
    // With a selection: the dependents to draw are only selected ones.
    std::vector<bool> selected_only;
};

class Drawing {
public:
    Drawing(Sortz_model& source, const std::vector<v3_element*>* selection, const sortz_type_list& requested,
            const sortz_draw_function& draw)
        : source_(source), selection_(selection), draw_(draw)
    {
        // Z types are left to draw_tree, so that they are not drawn again as plain ones, and
        // sub-models are walked into instead of drawn. The requested order is kept, as reverse
        // mode goes through it backwards.
        for (const sortz_type& t : requested) {
            if (!in_list(t, types().z) && t.primitive != sortz_submodel_primitive) {
                plain_.push_back(t);
            }
        }
    }

    void run(v3_element* model)
    {
        collect(model);
        if (!reverse_mode) {
            draw_tree();
            draw_special(model);
            draw_plain(model);
        } else {
            draw_plain(model);
            draw_special(model);
            draw_tree();
        }
    }

private:
    // Needs a selection; draw_node asks only for nodes marked selected_only, which collect marks
    // only when there is one.
    bool selected(v3_element* e) const
    {
        return std::find(selection_->begin(), selection_->end(), e) != selection_->end();
    }

    bool is_submodel(v3_element* e) { return source_.element_type(e).primitive == sortz_submodel_primitive; }

    // The current model is accepted without a fetch; any other model is a sub-model element whose
    // value must be available.
    bool model_usable(v3_element* model)
    {
        return model == source_.current_model() || source_.submodel_value(model);
    }

    void collect(v3_element* model)
    {
        if (selection_ == nullptr) {
            collect_walk(model);
            return;
        }
        // A selected element brings in the z element it refers to, restricted to selected
        // dependents, while a selected sub-model brings in its whole contents without that
        // restriction.
        for (v3_element* e : *selection_) {
            if (in_list(source_.element_type(e), types().z)) {
                if (v3_element* z = source_.z_parameter(e)) {
                    insert(z, true);
                }
            } else if (is_submodel(e)) {
                collect_walk(e);
            }
        }
    }

    void collect_walk(v3_element* model)
    {
        // Returning here also leaves out the sub-models nested in this one.
        if (!model_usable(model)) {
            return;
        }
        source_.for_each_z_element(model, [this](v3_element* z) { insert(z, false); });
        source_.for_each_submodel(model, [this](v3_element* sub) { collect_walk(sub); });
    }

    void insert(v3_element* z, bool selected_only)
    {
        double level = 0.0;
        if (!sortz_z_level(source_, z, &level)) {
            return;
        }
        // Levels compare exactly; a level that is not a number has no place.
        if (std::isnan(level)) {
            // A NaN key would break the ordering that std::map relies on.
            return;
        }
        Node& node = levels_[level];
        // Several selected elements can share one z element; entering it once keeps its dependents
        // from being drawn repeatedly. The flag of the first entry stays.
        if (std::find(node.elements.begin(), node.elements.end(), z) == node.elements.end()) {
            node.elements.push_back(z);
            node.selected_only.push_back(selected_only);
        }
    }

    // Smallest level first; in reverse mode largest first.
    void draw_tree()
    {
        const Type_lists& t = types();
        // With levels 1 and 2 the normal order is 1 first pass, 1 second pass, 2 first pass, 2
        // second pass; in reverse it is 2 second, 2 first, 1 second, 1 first.
        const auto draw_level = [&](const Node& node) {
            draw_node(node, reverse_mode ? t.second_pass : t.first_pass);
            draw_node(node, reverse_mode ? t.first_pass : t.second_pass);
        };
        if (!reverse_mode) {
            for (const auto& [level, node] : levels_) {
                draw_level(node);
            }
        } else {
            for (auto it = levels_.rbegin(); it != levels_.rend(); ++it) {
                draw_level(it->second);
            }
        }
    }

    void draw_node(const Node& node, const sortz_type_list& pass)
    {
        const std::size_t n = node.elements.size();
        for (std::size_t k = 0; k < n; ++k) {
            // Normal: first element, then the rest as they came; reverse:
            // the rest backwards, the first element last.
            const std::size_t i = !reverse_mode ? k : n - 1 - k;
            v3_element* z = node.elements[i];
            const bool only_selected = node.selected_only[i];
            source_.for_each_dependent(z, [&](v3_element* d) {
                // A dependent may hang on z through something other than its "z" parameter, so the
                // reference is checked before type, visibility and selection.
                if (source_.z_refers_to(d, z) && in_list(source_.element_type(d), pass) && source_.visible(d) &&
                    (!only_selected || selected(d))) {
                    draw_(d);
                }
            });
        }
    }

    void draw_special(v3_element* model)
    {
        // Raised around the drawing calls so that the drawing function can ask sortz_special_phase
        // which phase it is in.
        special_phase = true;
        if (selection_ == nullptr) {
            draw_special_walk(model);
        } else {
            for (v3_element* e : *selection_) {
                if (in_list(source_.element_type(e), types().special) && source_.special_parameter(e) == sortz_special_value) {
                    draw_(e);
                } else if (is_submodel(e)) {
                    draw_special_walk(e);
                }
            }
        }
        special_phase = false;
    }

    void draw_special_walk(v3_element* model)
    {
        source_.for_each_of_types(model, types().special, [this](v3_element* e) {
            if (source_.special_parameter(e) == sortz_special_value) {
                draw_(e);
            }
        });
        source_.for_each_submodel(model, [this](v3_element* sub) { draw_special_walk(sub); });
    }

    void draw_plain(v3_element* model)
    {
        if (selection_ == nullptr) {
            draw_plain_walk(model);
            return;
        }
        // A copy, because reverse mode turns the list round and the caller's selection must stay
        // as it is.
        std::vector<v3_element*> list = *selection_;
        if (reverse_mode) {
            std::reverse(list.begin(), list.end());
            for (v3_element* e : list) {
                if (is_submodel(e)) {
                    draw_plain_walk(e);
                }
            }
            // Grouped by type, last requested type first: with types A, B and the selection a1 b1
            // a2, the order is b1 a2 a1.
            for (auto t = plain_.rbegin(); t != plain_.rend(); ++t) {
                for (v3_element* e : list) {
                    if (source_.element_type(e) == *t) {
                        draw_(e);
                    }
                }
            }
            return;
        }
        for (v3_element* e : list) {
            if (is_submodel(e)) {
                draw_plain_walk(e);
            } else if (in_list(source_.element_type(e), plain_)) {
                draw_(e);
            }
        }
    }

    // A sub-model whose value cannot be fetched is left out in both modes.
    void draw_plain_walk(v3_element* model)
    {
        if (!model_usable(model)) {
            return;
        }
        // Normal mode draws a model's own elements before those of its sub-models; reverse mode
        // takes the sub-models first, the last one leading.
        if (!reverse_mode) {
            source_.for_each_of_types(model, plain_, draw_);
            source_.for_each_submodel(model, [this](v3_element* sub) { draw_plain_walk(sub); });
            return;
        }
        // The source walks forwards only, so the sub-models are gathered before they can be taken
        // backwards.
        std::vector<v3_element*> subs;
        source_.for_each_submodel(model, [&](v3_element* sub) { subs.push_back(sub); });
        for (auto s = subs.rbegin(); s != subs.rend(); ++s) {
            draw_plain_walk(*s);
        }
        for (auto t = plain_.rbegin(); t != plain_.rend(); ++t) {
            std::vector<v3_element*> of_type;
            // Fetched one type at a time, so that types and elements both run backwards: a1 a2 of
            // type A and b1 b2 of type B come out as b2 b1 a2 a1.
            source_.for_each_of_types(model, {*t}, [&](v3_element* e) { of_type.push_back(e); });
            for (auto e = of_type.rbegin(); e != of_type.rend(); ++e) {
                draw_(*e);
            }
        }
    }

    Sortz_model& source_;
    // Borrowed from the caller; null means the whole model is drawn.
    const std::vector<v3_element*>* selection_;
    const sortz_draw_function& draw_;
    sortz_type_list plain_;
    // Ordered by level, so iterating forwards or backwards gives the drawing order without a
    // separate sort.
    std::map<double, Node> levels_;
};

}  // namespace

void sortz_set_types(const sortz_type_list& z_types, const sortz_type_list& first_pass_types,
                     const sortz_type_list& special_types)
{
    Type_lists& t = types();
    t.z = z_types;
    t.first_pass = first_pass_types;
    t.special = special_types;
    // Cleared first, so that a repeated call replaces the earlier division instead of adding to
    // it.
    t.second_pass.clear();
    for (const sortz_type& type : z_types) {
        if (!in_list(type, first_pass_types)) {
            t.second_pass.push_back(type);
        }
    }
}

bool& sortz_reverse() { return reverse_mode; }
bool sortz_special_phase() { return special_phase; }

bool sortz_z_level(Sortz_model& source, v3_element* z, double* level)
{
    bool found = false;
    bool ok = false;
    source.for_each_dependent(z, [&](v3_element* d) {
        // The walk cannot be broken off, so `found` limits it to one value request, even when that
        // request fails. Without a matching dependent, `level` is not written and the answer is
        // false.
        if (!found && source.z_refers_to(d, z) && source.visible(d)) {
            found = true;
            ok = source.z_value(z, level);
        }
    });
    return ok;
}

bool sortz_draw_model(Sortz_model& source, v3_element* model, const std::vector<v3_element*>* selection,
                      const sortz_type_list& requested, const sortz_draw_function& draw)
{
    if (running) {
        return false;
    }
    running = true;
    // A temporary, so the levels are collected anew in each call and edits to the model between
    // calls take effect.
    Drawing(source, selection, requested, draw).run(model);
    running = false;
    special_phase = false;
    return true;
}
