// The per-type operation arrays of GDGObject, in their fixed order. The NURBS
// cells forward to the curve's own operations; a two-object array's NURBS
// column swaps its operands into the NURBS row.

#include "core/gdg_offset_refusal.h"
#include "nurbs/nurbs_entries.h"
#include "gdglib/gdg_object.h"
#include "ops/gdg_ops.h"

// Pastes the operation name onto the line, arc and ellipse prefixes, so GDG_ENTRIES(Trim,
// GDGNurbsTrim) becomes {GDGLineTrim, GDGArcTrim, GDGEllipticTrim, GDGNurbsTrim}. Cells are
// reached by an object's type value, as in GDGObjectFootParameters[o.type], so their order must
// match the type numbering. The NURBS function is written by hand: where arrays share a function
// type, as SetStart and SetLength do, a wrong one in that cell still compiles.
#define GDG_ENTRIES(name, nurbs) {GDGLine##name, GDGArc##name, GDGElliptic##name, nurbs}

// If GDG_TYPE_COUNT grew past the four cells the macro fills, the extra cells would be null
// pointers without a compile error, so a new type means extending the macro and the 4 by 4 tables
// together.
const GDGObjectCopyGeometryFn GDGObjectCopyGeometry[GDG_TYPE_COUNT] =
    GDG_ENTRIES(CopyGeometry, GDGNurbsCopyGeometry);
const GDGObjectFreeGeometryFn GDGObjectFreeGeometry[GDG_TYPE_COUNT] =
    GDG_ENTRIES(FreeGeometry, GDGNurbsFreeGeometry);
const GDGObjectTranslateFn GDGObjectTranslate[GDG_TYPE_COUNT] = GDG_ENTRIES(Translate, GDGNurbsTranslate);

// Rows: first operand line, arc, ellipse, NURBS; columns: the second operand.
const GDGObjectPairIntersectFn GDGObjectIntersectInPlane[16] = {
    GDGIntersectLineLine, GDGIntersectLineArc, GDGIntersectLineElliptic, GDGObjectIntersectInPlaneSwapped,
    GDGObjectIntersectInPlaneSwapped, GDGIntersectArcArc, GDGIntersectArcElliptic, GDGObjectIntersectInPlaneSwapped,
    GDGObjectIntersectInPlaneSwapped, GDGObjectIntersectInPlaneSwapped, GDGIntersectEllipticElliptic,
    GDGObjectIntersectInPlaneSwapped,
    GDGNurbsIntersectInPlane, GDGNurbsIntersectInPlane, GDGNurbsIntersectInPlane,
    GDGNurbsIntersectInPlane,
};

// Here one function serves the six line, arc and ellipse pairs on and above the diagonal, and the
// pairs below it swap. Ellipse with line sits in row 2, column 0; its mirror in row 0, column 2
// holds GDGIntersectInSpaceConics. A swapped cell needs a mirror cell that does the work, or two
// swaps would call each other without end.
const GDGObjectPairIntersectFn GDGObjectIntersectInSpace[16] = {
    GDGIntersectInSpaceConics, GDGIntersectInSpaceConics, GDGIntersectInSpaceConics, GDGObjectIntersectInSpaceSwapped,
    GDGObjectIntersectInSpaceSwapped, GDGIntersectInSpaceConics, GDGIntersectInSpaceConics,
    GDGObjectIntersectInSpaceSwapped,
    GDGObjectIntersectInSpaceSwapped, GDGObjectIntersectInSpaceSwapped, GDGIntersectInSpaceConics,
    GDGObjectIntersectInSpaceSwapped,
    GDGNurbsIntersectInSpace, GDGNurbsIntersectInSpace, GDGNurbsIntersectInSpace,
    GDGNurbsIntersectInSpace,
};

// Arrays 6 and 7, the pair entry points, are functions (gdg_intersect_generic.cpp).

const GDGObjectCreateFn GDGObjectCreate[GDG_TYPE_COUNT] = GDG_ENTRIES(Create, GDGNurbsCreate);
const GDGObjectConstructCopyFn GDGObjectConstructCopy[GDG_TYPE_COUNT] =
    GDG_ENTRIES(ConstructCopy, GDGNurbsConstructCopy);
const GDGObjectConstructFn GDGObjectConstruct[GDG_TYPE_COUNT] = GDG_ENTRIES(Construct, GDGNurbsConstruct);
const GDGObjectPointTestFn GDGObjectPointOnCarrier[GDG_TYPE_COUNT] =
    GDG_ENTRIES(PointOnCarrier, GDGNurbsPointOnCarrier);
