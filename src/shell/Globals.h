#pragma once

// The program-wide instances live beside the controls (params/Globals.h); this header remains
// for the parts that still include it from the shell.
#include "params/Globals.h"
