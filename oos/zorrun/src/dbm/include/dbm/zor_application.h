#pragma once

// Applications (modules): each is one `Zor_application` with a name, a
// version, an application number and the root node of its schema.
//
// Applications register while C++ runs static constructors, in an order the
// language does not fix; the array is therefore kept in the order of the
// application numbers (the number in the root node), which is the same in
// every build, except that an application stands after the applications it
// requires (the root nodes given as `nodes`): their schemas link first. At
// most 39 applications register ("Too many applications in this setup").

#include "dbm/dbm_defs.h"

#include <cstdint>

class Zor_application {
public:
    Zor_application(zor_node_rec* root, void (*link)(), const char* name, const char* version,
                    zor_node_rec** nodes = nullptr, int node_count = 0,
                    const int32_t* message_sets = nullptr);
    Zor_application(const Zor_application&) = delete;
    Zor_application& operator=(const Zor_application&) = delete;
    virtual ~Zor_application();

    // Virtual operations in slot order.
    virtual void INIT();
    virtual void INIT_NEW_FILE();
    virtual void INIT_GRAPHICS();
    virtual void LOAD_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char* file_name,
                           int phase, uint8_t application_byte);
    virtual void SAVE_FILE(Zor_basket_rec* basket, zor_node_rec* kind, const char* file_name,
                           int phase, uint8_t application_byte);
    virtual zor_boolean CONVERT_FILE(const char* path, char* converted_name, zor_boolean flag);
    virtual void CHANGE_BASKET(Zor_basket_rec* basket);
    virtual void EXIT();
    virtual void CONSISTENCY_CHECK();
    virtual void CRASH_HANDLER();
    virtual void CHANGE_USER_INTERFACE();
    virtual zor_boolean handle_node_event(zor_node_rec* node, void* data);

    const char* get_name() const { return name_; }
    const char* get_version() const { return version_; }
    zor_node_rec* get_root() const { return root_; }
    int32_t get_number() const;
    int get_node_count() const { return node_count_; }
    zor_node_rec* get_node(int index) const;
    void call_link() const;
    void* get_menubar() const { return menubar_; }
    // The zero-terminated message-set list (none when there is none).
    const int32_t* get_message_sets() const { return message_sets_; }
    void set_menubar(void* area) { menubar_ = area; }

private:
    zor_node_rec* root_;
    void (*link_)();
    char name_[33];
    char version_[33];
    zor_node_rec* nodes_[40];
    int node_count_;
    const int32_t* message_sets_;
    void* menubar_ = nullptr;
};

class Zor_applic_array {
public:
    // The application of that index (0 is the first), none beyond the count.
    Zor_application* operator[](int index) const;
    int16_t count() const;
    void* get_menubar(int index) const;
    // Keeps the program area of the application's menu program (none for
    // an index beyond the count).
    void set_menubar(int index, void* area) const;
    // Sends a request to every application in order and stops at the first
    // that answers true.
    zor_boolean send_node_event(zor_node_rec* node, void* data) const;
};

// The registered applications; constructed on first use.
Zor_applic_array& glob_applic_array();
int16_t glob_nr_of_appl();
// The application whose root node carries this application number.
Zor_application* dbm_find_application(int32_t application_number);
Zor_application* dbm_find_application(const char* name);

// Initialises the object system for the registered applications: links the
// schemas into one configuration, hands out event ids in application and
// schema order and fills the node cache. Called once after start-up options
// are read and before any application's INIT; calling it again after a
// later registration completes the newcomers.
void dbm_init_applications();
void dbm_complete_node_records();
// Removes an application's registration (tests and orderly exit).
void dbm_unregister_application(Zor_application* application);