const GDGObjectRealArrayFn GDGObjectParametersAlongDirection[GDG_TYPE_COUNT] =
    GDG_ENTRIES(DirectionParameters, GDGNurbsDirectionParameters);
const GDGObjectTangentsFromPointFn GDGObjectTangentsFromPoint[GDG_TYPE_COUNT] =
    GDG_ENTRIES(TangentsFromPoint, GDGNurbsTangentsFromPoint);
// This array and GDGObjectFootParametersInPlane must keep the same function type and size, because
// gdg_projection.cpp picks one of them with a conditional expression before indexing it.
const GDGObjectRealArrayFn GDGObjectFootParameters[GDG_TYPE_COUNT] =
    GDG_ENTRIES(FootParameters, GDGNurbsFootParameters);
const GDGObjectPointParameterFn GDGObjectNearestParameterInSpace[GDG_TYPE_COUNT] =
    GDG_ENTRIES(NearestParameterInSpace, GDGNurbsNearestParameterInSpace);
const GDGObjectPointParameterFn GDGObjectParameterOf[GDG_TYPE_COUNT] =
    GDG_ENTRIES(ParameterOf, GDGNurbsParameterOf);
const GDGObjectParametersEqualFn GDGObjectParametersEqual[GDG_TYPE_COUNT] =
    GDG_ENTRIES(ParametersEqual, GDGNurbsParametersEqual);
const GDGObjectParameterInRangeFn GDGObjectParameterInRange[GDG_TYPE_COUNT] =
    GDG_ENTRIES(ParameterInRange, GDGNurbsParameterInRange);
// The parameter runs along the object's length: GDGArc::point_at and GDGElliptic::point_at turn a
// fraction into a parameter by multiplying it by that length.
const GDGObjectVectorAtFn GDGObjectPointAt[GDG_TYPE_COUNT] = GDG_ENTRIES(PointAt, GDGNurbsPointAt);
const GDGObjectParameterStepFn GDGObjectParameterStep[GDG_TYPE_COUNT] =
    GDG_ENTRIES(ParameterStep, GDGNurbsParameterStep);
const GDGObjectVectorAtFn GDGObjectTangentAt[GDG_TYPE_COUNT] = GDG_ENTRIES(TangentAt, GDGNurbsTangentAt);
const GDGObjectCurvatureAtFn GDGObjectCurvatureAt[GDG_TYPE_COUNT] =
    GDG_ENTRIES(CurvatureAt, GDGNurbsCurvatureAt);
const GDGObjectCutFn GDGObjectSetStart[GDG_TYPE_COUNT] = GDG_ENTRIES(SetStart, GDGNurbsSetStart);
const GDGObjectCutFn GDGObjectSetLength[GDG_TYPE_COUNT] = GDG_ENTRIES(SetLength, GDGNurbsSetLength);
const GDGObjectTrimFn GDGObjectTrim[GDG_TYPE_COUNT] = GDG_ENTRIES(Trim, GDGNurbsTrim);
const GDGObjectReverseFn GDGObjectReverse[GDG_TYPE_COUNT] = GDG_ENTRIES(Reverse, GDGNurbsReverse);
const GDGObjectRealArrayFn GDGObjectFootParametersInPlane[GDG_TYPE_COUNT] =
    GDG_ENTRIES(FootParametersInPlane, GDGNurbsFootParametersInPlane);
// The distance_to_point methods of lines, arcs and ellipses call their functions from this array
// directly and turn the result back into a point, so it must use the same scale as
// GDGObjectPointAt.
const GDGObjectPointParameterFn GDGObjectNearestParameter[GDG_TYPE_COUNT] =
    GDG_ENTRIES(NearestParameter, GDGNurbsNearestParameter);
const GDGObjectBoundingBoxFn GDGObjectBoundingBox[GDG_TYPE_COUNT] =
    GDG_ENTRIES(BoundingBox, GDGNurbsBoundingBox);
const GDGObjectPointTestFn GDGObjectPointOnCarrierInPlane[GDG_TYPE_COUNT] =
    GDG_ENTRIES(PointOnCarrierInPlane, GDGNurbsPointOnCarrierInPlane);

// Only two lines, and pairs with a NURBS curve, get a test of their own. The remaining pairs end
// in GDGObjectPairTrue, directly on or above the diagonal and after a swap below it.
const GDGObjectPairTestFn GDGObjectParallel[16] = {
    GDGLineParallelLine, GDGObjectPairTrue, GDGObjectPairTrue, GDGObjectParallelSwapped,
    GDGObjectParallelSwapped, GDGObjectPairTrue, GDGObjectPairTrue, GDGObjectParallelSwapped,
    GDGObjectParallelSwapped, GDGObjectParallelSwapped, GDGObjectPairTrue, GDGObjectParallelSwapped,
    GDGNurbsParallel, GDGNurbsParallel, GDGNurbsParallel, GDGNurbsParallel,
};

