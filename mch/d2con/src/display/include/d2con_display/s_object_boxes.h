#pragma once

// The boxes of what objects show, in view coordinates, and an index of a
// model's lines and points by them for the pick: made anew when the model
// changed in anything but the graphic-state words of its objects.

#include "d2con_display/s_spatial_index.h"

#include <cstdint>
#include <vector>

class Zor_basket_rec;
class Zor_object;

// The box of an evaluated limited line or a point in view coordinates;
// false for any other object (endless lines, midlines, circles, texts...),
// which an index then treats as being everywhere.
bool d2con_view_box(Zor_object* o, D2con_index_box* box);
// The same from the record as it is, without evaluating the object: for an
// object that no longer evaluates, the box of its last values.
bool d2con_record_view_box(Zor_object* o, D2con_index_box* box);

class D2con_model_index {
public:
    // Brings the index up to date with the basket.
    void refresh(Zor_basket_rec* basket);
    void forget();
    // The basket's lines and points in their order, numbered as the index
    // numbers them.
    const std::vector<Zor_object*>& objects() const { return objects_; }
    const D2con_spatial_index& index() const { return index_; }
    // How often it was made (for tests of its lazy rebuild).
    uint64_t builds() const { return builds_; }
    // Off: the pick asks every object (for comparisons).
    void use(bool on) { used_ = on; }
    bool used() const { return used_; }

private:
    const Zor_basket_rec* basket_ = nullptr;
    uint64_t changes_ = 0;
    bool valid_ = false;
    bool used_ = true;
    uint64_t builds_ = 0;
    std::vector<Zor_object*> objects_;
    D2con_spatial_index index_;
};
