#include "core/paths.h"

std::string screenshotFolder = "screenshots";
