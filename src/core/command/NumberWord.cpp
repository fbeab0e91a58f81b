#include "command/NumberWord.h"
