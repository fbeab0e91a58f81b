#include "console/Snapshot.h"
