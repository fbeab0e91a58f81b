#include "console/HeadlessConsole.h"
