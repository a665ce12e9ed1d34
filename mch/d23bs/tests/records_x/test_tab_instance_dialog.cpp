#include "table_parts_fixture.h"
