// The dimension record and its two variant parts.

#include "v2uru_t32/t32_dimension.h"
#include "v2uru_t32/t32_file.h"

#include <new>

namespace {

// Holds a dimension's common fields and one variant part, chosen by the dimension type, and moves
// both through the file. write and write_old share write_record; the old form leaves out text3,
// text4 and number4. Reading follows the same field order, with the format version deciding which
// fields are present, and hands over to the variant at the end, since its values close the record.
void write_triple(T32_File& file, const T32_triple& triple)
{
    for (double value : triple)
        file.write_real(value);
}

T32_triple read_triple(T32_File& file)
{
    T32_triple triple{};
    for (double& value : triple)
        value = file.read_real();
    return triple;
}

}  // namespace

void T32_Dimension::set_text2(const char* text, const T32_point& position)
{
    t32_copy_text(&text2_, text);
    // A null text2_ after a non-null text means the copy failed, so the old position stays.
    // Passing null on purpose clears the text and still sets the position.
    if (text == nullptr || !text2_.is_null())
        text2_position_ = position;
}

// With no text held, only the position is handed out and *text stays as the caller left it. When
// copying the text fails, the position is not written either.
void T32_Dimension::get_text2(std::string* text, T32_point* position) const
{
    if (text2_.is_null()) {
        *position = text2_position_;
        return;
    }
    try {
        *text = text2_.get();
    } catch (const std::bad_alloc&) {
        t32_report("Insufficient Memory");
        return;
    }
    *position = text2_position_;
}

void T32_Dimension::set_text34(const char* text3, const char* text4)
{
    t32_copy_text(&text3_, text3);
    t32_copy_text(&text4_, text4);
}

void T32_Dimension::set_int234(const std::array<int32_t, 2>& int23, int32_t int4)
{
    int2_ = int23[0];
    int3_ = int23[1];
    int4_ = int4;
}

void T32_Dimension::get_int234(std::array<int32_t, 2>* int23, int32_t* int4) const
{
    *int23 = {int2_, int3_};
    *int4 = int4_;
}

void T32_Dimension::set_point12(const T32_point& point1, const T32_point& point2)
{
    point1_ = point1;
    point2_ = point2;
}

void T32_Dimension::get_point12(T32_point* point1, T32_point* point2) const
{
    *point1 = point1_;
    *point2 = point2_;
}

void T32_Dimension::set_point34(const T32_point& point3, const T32_point& point4, int32_t int5, int32_t int6)
{
    point3_ = point3;
    point4_ = point4;
    int5_ = int5;
    int6_ = int6;
}

void T32_Dimension::get_point34(T32_point* point3, T32_point* point4, int32_t* int5, int32_t* int6) const
{
    *point3 = point3_;
    *point4 = point4_;
    *int5 = int5_;
    *int6 = int6_;
}

void T32_Dimension::set_point789(const T32_point& point7, const T32_point& point8, const T32_point& point9)
{
    point7_ = point7;
    point8_ = point8;
    point9_ = point9;
}

void T32_Dimension::get_point789(T32_point* point7, T32_point* point8, T32_point* point9) const
{
    *point7 = point7_;
    *point8 = point8_;
    *point9 = point9_;
}

// Type 2 gets a T32_Dim2 and every other type a T32_Dim. The previous variant is destroyed even
// when the type is unchanged, so set the type before filling the variant, and do not keep pointers
// to the old one. If memory runs out there is no variant, and write_record ends after the common
// fields.
void T32_Dimension::set_dim_type(int32_t type)
{
    dim_type_ = type;
    variant_.reset();
    try {
        if (type == 2)
            variant_ = std::make_unique<T32_Dim2>();
        else
            variant_ = std::make_unique<T32_Dim>();
    } catch (const std::bad_alloc&) {
        t32_report("Insufficient Memory");
    }
}

