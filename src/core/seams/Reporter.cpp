#include "seams/Reporter.h"
