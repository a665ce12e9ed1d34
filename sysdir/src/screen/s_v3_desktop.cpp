#include "v3_screen/v3_desktop.h"

#include "v3_screen/v3_field.h"
#include "v3_screen/v3_input.h"

#include "v3_tables/v3_element.h"
#include "v3_tables/v3_rule_node.h"

#include "v3_base/v3_versions.h"

#include "runtime/mes_print.h"

#include <cstring>

namespace {
const V3_source_version version("sysdir/src/desktop_io", __DATE__, __TIME__);

V3_desktop desktop;
V3_rule_rows rows;
V3_element_counter counter;
std::int16_t system_icons[v3_system_icon_count] = {};
std::string message;
bool message_pending = false;

constexpr int hidden[2] = {69, 0};
constexpr int row_height = 50;

int list_length(const v3_rule_node* n)
{
    int count = 0;
    for (; n; n = n->next2)
        ++count;
    return count;
}

v3_rule_node* list_tail(v3_rule_node* n)
{
    while (n && n->next2)
        n = n->next2;
    return n;
}

void unlink_from_level(int level, v3_rule_node* entry)
{
    v3_rule_node** link = &desktop.level[level - 1];
    while (*link && *link != entry)
        link = &(*link)->next2;
    if (*link)
        *link = entry->next2;
}

// Walks the rows in order: visit(node, row) answers true to stop.
template <typename Visit>
bool walk_rows(const v3_rule_node* list, int& row, Visit&& visit)
{
    for (const v3_rule_node* n = list; n; n = n->next2) {
        const bool shows = !v3_flag(n, hidden);
        switch (n->kind) {
        case v3_kind_sequence:
            if (walk_rows(v3_first_child(n), row, visit))
                return true;
            break;
        case v3_kind_alternative:
            if (!shows)
                break;
            if (visit(n, ++row, true))
                return true;
            if (n == rows.expanded) {
                if (V3_window* c3 = v3_window_of_class(v3_wc::column1 << 2))
                    c3->force_redraw = true;
                if (walk_rows(v3_first_child(n), row, visit) || visit(n, ++row, false))
                    return true;
            }
            break;
        case v3_kind_repetition:
            if (!shows)
                break;
            if (visit(n, ++row, true) || walk_rows(v3_first_child(n), row, visit) || visit(n, ++row, false))
                return true;
            break;
        case v3_kind_primitive_ref:
        case v3_kind_typed_value:
        case v3_kind_enumeration:
            if (shows && visit(n, ++row, true))
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}
} // namespace

V3_desktop& v3_desktop()
{
    return desktop;
}

V3_rule_rows& v3_rule_rows()
{
    return rows;
}

bool desktop_find_definition(int level, const v3_rule_node* entry, v3_rule_node*& definition)
{
    definition = nullptr;
    const int app = entry ? entry->application_ref : 0;
    if (level < 1 || level > 2 || app < 1 || app > static_cast<int>(desktop.loaded.size()))
        return false;
    for (v3_rule_node* n = desktop.loaded[static_cast<std::size_t>(app - 1)].level[level - 1]; n; n = n->next2)
        if (n != entry && std::strncmp(n->text, entry->text, sizeof n->text) == 0) {
            definition = n;
            return true;
        }
    return false;
}

void desktop_resolve_externals(int level, v3_rule_node* first, int count)
{
    v3_rule_node* n = first;
    for (int i = 0; i < count && n; ++i) {
        v3_rule_node* next = n->next2;
        if (v3_flag(n, v3_node_flags::ext)) {
            v3_rule_node* definition = nullptr;
            if (desktop_find_definition(level, n, definition) && definition->sub2 && n->sub2) {
                v3_rule_node* tail = list_tail(v3_first_child(definition));
                if (tail)
                    tail->next2 = v3_first_child(n);
                else
                    definition->sub2->next2 = v3_first_child(n);
                unlink_from_level(level, n);
            } else {
                mes_printf("couldn''t resolve external\n");
            }
        }
        n = next;
    }
}

void desktop_build_menus()
{
    std::vector<int> lengths[2];
    for (int level = 0; level < 2; ++level) {
        v3_rule_node* head = nullptr;
        v3_rule_node* tail = nullptr;
        auto append = [&](v3_rule_node* list) {
            if (!list)
                return;
            if (tail)
                tail->next2 = list;
            else
                head = list;
            tail = list_tail(list);
        };
        for (const V3_menu_application& a : desktop.loaded) {
            lengths[level].push_back(list_length(a.level[level]));
            append(a.level[level]);
        }
        append(desktop.base.level[level]);
        desktop.level[level] = head;
    }
    for (std::size_t i = 0; i < desktop.loaded.size(); ++i)
        for (int level = 0; level < 2; ++level)
            desktop_resolve_externals(level + 1, desktop.loaded[i].level[level], lengths[level][i]);
}

bool desktop_is_page_key(const V3_window& record, bool& up)
{
    const std::uint32_t key = v3_current_event().key;
    up = key == v3_key::up;
    if (up)
        return true;
    const std::uint32_t c = record.window_class;
    const bool column = c == v3_wc::column1 || c == v3_wc::column1 << 1 || c == v3_wc::column1 << 2 ||
                        c == v3_wc::column1 << 3;
    return key == v3_key::down && column;
}

v3_rule_node* desktop_next_page(v3_rule_node* first, bool& end)
{
    end = false;
    const int limit = v3_windows().column[0].height / 100;
    int count = 0;
    v3_rule_node* n = first;
    while (n && count < limit) {
        if (!n->next2) {
            end = true;
            return first;
        }
        count += v3_flag(n, hidden) ? 2 : 1;
        n = n->next2;
    }
    return n;
}

v3_rule_node* desktop_previous_page(v3_rule_node* page_start, v3_rule_node* head)
{
    v3_rule_node* p = head;
    while (p && p != page_start) {
        bool end = false;
        v3_rule_node* next = desktop_next_page(p, end);
        if (end || next == page_start || next == p)
            return p;
        p = next;
    }
    return head;
}

int desktop_column4_row()
{
    return (v3_current_event().y - v3_windows().column[3].y) / row_height;
}

const v3_rule_node* desktop_find_rule_row(const v3_rule_node* list)
{
    const int y = v3_current_event().y;
    const v3_rule_node* found = nullptr;
    int row = 0;
    walk_rows(list, row, [&](const v3_rule_node* n, int r, bool) {
        if (y < rows.top + row_height * r) {
            found = n;
            return true;
        }
        return false;
    });
    return found;
}

int desktop_rule_row_of(const v3_rule_node* list, const v3_rule_node* target, bool opening)
{
    int found = 0xFFFF;
    int row = 0;
    walk_rows(list, row, [&](const v3_rule_node* n, int r, bool first) {
        if (n != target)
            return false;
        if (n->kind == v3_kind_repetition && first != opening)
            return false;
        found = r;
        return true;
    });
    return found;
}

void desktop_pick_highlighted_row(const V3_window& record)
{
    V3_current_event& e = v3_current_event();
    e.window_class = record.window_class;
    e.consumed = false;
    e.x = record.x + 1;
    e.y = record.y + row_height * record.highlighted_row - 49;
}

void desktop_drop_popup_pick()
{
    const std::uint32_t c = v3_current_event().window_class;
    if (c >= v3_wc::popup1 && c <= (v3_wc::popup1 << 3))
        v3_reset_pick_state();
}

void desktop_set_message(const char* text)
{
    message = text ? text : "";
    message_pending = true;
}

bool desktop_message_pending()
{
    return message_pending;
}

const std::string& desktop_message()
{
    return message;
}

void desktop_clear_message()
{
    message.clear();
    message_pending = false;
}

bool desktop_rule_values_plain(const v3_rule_node* list)
{
    for (const v3_rule_node* n = list; n; n = n->next2) {
        if (n->kind == v3_kind_typed_value && v3_flag(n, 66, 5))
            return false;
        if (n->kind <= v3_kind_repetition && !desktop_rule_values_plain(v3_first_child(n)))
            return false;
    }
    return true;
}

bool desktop_list_contains(const v3_rule_node* list, const v3_rule_node* node)
{
    for (; list; list = list->next2)
        if (list == node)
            return true;
    return false;
}

V3_element_counter& v3_element_counter()
{
    return counter;
}

v3_element* desktop_count_element(v3_element* element)
{
    ++counter.count;
    counter.last = element;
    return element;
}

void desktop_copy_value_block(const v3_element* source, v3_element* target, int length)
{
    if (source && target && source->value && target->value && length > 0)
        std::memmove(target->value, source->value, static_cast<std::size_t>(length));
}

bool desktop_used_at_most_once(const v3_element* element)
{
    if (!element)
        return true;
    int uses = 0;
    for (const v3_dependency_link* d = element->dependants; d; d = d->next)
        if (d->element && d->element->model == element->model && ++uses >= 2)
            return false;
    return true;
}

v3_value_slot* desktop_next_parameter_entry(v3_value_slot* entry, v3_element* element)
{
    if (entry && entry->next)
        return entry->next;
    return element ? element->parameters : nullptr;
}

void desktop_set_parameter_icon(v3_rule_node* rule, std::uint8_t* icon, int n)
{
    v3_rule_node* node = v3_first_child(rule);
    for (int i = 1; node && i < n; ++i)
        node = node->next2;
    if (!node || n < 1)
        return;
    node->icon = icon;
    if (node->kind == v3_kind_sequence) {
        v3_rule_node* first = v3_first_child(node);
        if (first && first->next2)
            first->next2->icon = icon;
    }
}

void desktop_number_system_icons(const v3_rule_node* type2)
{
    const int base = type2 ? type2->icon_number : 0;
    for (int i = 0; i < v3_system_icon_count; ++i)
        system_icons[i] = static_cast<std::int16_t>(base + i + 1);
}

const std::int16_t* desktop_system_icons()
{
    return system_icons;
}
