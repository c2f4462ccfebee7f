// Ending the session from outside on systems other than Windows: SIGTERM,
// SIGHUP and SIGINT stand for a logout or shutdown on Windows. The signal
// handler only notes the request; the next round of any message loop then
// sends every top-level window WM_QUERYENDSESSION and WM_ENDSESSION, as the
// system does on Windows, so the program saves from its normal code.
#pragma once

namespace portable {

// Installs the handlers for SIGTERM, SIGHUP and SIGINT. A request wakes the
// display's wait at once, so it is noticed promptly however idle the
// program is, with no periodic wake-up to look for it. Calling it again is
// harmless.
void endSessionOnSignals();

}  // namespace portable
