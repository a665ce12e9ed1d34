#pragma once

// The operator new and delete of a plain record of the module that lives in
// a pool of its own (100 records a chunk, made on first use and never
// destroyed); a record of another size (a derived one) comes from the heap.

#include "basic_records/v_pattern.h"

#define D2CON_DEFINE_RECORD_POOL(Class, pool_name)                                                \
    void* Class::operator new(std::size_t size)                                                   \
    {                                                                                             \
        return size == sizeof(Class) ? basic_record_pool<Class>(pool_name).mem_new()              \
                                     : ::operator new(size);                                      \
    }                                                                                             \
    void Class::operator delete(void* record, std::size_t size) noexcept                          \
    {                                                                                             \
        if (size == sizeof(Class))                                                                \
            basic_record_pool<Class>(pool_name).mem_free(record);                                 \
        else                                                                                      \
            ::operator delete(record);                                                            \
    }
