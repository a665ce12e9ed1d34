#pragma once

// What a copy or mirror command hands to its result's record with the
// command's own node: the source record, the transformation (a vector's
// matrix or a reflection), the world the copy goes to (none: the source's)
// and a success flag, which the record clears when it cannot take the
// source.

#include "dbm/zor_value.h"
#include "gdglib/gdg_matrix.h"

class Zor_object;

struct D2con_copy_request {
    const Zor_value* source = nullptr;
    GDGMatrix matrix;
    Zor_object* world = nullptr;
    bool ok = true;
};

// The record becomes the request's source carried by its matrix, in the
// request's world when one is given. A source of another kind fails the
// request and leaves the record as it was.
template <class Record>
zor_boolean d2con_take_copy_request(Record& record, void* data)
{
    auto* request = static_cast<D2con_copy_request*>(data);
    if (request == nullptr)
        return true;
    const auto* source = dynamic_cast<const Record*>(request->source);
    if (source == nullptr) {
        request->ok = false;
        return true;
    }
    record.assign_transformed(*source, request->matrix);
    if (request->world != nullptr)
        record.world = request->world;
    return true;
}
