#pragma once

// A cast across an object's or record's classes, found once a class.
// dynamic_cast climbs the type information, comparing class names, every
// time it is asked; a drawing asks it for every object, several times.
// Where the target lies in an object of one class (seen from the subobject
// the pointer shows) is the same for every object of that class, so the
// answer is looked up by the class and that subobject's place.

#include <cstddef>
#include <typeinfo>
#include <vector>

template <class To, class From>
To* d2con_class_cast(From* p)
{
    if (p == nullptr)
        return nullptr;
    struct Place {
        const std::type_info* type;
        std::ptrdiff_t from;    // the subobject's place in the whole object
        std::ptrdiff_t offset;  // the target's from the subobject, when found
        bool found;
    };
    static std::vector<Place> places;
    const std::type_info* type = &typeid(*p);
    auto* base = reinterpret_cast<const char*>(p);
    const std::ptrdiff_t from = base - static_cast<const char*>(dynamic_cast<const void*>(p));
    for (const Place& place : places)
        if (place.type == type && place.from == from)
            return place.found ? reinterpret_cast<To*>(const_cast<char*>(base) + place.offset) : nullptr;
    To* to = dynamic_cast<To*>(p);
    places.push_back({type, from, to != nullptr ? reinterpret_cast<const char*>(to) - base : 0, to != nullptr});
    return to;
}
