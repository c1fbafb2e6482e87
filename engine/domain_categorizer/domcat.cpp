#include "domcat.h"
