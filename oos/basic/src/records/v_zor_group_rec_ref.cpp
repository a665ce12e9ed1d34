/*
 * Refers to a group of objects that was handed over by a caller or built from a script's group.
 * The plain pointer names the group in use, while made_ owns each group taken or built and keeps
 * the earlier ones too, so replacing the current group does not invalidate older pointers.
 * Assignment copies the pointer alone, so the source must outlive the copy's use of a group it
 * owns.
 */
#include "basic_records/v_zor_group_rec_ref.h"

#include "basic_schema/basic_nodes_values.h"

#include "dbm/zor_group.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(Basic_zor_group_rec_ref, "zor_group_rec_ref")

Basic_zor_group_rec_ref::Basic_zor_group_rec_ref() = default;
Basic_zor_group_rec_ref::~Basic_zor_group_rec_ref() = default;

Basic_zor_group_rec_ref& Basic_zor_group_rec_ref::operator=(const Basic_zor_group_rec_ref& other)
{
    group = other.group;
    return *this;
}

void Basic_zor_group_rec_ref::take(std::unique_ptr<Zor_group_rec> taken)
{
    // The pointer is fetched before the move empties taken. Null clears group and adds nothing to
    // made_.
    group = taken.get();
    if (taken != nullptr)
        made_.push_back(std::move(taken));
}

BASIC_STUB_COPY(Basic_zor_group_rec_ref)

zor_boolean Basic_zor_group_rec_ref::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    element_pointer at = nullptr;
    if (!kex_group_get_first(cell->deref(), &at))
        return false;
    made_.push_back(std::make_unique<Zor_group_rec>());
    group = made_.back().get();
    for (; at != nullptr; kex_group_next(&at)) {
        Zor_object* object = nullptr;
        // An element that is no object fails the read with group already set to the new, partly
        // filled group.
        if (!basic_read_object(at, &object))
            return false;
        group->store_object(object);
    }
    return true;
}

BASIC_STUB_WRITE_TO_SYMBOL(Basic_zor_group_rec_ref)

BASIC_STUB_FILE_SLOTS(Basic_zor_group_rec_ref)

BASIC_NODE_OF(Basic_zor_group_rec_ref, n_basic_zor_group_rec_ref)

BASIC_STUB_COMPARISON(Basic_zor_group_rec_ref)

void Basic_zor_group_rec_ref::register_class()
{
    basic_record_pool<Basic_zor_group_rec_ref>("zor_group_rec_ref");
    basic_register_script_type("Basic_zor_group_rec_ref", {});
    static const Zor_version stamp("oos/basic/src/v_zor_group_rec_ref", __DATE__, __TIME__);
}
