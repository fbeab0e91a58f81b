#include "command/Vocabulary.h"
