#pragma once

// Base is the lowest room: this include climbs and closes a circle.
#include "data/record.h"
