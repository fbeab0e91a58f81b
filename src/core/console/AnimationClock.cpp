#include "console/CommandConsole.h"
