// Objects of a schema type made as a test's own class while the guard lives,
// so that a test can watch what the dialogs call on them.
#pragma once

#include "dbm/zor_node.h"
#include "dbm/zor_object.h"

template <class T>
class Dia_test_factory {
public:
    explicit Dia_test_factory(zor_node_rec* type)
        : spec_(static_cast<Zor_object_node_spec*>(type->special)), saved_(spec_->make_inst)
    {
        spec_->make_inst = [](Zor_basket_rec* basket, Zor_action* creator, uint32_t nr, Zor_id* id,
                              zor_node_rec* node) -> Zor_object* { return new T(basket, node, creator, nr, id, node); };
    }
    ~Dia_test_factory() { spec_->make_inst = saved_; }
    Dia_test_factory(const Dia_test_factory&) = delete;
    Dia_test_factory& operator=(const Dia_test_factory&) = delete;

private:
    Zor_object_node_spec* spec_;
    zor_fref_make_object_instance saved_;
};
