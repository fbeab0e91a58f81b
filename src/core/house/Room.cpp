#include "house/Room.h"
