#pragma once

// The T32 exchange model: the file, its nineteen record kinds, their
// comparison classes and the reading of a whole file.
#include "v2uru_t32/t32_base.h"
#include "v2uru_t32/t32_body.h"
#include "v2uru_t32/t32_compare.h"
#include "v2uru_t32/t32_detail.h"
#include "v2uru_t32/t32_dimension.h"
#include "v2uru_t32/t32_edge.h"
#include "v2uru_t32/t32_file.h"
#include "v2uru_t32/t32_geometry.h"
#include "v2uru_t32/t32_hatch.h"
#include "v2uru_t32/t32_head.h"
#include "v2uru_t32/t32_reader.h"
#include "v2uru_t32/t32_segment.h"
#include "v2uru_t32/t32_sheet.h"
