#pragma once

// A record that needs a data type: data may include base.
#include "base/edition.h"
