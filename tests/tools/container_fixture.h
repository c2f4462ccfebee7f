// Small containers of each kind built in memory, for the codec and manifest
// tests.
#pragma once

#include "scratch_folder.h"
#include "tools/container.h"

// A frame container of 38 entries; entries 1 and 2 share one picture.
krtools::Container smallFrame();
// A button container of 41 entries, one picture for all.
krtools::Container smallButtons();
// A creature container with 2 pictures per form (n = 72), every motion
// showing pictures 0 and 1 of a form, and the fixture texts.
krtools::Container smallCreature();
