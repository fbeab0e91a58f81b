#include "house/Appliances.h"
