// Ending the session from outside on systems other than Windows: SIGTERM,
// SIGHUP and SIGINT stand for a logout or shutdown on Windows. The signal
// handler only notes the request; the next round of any message loop then
// sends every top-level window WM_QUERYENDSESSION and WM_ENDSESSION, as the
// system does on Windows, so the program saves from its normal code.
#pragma once

namespace portable {

// Installs the handlers for SIGTERM, SIGHUP and SIGINT. From then on the
// message loops' waits last at most a quarter of a second, so a request is
// noticed promptly however idle the program is.
void endSessionOnSignals();

}  // namespace portable
