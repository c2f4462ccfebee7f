// The hint the main caption strip shows while the pointer is over one of the
// main window's controls.
#pragma once

// The hint for a control's identifier (a command id, or 500 for the caption
// strip); the stay-on-top text depends on stayOnTop at the time of the call.
// Returns nullptr for any other value, such as the key-state flags of a plain
// pointer move over the stage.
const char* commandHint(unsigned int id);
