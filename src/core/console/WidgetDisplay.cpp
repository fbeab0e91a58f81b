#include "console/WidgetDisplay.h"
