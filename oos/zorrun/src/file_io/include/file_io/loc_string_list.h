#pragma once

// Two small lists of texts shared by the location table, the recent file
// list and the file history.
//
// Zor_string_list keeps its texts twice: as one text joined by a separator
// (buffer(), without a trailing separator) and as an array of parts. A text
// split into parts loses one separator at its very end; adjacent separators
// count as an empty part, which yields no run of its own: the missing last
// parts are then the separator itself as a one-character text ("a||b" gives
// a, b and "|"). Element 0 is never removed by position.
//
// loc_string_list is a singly linked list of texts.

#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <string>
#include <vector>

class Zor_string_list {
public:
    explicit Zor_string_list(const char* text = nullptr, char separator = '|');
    Zor_string_list(const Zor_string_list& other);
    Zor_string_list& operator=(const Zor_string_list& other);
    ~Zor_string_list() = default;

    // Replaces the contents by the parts of the text (one trailing
    // separator is cut off first).
    void init(const char* text, char separator);
    void destruct();
    // The empty list, whose separator is then the vertical bar.
    void make_empty();
    // Appends a text; refuses an empty text and, with `unique`, one that is
    // there already. An absent text answers `unique` unchanged.
    zor_boolean store(const char* text, zor_boolean unique = false);
    zor_boolean remove(const char* text);
    // Only for 0 < index < number().
    zor_boolean remove(int index);
    // As remove(index) again and again while the buffer is longer than
    // `longest` and more than `fewest` parts are left, the buffer built
    // once; answers how many parts went.
    int remove_while_longer(int index, int longest, int fewest);
    zor_boolean insert_at(const char* text, int index);
    zor_boolean replace(const char* text, int index);
    void replace(const char* old_text, const char* new_text);
    void add(const Zor_string_list& other, zor_boolean unique);
    void copy(const Zor_string_list& other);
    void subtract(const Zor_string_list& other);
    void intersect(const Zor_string_list& other, zor_boolean unique);
    zor_boolean exists(const char* text) const;
    int get_position(const char* text) const;
    bool operator==(const Zor_string_list& other) const;

    int number() const noexcept { return stored_; }
    zor_boolean is_empty() const noexcept { return stored_ == 0; }
    int bufferlen() const noexcept { return static_cast<int>(s_.size()); }
    const char* buffer() const noexcept { return s_.c_str(); }
    // Part i, or null outside 0 ... number() - 1.
    const char* string(int i) const;
    char separator() const noexcept { return sep_; }
    void print_for_debug(const char* title) const;

private:
    void rebuild();
    void convert_to_array();

    std::string s_;
    std::vector<std::string> sl_;
    char sep_ = '|';
    int stored_ = 0;
};

struct loc_string_node {
    Zor_dynstring text;
    loc_string_node* next = nullptr;
};

class loc_string_list {
public:
    loc_string_list() = default;
    loc_string_list(const loc_string_list& other);
    loc_string_list& operator=(const loc_string_list& other);
    ~loc_string_list();

    void init() { make_empty(); }
    zor_boolean is_empty() const noexcept { return count_ == 0; }
    int count() const noexcept { return count_; }
    zor_boolean append(const char* text, zor_boolean unique = false);
    zor_boolean exists(const char* text) const;
    zor_boolean remove(const char* text);
    void make_empty();
    // Links a node (owned by the list from then on) behind `after`, or makes
    // it the only node when `after` is null.
    void insert_after(loc_string_node* entry, loc_string_node* after);
    std::vector<loc_string_node*> to_array() const;
    void sort_by_name();
    void reverse();
    void add(const loc_string_list& other);
    loc_string_list& operator+=(const loc_string_list& other)
    {
        add(other);
        return *this;
    }
    void copy(const loc_string_list& other);
    void intersect(const loc_string_list& other);
    void subtract(const loc_string_list& other);
    // The text at position n, or an empty text.
    const char* get(int n) const;
    bool operator==(const loc_string_list& other) const;
    void print(const char* title) const;
    loc_string_node* head() const noexcept { return head_; }

private:
    loc_string_node* head_ = nullptr;
    loc_string_node* tail_ = nullptr;
    int count_ = 0;
};
