#include "dialogs/DialogRules.h"
