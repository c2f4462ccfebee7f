// An X server of a test's own: Xvfb on a display number it picks itself
// (-displayfd), so parallel tests never meet, with openbox when the test needs
// a window manager and the monitors the test asks for (RandR 1.5 monitors).
// Everything it starts ends with it.
#pragma once

#include <sys/types.h>

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

namespace desktop {

struct MonitorBox {
  int x, y, width, height;  // X pixels; the first one listed is the primary
};

struct ServerOptions {
  int width = 1024;
  int height = 768;
  bool windowManager = false;
  std::vector<MonitorBox> monitors;  // none: the one of the screen's size
};

class XServer {
 public:
  explicit XServer(const ServerOptions& options);
  // A server someone else runs (weston's XWayland): only connects to it.
  explicit XServer(const std::string& display);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Empty when the server is up, else why not.
  const std::string& failure() const { return failure_; }
  const std::string& name() const { return name_; }  // ":N"
  Display* display() const { return display_; }      // the test's own connection
  // The server ends at once (SIGKILL), as a desktop session's end may take
  // it; the test's own connection is closed first (display() is then null).
  void kill();
  // The server stops answering (SIGSTOP) until it is thawed (SIGCONT).
  void freeze(bool frozen);

 private:
  void setMonitors(const std::vector<MonitorBox>& monitors);
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  std::string name_;
  std::string failure_;
  Display* display_ = nullptr;
};

// Runs a program to its end with DISPLAY set to the server; its exit code.
int runOn(const XServer& server, const std::string& commandLine);

// Polls until `done` holds or `ms` have passed; whether it held.
bool waitUntil(const std::function<bool()>& done, int ms = 10000);

}  // namespace desktop
