#include "command/Interpreter.h"
