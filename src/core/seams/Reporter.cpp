#include "core/seams/Reporter.h"
