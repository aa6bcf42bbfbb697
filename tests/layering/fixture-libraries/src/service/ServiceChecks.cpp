#include "service/PrgTransferUnit.h"
