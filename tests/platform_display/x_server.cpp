/*
 * Starts Xvfb and openbox as child processes, connects to the server and ends both again. The
 * constructor keeps a fixed order: server, connection, monitors, window manager. The first of the
 * checked steps that fails fills failure_ and leaves out the rest, so callers look at failure()
 * before they use display(). A pid above 0 marks a child still to be stopped, which lets the
 * destructor run after kill().
 */
#include "tests/platform_display/x_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/extensions/Xrandr.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace desktop {
namespace {

// Returns the child's pid, or -1 when fork fails; a program that cannot be run shows only later,
// as a child that ends with 127.
pid_t spawn(const std::vector<std::string>& args, const std::string& display, int keepFd = -1) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  // The child would otherwise keep copies of the test's open files, the read end of the pipe among
  // them.
  for (int fd = 3; fd < 256; ++fd) {
    if (fd != keepFd) close(fd);
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::freopen("/dev/null", "w", stdout);
  std::freopen("/dev/null", "w", stderr);
  execvp(argv[0], argv.data());
  _exit(127);
}

// Gives the child about 2 seconds (100 times 20 ms) to end by itself, then forces it. It is reaped
// either way and pid becomes -1, so a second call does nothing.
void stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace

bool waitUntil(const std::function<bool()>& done, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    // Tested before the clock, so the condition is checked at least once even with ms at 0.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

XServer::XServer(const ServerOptions& options) {
  int fds[2];
  if (pipe(fds) != 0) {
    failure_ = "no pipe";
    return;
  }
  std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
  server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
                  "", fds[1]);
  // The parent's copy must go, or the read below would never see the end of the pipe if Xvfb dies
  // without writing a number.
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    failure_ = "Xvfb did not start";
    return;
  }
  name_ = ":" + number;
  display_ = XOpenDisplay(name_.c_str());
  if (!display_) {
    failure_ = "cannot connect to " + name_;
    return;
  }
  if (!options.monitors.empty()) setMonitors(options.monitors);
  if (options.windowManager) {
    windowManager_ = spawn({"openbox", "--sm-disable"}, name_);
    Atom selection = XInternAtom(display_, "WM_S0", False);
    if (!waitUntil([&] { return XGetSelectionOwner(display_, selection) != None; })) {
      failure_ = "openbox did not start";
      return;
    }
    // Openbox owns its selection before it has finished starting, and a
    // window mapped in between can stay unmapped for good (the program then waits
    // for it for ever): wait for its check window, and a little more.
    Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    bool ready = waitUntil([&] {
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      bool found = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False,
                                      AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
                   count > 0;
      if (data) XFree(data);
      return found;
    });
    if (!ready) {
      failure_ = "openbox did not finish starting";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
}

// server_ stays -1 here, so kill() and freeze() send no signal and the destructor only
// disconnects.
XServer::XServer(const std::string& display) : name_(display) {
  // XWayland may still be starting up when weston names it.
  waitUntil([&] { return (display_ = XOpenDisplay(name_.c_str())) != nullptr; });
  if (!display_) failure_ = "cannot connect to " + name_;
}

void XServer::kill() {
  // Closed before the server dies, because Xlib by default ends the whole program when it finds
  // its connection broken.
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
  if (windowManager_ > 0) ::kill(windowManager_, SIGKILL);
  if (server_ > 0) {
    ::kill(server_, SIGKILL);
    waitpid(server_, nullptr, 0);
    server_ = -1;
  }
  // Already killed above; this call reaps it.
  stop(windowManager_);
}

// A call on display() that waits for a reply blocks while the server is frozen.
void XServer::freeze(bool frozen) {
  if (server_ > 0) ::kill(server_, frozen ? SIGSTOP : SIGCONT);
}

XServer::~XServer() {
  // The server goes last, so that the window manager and the connection can close while it still
  // runs.
  stop(windowManager_);
  if (display_) XCloseDisplay(display_);
  stop(server_);
}

// Xvfb has one output; a monitor naming it replaces the output's own, the
// others are monitors without outputs, as a user would set them up.
void XServer::setMonitors(const std::vector<MonitorBox>& monitors) {
  Window root = DefaultRootWindow(display_);
  XRRScreenResources* resources = XRRGetScreenResources(display_, root);
  for (size_t i = 0; i < monitors.size(); ++i) {
    XRRMonitorInfo* m = XRRAllocateMonitor(display_, 1);
    std::string name = "TEST-" + std::to_string(i);
    m->name = XInternAtom(display_, name.c_str(), False);
    m->primary = i == 0;
    m->automatic = False;
    m->x = monitors[i].x;
    m->y = monitors[i].y;
    m->width = monitors[i].width;
    m->height = monitors[i].height;
    // The size in millimetres at 4 pixels each, about 102 dpi: 1024 pixels give 256 mm.
    m->mwidth = m->width / 4;
    m->mheight = m->height / 4;
    m->noutput = 0;
    if (i == 0 && resources && resources->noutput > 0) {
      m->noutput = 1;
      m->outputs[0] = resources->outputs[0];
    }
    XRRSetMonitor(display_, root, m);
    XRRFreeMonitors(m);
  }
  if (resources) XRRFreeScreenResources(resources);
  XSync(display_, False);
}

int runOn(const XServer& server, const std::string& commandLine) {
  // The line goes through the shell, and the DISPLAY prefix holds for its first command only.
  std::string line = "DISPLAY=" + server.name() + " " + commandLine;
  int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace desktop
