#pragma once

// The script dialog widgets: widget objects of KEX programs on Motif.
#include "forms/forms_base.h"
#include "forms/forms_classes.h"
#include "forms/forms_display.h"
#include "forms/forms_events.h"
#include "forms/forms_tooltip.h"
#include "forms/forms_shapes.h"
#include "forms/forms_xservices.h"
