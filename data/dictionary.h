#pragma once

// The whole data dictionary: every table and alias with its fields, keys, memos,
// access object and relation manager, and the globals that go with them.
#include "boat_tables.h"
#include "catalogue_tables.h"
#include "maintenance_tables.h"
#include "place_tables.h"
#include "settings_tables.h"
#include "globals.h"
#include "voyage_tables.h"
