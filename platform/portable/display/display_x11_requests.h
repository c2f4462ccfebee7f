// Requests written into Xlib's output buffer (display_x11_requests.cpp).
// Only Xlib's types here: Xlibint.h, which its file needs, clashes with the
// rest of the layer's.
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>

namespace portable {
namespace detail {

// Whether the connection can take a present without waiting for the
// server: a frozen server must not hold the program (a stop request least
// of all), so while it reads nothing the presents wait instead.
bool connectionTakesMore(::Display* connection);
// A PutImage request of width x height pixels of the given depth at x, y,
// queued in Xlib's buffer: the place its pixels are to be written to, before
// any other Xlib call; null when the server takes no image of 32 bits a
// pixel, or it holds more than imageRequestPixels().
uint32_t* imageRequest(::Display* connection, int depth, Window window, GC gc, int x, int y, int width,
                       int height);
size_t imageRequestPixels(::Display* connection);
// The server's pixels have the other byte order than this host's.
bool imagesSwapped(::Display* connection, int depth);
// Sends the queued requests without reading what the server sent.
void sendRequests(::Display* connection);
// Whether Xlib holds requests not sent yet.
bool requestsHeld(::Display* connection);

}  // namespace detail
}  // namespace portable