// Among lines, arcs and ellipses the swaps lie above the diagonal here, unlike in the tables
// before: line with arc goes to arc with line. Changing one half to another table's pattern
// without the other half would pair a swap with a swap.
const GDGObjectPairTestFn GDGObjectCoplanar[16] = {
    GDGObjectPairTrue, GDGObjectCoplanarSwapped, GDGObjectCoplanarSwapped, GDGObjectCoplanarSwapped,
    GDGObjectPairTrue, GDGObjectPairTrue, GDGObjectCoplanarSwapped, GDGObjectCoplanarSwapped,
    GDGObjectPairTrue, GDGObjectPairTrue, GDGObjectPairTrue, GDGObjectCoplanarSwapped,
    GDGNurbsCoplanar, GDGNurbsCoplanar, GDGNurbsCoplanar, GDGNurbsCoplanar,
};

// Lines, arcs and ellipses need no swaps among themselves: a line cannot share a carrier with an
// arc or ellipse, so those cells are GDGObjectPairFalse on both sides, and arc with ellipse has a
// function for each operand order.
const GDGObjectPairTestFn GDGObjectSameCarrier[16] = {
    GDGLineSameCarrier, GDGObjectPairFalse, GDGObjectPairFalse, GDGObjectSameCarrierSwapped,
    GDGObjectPairFalse, GDGArcSameCarrierArc, GDGArcSameCarrierElliptic, GDGObjectSameCarrierSwapped,
    GDGObjectPairFalse, GDGEllipticSameCarrierArc, GDGEllipticSameCarrierElliptic, GDGObjectSameCarrierSwapped,
    GDGNurbsSameCarrier, GDGNurbsSameCarrier, GDGNurbsSameCarrier, GDGNurbsSameCarrier,
};

const GDGObjectMatrixFn GDGObjectTransformRigid[GDG_TYPE_COUNT] =
    GDG_ENTRIES(TransformRigid, GDGNurbsTransformRigid);
const GDGObjectMatrixFn GDGObjectTransform[GDG_TYPE_COUNT] = GDG_ENTRIES(Transform, GDGNurbsTransform);
const GDGObjectMirrorAtLineFn GDGObjectMirrorAtLine[GDG_TYPE_COUNT] =
    GDG_ENTRIES(MirrorAtLine, GDGNurbsMirrorAtLine);
const GDGObjectRotateFn GDGObjectRotate[GDG_TYPE_COUNT] = GDG_ENTRIES(Rotate, GDGNurbsRotate);
// Lines and arcs only; the other cells refuse rather than leave a hole.
const GDGObjectOffsetFn GDGObjectOffset[GDG_TYPE_COUNT] = {GDGLineOffset, GDGArcOffset, GDGRefusedOffset,
                                                           GDGRefusedOffset};
const GDGObjectPlaneTestFn GDGObjectParallelToPlane[GDG_TYPE_COUNT] =
    GDG_ENTRIES(ParallelToPlane, GDGNurbsParallelToPlane);
const GDGObjectPlaneTestFn GDGObjectLiesInPlane[GDG_TYPE_COUNT] =
    GDG_ENTRIES(LiesInPlane, GDGNurbsLiesInPlane);
const GDGObjectMirrorAtPlaneFn GDGObjectMirrorAtPlane[GDG_TYPE_COUNT] =
    GDG_ENTRIES(MirrorAtPlane, GDGNurbsMirrorAtPlane);
const GDGObjectIntersectPlaneFn GDGObjectIntersectPlane[GDG_TYPE_COUNT] =
    GDG_ENTRIES(IntersectPlane, GDGNurbsIntersectPlane);

// Same layout as the intersection tables, so a pair reaches its function here in the same operand
// order as there; ellipse with arc, for instance, is swapped to arc with ellipse.
const GDGObjectPairTestFn GDGObjectMayIntersect[16] = {
    GDGConicMayIntersect, GDGConicMayIntersect, GDGConicMayIntersect, GDGObjectMayIntersectSwapped,
    GDGObjectMayIntersectSwapped, GDGConicMayIntersect, GDGConicMayIntersect, GDGObjectMayIntersectSwapped,
    GDGObjectMayIntersectSwapped, GDGObjectMayIntersectSwapped, GDGConicMayIntersect, GDGObjectMayIntersectSwapped,
    GDGNurbsMayIntersect, GDGNurbsMayIntersect, GDGNurbsMayIntersect,
    GDGNurbsMayIntersect,
};
