#include "command/Parser.h"
