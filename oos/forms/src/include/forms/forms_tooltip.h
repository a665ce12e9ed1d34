#pragma once

#include <X11/Intrinsic.h>

#include <string>

// Tooltip texts keyed by widget: a chained hash table whose bucket is the
// widget address modulo the bucket count. A traversal (for_each) refuses
// every change made from inside its callback.
struct tooltip_hash_table_entry {
    Widget widget = nullptr;
    std::string text;
    tooltip_hash_table_entry* next = nullptr;
};

class tooltip_hash_table {
public:
    explicit tooltip_hash_table(int bucket_count = 111) { init(bucket_count); }
    ~tooltip_hash_table();
    tooltip_hash_table(const tooltip_hash_table&) = delete;
    tooltip_hash_table& operator=(const tooltip_hash_table&) = delete;

    void init(int bucket_count);
    void add(Widget widget, const char* text);
    void remove(Widget widget);
    const char* get_text(Widget widget) const;
    bool contains(Widget widget) const;
    void clean();
    using callback = void (*)(Widget widget, const char* text, void* user_data);
    void for_each(callback fn, void* user_data);
    void stop() { stop_ = true; }
    int get_count() const { return count_; }
    int bucket_of(Widget widget) const;
    void print(const char* title = nullptr);

private:
    int buckets_count_ = 0;
    int count_ = 0;
    tooltip_hash_table_entry** buckets_ = nullptr;
    bool stop_ = false;
    bool traversing_ = false;
};

// The process's tooltip texts, as the widgets' "Tooltip" property sees them.
class Forms_Tooltip {
public:
    static const char* find(Widget widget);
    static void add(Widget widget, const char* text);
    static void remove(Widget widget);
    static tooltip_hash_table& table();
};
