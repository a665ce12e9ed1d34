#pragma once

// The enumeration fields of an application that have a picture of their
// own in its icon cache (a positive bitmap index; a negative one refers to
// another field's picture).

#include <vector>

struct zor_node_rec;

struct Icon_field {
    const zor_node_rec* enumeration = nullptr;
    const zor_node_rec* field = nullptr;
};

std::vector<Icon_field> icon_fields(const zor_node_rec* application_root);
