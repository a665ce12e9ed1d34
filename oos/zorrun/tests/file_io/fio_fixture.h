#pragma once

// A fresh model of the file test schema for every test, a scratch directory
// for the files it writes, and short ways to build, save, load and describe
// models.

#include "fio_schema.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

// The elements of a basket and of the baskets nested in it that still carry
// a marker's bit.
int fio_marked_elements(const Zor_basket_rec* basket, int depth = 0);

class Fio_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Zor_basket_rec* basket() const { return model_->get_user_rec(); }
    // A path in this test's scratch directory.
    std::string path(const char* name) const;

    Zor_action* run(zor_node_rec* action_node, std::initializer_list<std::pair<const char*, double>> values,
                    std::initializer_list<std::pair<const char*, Zor_object*>> objects = {});
    Zor_object* xy(double x, double y);
    Zor_object* offset(Zor_object* p, double d);
    Zor_action* shift(Zor_object* p, double dx);
    Zor_object* mid(std::initializer_list<Zor_object*> points);
    // A nested model (a layer) in the basket, made active.
    Zor_object* nested(Zor_basket_rec* in, const char* name);

    // Writes the model of the basket as a model file; whether the file is
    // complete and in place.
    bool save(Zor_basket_rec* basket, const std::string& file, uint8_t evaluated = 1);
    // A new model read from the file (none and ok false when it failed).
    Zor_object* load(const std::string& file, bool* ok = nullptr, bool keep_numbers = true);

    Zor_object* model_ = nullptr;
    std::string dir_;
};

std::string fio_read_bytes(const std::string& file);
// How many entries the directory holds (hidden ones too).
int fio_count_entries(const std::string& dir);
void fio_write_bytes(const std::string& file, const std::string& bytes);
// A text that describes a basket completely: objects in order with their
// state, actions by number with their parameters.
std::string fio_dump(Zor_basket_rec* basket);
