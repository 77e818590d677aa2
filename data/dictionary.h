#pragma once

// The whole data dictionary: every table and alias with its fields, keys, memos,
// access object and relation manager.
#include "boat_tables.h"
#include "catalogue_tables.h"
#include "maintenance_tables.h"
#include "place_tables.h"
#include "settings_tables.h"
#include "voyage_tables.h"
