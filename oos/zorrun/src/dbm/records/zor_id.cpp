/*
 * Makes, copies, compares and frees id records, each holding an owner number, a semantic number
 * and a run of object references in the same memory block. The references lie directly behind the
 * record, so its count is fixed when create lays it out. Hash and equals read the numbers only,
 * not the object pointers or the owner name.
 */
#include "dbm/zor_id.h"

#include "dbm/zor_object.h"

#include <cstring>
#include <new>

Zor_id* Zor_id::create(uint16_t count)
{
    // Room for one reference is kept even when count is 0.
    std::size_t refs = count > 0 ? count : 1;
    void* block = ::operator new(sizeof(Zor_id) + refs * sizeof(Zor_id_ref));
    Zor_id* id = new (block) Zor_id;
    id->count = count;
    Zor_id_ref* r = id->refs();
    for (std::size_t i = 0; i < refs; ++i)
        new (&r[i]) Zor_id_ref{nullptr, 0};
    return id;
}

void Zor_id::destroy(Zor_id* id)
{
    if (id == nullptr)
        return;
    delete[] id->owner_name;
    // The counterpart of the placement new in create: destructor first, then the whole block.
    id->~Zor_id();
    ::operator delete(static_cast<void*>(id));
}

void Zor_id::set_owner_name(const char* name)
{
    delete[] owner_name;
    owner_name = nullptr;
    if (name != nullptr) {
        std::size_t n = std::strlen(name);
        owner_name = new char[n + 1];
        std::memcpy(owner_name, name, n + 1);
    }
}

uint32_t Zor_id::hash() const
{
    uint32_t h = owner_nr;
    // Owner 2, references 10 and 11 and semantic number 1 give 2 + 21 + 997 = 1020. The sum
    // ignores the order of the references; equals does not.
    for (uint16_t i = 0; i < count; ++i)
        h += refs()[i].unique_nr;
    h += uint32_t(997 * int32_t(semantic_nr));
    return h;
}

bool Zor_id::equals(const Zor_id& other) const
{
    if (owner_nr != other.owner_nr || semantic_nr != other.semantic_nr || count != other.count)
        return false;
    for (uint16_t i = 0; i < count; ++i)
        if (refs()[i].unique_nr != other.refs()[i].unique_nr)
            return false;
    return true;
}

Zor_id* dbm_new_id(Zor_basket_rec*, uint32_t owner_nr, int16_t semantic_nr, uint16_t count,
                   Zor_object* const* objects)
{
    Zor_id* id = Zor_id::create(count);
    id->owner_nr = owner_nr;
    id->semantic_nr = semantic_nr;
    for (uint16_t i = 0; i < count; ++i) {
        Zor_object* o = objects != nullptr ? objects[i] : nullptr;
        id->refs()[i] = {o, o != nullptr ? o->get_unique_nr() : 0};
    }
    return id;
}

Zor_id* dbm_copy_id(const Zor_id* id)
{
    if (id == nullptr)
        return nullptr;
    Zor_id* copy = Zor_id::create(id->count);
    copy->owner_nr = id->owner_nr;
    copy->semantic_nr = id->semantic_nr;
    // The name is duplicated, since each record deletes its own.
    copy->set_owner_name(id->owner_name);
    for (uint16_t i = 0; i < id->count; ++i)
        copy->refs()[i] = id->refs()[i];
    return copy;
}

void dbm_free_id(Zor_id* id)
{
    Zor_id::destroy(id);
}
