// The tooltip texts of the widgets.
#include "core/forms_internal.h"

#include "runtime/mes_print.h"

#include <cstdint>
#include <string>

tooltip_hash_table::~tooltip_hash_table()
{
    if (traversing_) {
        mes_print("ERROR: tooltip_hash_table::remove - attempt to delete 'this' during traversal, don't know what "
                  "will happen.\n");
        return;
    }
    clean();
    delete[] buckets_;
}

void tooltip_hash_table::init(int bucket_count)
{
    if (buckets_ != nullptr) {
        clean();
        delete[] buckets_;
    }
    buckets_count_ = bucket_count > 0 ? bucket_count : 1;
    count_ = 0;
    buckets_ = new tooltip_hash_table_entry*[buckets_count_]();
}

int tooltip_hash_table::bucket_of(Widget widget) const
{
    // Unsigned, so that addresses in the upper half give a valid bucket.
    const auto address = reinterpret_cast<std::uintptr_t>(widget);
    return static_cast<int>(address % static_cast<std::uintptr_t>(buckets_count_));
}

void tooltip_hash_table::add(Widget widget, const char* text)
{
    if (traversing_) {
        mes_print("ERROR: tooltip_hash_table::add - attempt to modify 'this' during traversal.\n");
        return;
    }
    if (widget == nullptr) {
        mes_print("ERROR: tooltip_hash_table::add - storing a widget, which is null, makes no sense.\n");
        return;
    }
    remove(widget);
    auto* entry = new tooltip_hash_table_entry;
    entry->widget = widget;
    entry->text = text != nullptr ? text : "";
    tooltip_hash_table_entry*& head = buckets_[bucket_of(widget)];
    entry->next = head;
    head = entry;
    ++count_;
}

void tooltip_hash_table::remove(Widget widget)
{
    if (traversing_) {
        mes_print("ERROR: tooltip_hash_table::remove - attempt to modify 'this' during traversal.\n");
        return;
    }
    if (widget == nullptr)
        return;
    for (tooltip_hash_table_entry** link = &buckets_[bucket_of(widget)]; *link != nullptr; link = &(*link)->next) {
        if ((*link)->widget == widget) {
            tooltip_hash_table_entry* gone = *link;
            *link = gone->next;
            delete gone;
            --count_;
            return;
        }
    }
}

const char* tooltip_hash_table::get_text(Widget widget) const
{
    if (widget == nullptr || count_ == 0)
        return nullptr;
    for (tooltip_hash_table_entry* e = buckets_[bucket_of(widget)]; e != nullptr; e = e->next)
        if (e->widget == widget)
            return e->text.c_str();
    return nullptr;
}

bool tooltip_hash_table::contains(Widget widget) const
{
    return get_text(widget) != nullptr;
}

void tooltip_hash_table::clean()
{
    if (traversing_) {
        mes_print("ERROR: tooltip_hash_table::clean - attempt to clean 'this' during traversal.\n");
        return;
    }
    if (count_ == 0)
        return;
    for (int i = 0; i < buckets_count_; ++i) {
        while (buckets_[i] != nullptr) {
            tooltip_hash_table_entry* gone = buckets_[i];
            buckets_[i] = gone->next;
            delete gone;
        }
    }
    count_ = 0;
}

void tooltip_hash_table::for_each(callback fn, void* user_data)
{
    stop_ = false;
    traversing_ = true;
    for (int i = 0; i < buckets_count_ && !stop_; ++i) {
        for (tooltip_hash_table_entry* e = buckets_[i]; e != nullptr && !stop_; e = e->next) {
            const std::string text = e->text;
            fn(e->widget, text.c_str(), user_data);
        }
    }
    traversing_ = false;
}

namespace {

struct Print_state {
    int index = 0;
};

void print_entry(Widget widget, const char* text, void* user_data)
{
    auto* state = static_cast<Print_state*>(user_data);
    char label[16];
    std::snprintf(label, sizeof label, "[%3d] ", state->index++);
    const Window window = widget != nullptr && XtIsWidget(widget) ? XtWindow(widget) : 0;
    const char* name = widget != nullptr ? XtName(widget) : nullptr;
    mes_printf("%s  tooltip:%s widget:%8lx  window:%8lx  name:'%s'  next:%8lx\n", label, text,
               reinterpret_cast<unsigned long>(widget), static_cast<unsigned long>(window),
               name != nullptr && *name != '\0' ? name : "<NONAME>", 0UL);
}

} // namespace

void tooltip_hash_table::print(const char* title)
{
    const std::string dashes(73, '-');
    mes_printf("\n%s\n", dashes.c_str());
    mes_printf("%s  number of stored widgets: %d\n", title != nullptr ? title : "Contents of tooltip_hash_table",
               count_);
    Print_state state;
    for_each(print_entry, &state);
    mes_printf("%s\n\n", dashes.c_str());
}

tooltip_hash_table& Forms_Tooltip::table()
{
    static auto* table = new tooltip_hash_table(111);
    return *table;
}