int T32_Dimension::write_record(T32_File& file, bool old)
{
    file.write_line("##9#");
    file.write_text(name_);
    file.write_text(text1_);
    file.write_long(changed_);
    file.write_long(int1_);
    file.write_long(dim_type_);
    file.write_real(real1_);
    file.write_real(real2_);
    file.write_long(int2_);
    file.write_long(int3_);
    file.write_text(text2_);
    t32_write_point(file, text2_position_);
    if (!old) {
        file.write_text(text3_);
        file.write_text(text4_);
    }
    file.write_long(int4_);
    for (const T32_point* point : {&point1_, &point2_, &point3_, &point4_})
        t32_write_point(file, *point);
    file.write_long(int5_);
    file.write_long(int6_);
    for (const T32_point* point : {&point5_, &point6_, &point7_, &point8_, &point9_})
        t32_write_point(file, *point);
    file.write_text(text5_);
    if (!old)
        write_number4(file);
    if (variant_)
        variant_->write(file);
    return 0;
}

int T32_Dimension::write(T32_File& file) { return write_record(file, false); }

int T32_Dimension::write_old(T32_File& file) { return write_record(file, true); }

int T32_Dimension::read(T32_File& file)
{
    const int32_t version = t32_format_version;
    // Texts are emptied first because some may not be in the record: a version 23 file has no
    // text3 or text4, and values from an earlier read must not remain.
    name_.reset();
    text1_.reset();
    text2_.reset();
    text5_.reset();
    text3_.reset();
    text4_.reset();
    int1_ = 0;
    file.read_text(&name_);
    file.read_text(&text1_);
    // A version below 20 leaves changed_ as it was.
    if (version >= 20)
        changed_ = file.read_long();
    int1_ = file.read_long();
    // Creates the matching empty variant now, though its values are read only after all the common
    // fields.
    set_dim_type(file.read_long());
    real1_ = file.read_real();
    real2_ = file.read_real();
    int2_ = file.read_long();
    int3_ = file.read_long();
    file.read_text(&text2_);
    text2_position_ = t32_read_point(file);
    if (version >= 30) {
        file.read_text(&text3_);
        file.read_text(&text4_);
    }
    int4_ = file.read_long();
    // The list holds pointers because the loop must assign to the members themselves; a list of
    // points would only hold copies.
    for (T32_point* point : {&point1_, &point2_, &point3_, &point4_})
        *point = t32_read_point(file);
    int5_ = file.read_long();
    int6_ = file.read_long();
    for (T32_point* point : {&point5_, &point6_, &point7_, &point8_, &point9_})
        *point = t32_read_point(file);
    file.read_text(&text5_);
    if (version >= 30)
        read_number4(file);
    // After a failed read the variant keeps its initial values. Otherwise the variant's result
    // becomes the result of the whole read.
    if (variant_ && file.get_status())
        return variant_->read(file);
    return 0;
}

void T32_Dim2::set_vectors(const T32_triple& vector1, const T32_triple& vector2, const T32_triple& vector3)
{
    vector1_ = vector1;
    vector2_ = vector2;
    vector3_ = vector3;
}

void T32_Dim2::get_vectors(T32_triple* vector1, T32_triple* vector2, T32_triple* vector3) const
{
    *vector1 = vector1_;
    *vector2 = vector2_;
    *vector3 = vector3_;
}

void T32_Dim2::set_texts(const std::array<const char*, text_count>& texts)
{
    for (std::size_t i = 0; i < texts_.size(); ++i)
        t32_copy_text(&texts_[i], texts[i]);
}

// The pointers lead into this object's own texts, so they hold only until a text is set or read
// again, or the object is destroyed. An entry is null where no text is held.
std::array<const char*, T32_Dim2::text_count> T32_Dim2::get_texts() const
{
    std::array<const char*, text_count> texts{};
    for (std::size_t i = 0; i < texts_.size(); ++i)
        texts[i] = texts_[i].get();
    return texts;
}

int T32_Dim2::write(T32_File& file)
{
    write_triple(file, vector1_);
    write_triple(file, vector2_);
    write_triple(file, vector3_);
    file.write_long(variant_number_);
    for (const T32_text& text : texts_)
        file.write_text(text);
    return 0;
}

// Must keep the order of write: three vectors of three reals, the variant number, then the fixed
// row of texts, which has no count in the file.
int T32_Dim2::read(T32_File& file)
{
    vector1_ = read_triple(file);
    vector2_ = read_triple(file);
    vector3_ = read_triple(file);
    variant_number_ = file.read_long();
    for (T32_text& text : texts_)
        file.read_text(&text);
    return 0;
}
