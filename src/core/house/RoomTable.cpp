#include "house/RoomTable.h"
