#pragma once

// The file types that file dialogs offer: a description such as
// "GIF bitmap            (*.gif) " (the kind, the pattern in parentheses,
// a blank), the extension without the dot, and optionally an action with
// the parameter that receives the file name. Opening or saving a file of
// such a type runs that action instead of loading or saving a model.
//
// A list owns its entries and keeps them in order; storing with check
// refuses a description that is there already.

#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <cstdint>
#include <memory>
#include <vector>

struct zor_node_rec;
class Zor_object;
class Zor_value;
class file_type_list;

class file_type_entry {
public:
    file_type_entry() = default;
    // Without an extension it is derived from the description; with an
    // action and no parameter the parameter is looked for.
    file_type_entry(const char* description, const char* extension, zor_node_rec* action, zor_node_rec* par);

    // The text after the description's last '.' up to its last ')' (to
    // the end without one); empty without a '.' after the first character.
    static Zor_dynstring file_ext_from_desc(const char* description);
    void find_par();
    zor_boolean find_action(int for_open);
    zor_boolean has_only_one_par() const;
    Zor_value* create_value_par(Zor_value* file_name) const;
    Zor_object* create_object_par(Zor_value* file_name) const;
    zor_boolean create_action(Zor_value* file_name) const;
    zor_boolean create_pseudo_interactive_action(Zor_value* value, Zor_object* object) const;
    zor_boolean create_tmp_action(Zor_value* value, Zor_object* object) const;
    void print(const char* prefix, const file_type_entry* next) const;
    bool operator==(const file_type_entry& other) const;

    Zor_dynstring description;
    Zor_dynstring extension;
    zor_node_rec* action = nullptr;
    zor_node_rec* par = nullptr;
    // Carried with the entry, not interpreted here.
    int32_t word1 = 0;
    int32_t word2 = 0;
    int for_open = 0;
};

class file_type_list {
public:
    file_type_list() = default;
    file_type_list(const file_type_list& other) { append_all(other); }
    file_type_list& operator=(const file_type_list& other)
    {
        assign(other);
        return *this;
    }

    // Empties the list (the entries go: the list owns them).
    void clear() { entries_.clear(); }
    void destroy_all() { entries_.clear(); }
    zor_boolean is_empty() const { return entries_.empty(); }
    int count() const { return static_cast<int>(entries_.size()); }
    file_type_entry* find(const char* description) const;
    zor_boolean contains(const char* description) const { return find(description) != nullptr; }
    file_type_entry* item(int i) const;
    void store(const file_type_entry* entry, zor_boolean check);
    zor_boolean remove(const char* description);
    void replace(const char* old_description, const file_type_entry* entry);
    void append_all(const file_type_list& other);
    void assign(const file_type_list& other);
    void intersect(const file_type_list& other);
    void subtract(const file_type_list& other);
    bool operator==(const file_type_list& other) const;
    void print(const char* title) const;

private:
    std::vector<std::unique_ptr<file_type_entry>> entries_;
};

// The script table "filename_standard_functions" (add_file_type,
// remove_file_type).
void basic_register_filename_functions();
