#include "params/Globals.h"
