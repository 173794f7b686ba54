// Not built yet: the design files are read by the data reader.
#include "data/designs.h"

void LoadDesigns() {}
