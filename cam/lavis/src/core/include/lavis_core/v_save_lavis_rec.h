#pragma once

// The saved structure view record: the additional value of a view of the
// structure viewport type. Saved with the model, it keeps the state of the
// structure window that shows the view: the tree's direction, fill mode,
// scale and offsets, and the shown elements as (parent, object) pairs; read
// back, it waits until a structure window is realised for the view, which
// rebuilds its tree from it (and frees the entries).
//
// File form: one byte 0 for a record whose view is shown in no structure
// window (it keeps nothing); else byte 1, the view's reference, the
// structure information's own data, int orientation, int fill, double
// scale, int x offset, int y offset, int n and n pairs of references
// (parent, object); a top-level element is its own parent. Integers are
// 4 bytes, reals 8, in the file's byte order. A record whose count or
// fields cannot be what the file holds fails its read with a message.
//
// Scripts see the record as an empty group. Two records compare equal when
// neither waits to be restored.

#include "dbm/zor_value.h"

#include <cstdint>
#include <deque>
#include <memory>

class struct_info;
class Zor_object;

class Lavis_save_lavis_rec : public Zor_value {
public:
    struct Entry {
        Zor_object* parent = nullptr;
        Zor_object* object = nullptr;
    };

    Lavis_save_lavis_rec();
    ~Lavis_save_lavis_rec() override;

    // Becomes an empty record, whatever the source.
    void COPY(const Zor_value* source, int flag) override;
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override;
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class* output) override;
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    // The basic node "layer_spec": answered true.
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;
    zor_node_rec* get_node() const override;
    bool operator==(const Zor_value& other) const override;

    // The entries given up (the restore consumes them).
    void free_entries();

    Zor_object* view = nullptr;
    int32_t waiting = 0;
    int32_t orientation = 1;
    int32_t fill = 1;
    double scale = 0.33;
    int32_t x_offset = 0;
    int32_t y_offset = 0;
    int32_t entry_count = 0;
    // Read references are resolved into their slots later: a deque keeps
    // its elements where they are as it grows.
    std::deque<Entry> entries;
    std::unique_ptr<struct_info> info;

private:
    void reset();
};

// The record of a view's structure viewport, none when it has none.
Lavis_save_lavis_rec* lavis_saved_record_of_view(Zor_object* view);
