#pragma once

// The comparison classes: thirteen element kinds ordered by key and then by
// one of their texts, so that collections of elements can be sorted and
// searched. T32_Compare_<X> adds the abstract compare to the element class
// X; Graphic<X> implements it. A text that is none orders as "".

#include "v2uru_t32/t32_body.h"
#include "v2uru_t32/t32_detail.h"
#include "v2uru_t32/t32_dimension.h"
#include "v2uru_t32/t32_edge.h"
#include "v2uru_t32/t32_hatch.h"
#include "v2uru_t32/t32_segment.h"
#include "v2uru_t32/t32_sheet.h"

#include <cstring>

template <class Element>
class T32_Compare : public Element {
public:
    // Negative, zero or positive as this element orders before, with or
    // after the other.
    virtual int compare(const Element& other) const = 0;
};

// OrderText gives the text that orders equal keys.
template <class Element, const char* (*OrderText)(const Element&)>
class T32_Graphic final : public T32_Compare<Element> {
public:
    int compare(const Element& other) const override
    {
        if (this->get_key() < other.get_key())
            return -1;
        if (this->get_key() > other.get_key())
            return 1;
        return std::strcmp(order_text(), text_of(other));
    }
    const char* order_text() const { return text_of(*this); }

private:
    static const char* text_of(const Element& element)
    {
        const char* text = OrderText(element);
        return text != nullptr ? text : "";
    }
};

// The sort comparison of a kind, for qsort and bsearch over arrays of
// element pointers.
template <class Ordered>
int t32_sort_compare(const void* first, const void* second)
{
    const Ordered* a = *static_cast<Ordered* const*>(first);
    const Ordered* b = *static_cast<Ordered* const*>(second);
    return a->compare(*b);
}

namespace t32_order {
inline const char* layout(const T32_Layout& e) { return e.get_ident(); }
inline const char* view(const T32_View& e) { return e.get_ident(); }
inline const char* body(const T32_Body& e) { return e.get_text(); }
inline const char* edge(const T32_Edge& e) { return e.get_name(); }
inline const char* segment(const T32_Segment& e) { return e.get_name(); }
inline const char* info(const T32_Info& e) { return e.get_name(); }
inline const char* dimension(const T32_Dimension& e) { return e.get_text1(); }
inline const char* hatch(const T32_Hatch& e) { return e.get_text(); }
inline const char* conli(const T32_Conli& e) { return e.get_name(); }
inline const char* sect_info(const T32_Sect_Inf& e) { return e.get_name(); }
inline const char* defsect_info(const T32_DefSect_Inf& e) { return e.get_name(); }
inline const char* det_info(const T32_Det_Inf& e) { return e.get_name(); }
inline const char* defdet_info(const T32_DefDet_Inf& e) { return e.get_name(); }
}  // namespace t32_order

using T32_Compare_Layout = T32_Compare<T32_Layout>;
using T32_Compare_View = T32_Compare<T32_View>;
using T32_Compare_Body = T32_Compare<T32_Body>;
using T32_Compare_Edge = T32_Compare<T32_Edge>;
using T32_Compare_Segm = T32_Compare<T32_Segment>;
using T32_Compare_Info = T32_Compare<T32_Info>;
using T32_Compare_Dim = T32_Compare<T32_Dimension>;
using T32_Compare_Hatch = T32_Compare<T32_Hatch>;
using T32_Compare_Conli = T32_Compare<T32_Conli>;
using T32_Compare_SectInfo = T32_Compare<T32_Sect_Inf>;
using T32_Compare_DefSectInfo = T32_Compare<T32_DefSect_Inf>;
using T32_Compare_DetInfo = T32_Compare<T32_Det_Inf>;
using T32_Compare_DefDetInfo = T32_Compare<T32_DefDet_Inf>;

using GraphicLayout = T32_Graphic<T32_Layout, &t32_order::layout>;
using GraphicView = T32_Graphic<T32_View, &t32_order::view>;
using GraphicBody = T32_Graphic<T32_Body, &t32_order::body>;
using GraphicEdge = T32_Graphic<T32_Edge, &t32_order::edge>;
using GraphicSegment = T32_Graphic<T32_Segment, &t32_order::segment>;
using GraphicInfo = T32_Graphic<T32_Info, &t32_order::info>;
using GraphicDimension = T32_Graphic<T32_Dimension, &t32_order::dimension>;
using GraphicHatch = T32_Graphic<T32_Hatch, &t32_order::hatch>;
using GraphicConli = T32_Graphic<T32_Conli, &t32_order::conli>;
using GraphicSectInfo = T32_Graphic<T32_Sect_Inf, &t32_order::sect_info>;
using GraphicDefSectInfo = T32_Graphic<T32_DefSect_Inf, &t32_order::defsect_info>;
using GraphicDetInfo = T32_Graphic<T32_Det_Inf, &t32_order::det_info>;
using GraphicDefDetInfo = T32_Graphic<T32_DefDet_Inf, &t32_order::defdet_info>;
