#include "house/House.h"
