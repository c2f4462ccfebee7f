// Image requests written straight into Xlib's output buffer, the way Xlib's
// own extensions write their requests (Xlibint.h): a present magnifies its
// pixels into the buffer itself, with no XImage made and no copy of the
// pixels kept, and the buffer goes out without the read of the connection
// that XFlush adds (the wait reads what came once, after the presents).
#include <poll.h>
#include <sys/socket.h>

#include <X11/Xlibint.h>
#undef min  // Xlibint.h's own, in the way of the standard library's
#undef max

#include <algorithm>
#include <cstdint>

#include "platform/portable/display/display_x11_requests.h"

namespace portable {
namespace detail {
namespace {

// What was written since the connection last polled writable, and the
// request it was written up to: while no other request came in between and
// little was written, the connection still has room (connectionTakesMore).
struct Written {
  const ::Display* connection = nullptr;
  unsigned long request = 0;
  size_t bytes = 0;
  size_t mayWrite = 0;  // bytes that may follow a poll without another
};
Written written;

// Sends what Xlib holds; what the server sent back stays unread.
void sendHeld(::Display* d) {
  if (d->bufptr == d->buffer) return;  // also: the buffer is not Xlib's to fill
  if (written.connection == d) written.bytes += size_t(d->bufptr - d->buffer);
  _XSend(d, nullptr, 0);
}

// The server's images take 32 bits a pixel in this host's byte order, or
// the other one (swapped); any other layout shows nothing.
struct ImageLayout {
  bool usable = false;
  bool swapped = false;
};

ImageLayout layoutOf(::Display* d, int depth) {
  ImageLayout layout;
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(d, &count);
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == depth) layout.usable = formats[i].bits_per_pixel == 32;
  }
  if (formats) XFree(formats);
  const uint16_t one = 1;
  bool hostLsb = *reinterpret_cast<const uint8_t*>(&one) == 1;
  layout.swapped = (ImageByteOrder(d) == LSBFirst) != hostLsb;
  return layout;
}

// One connection a program: its layout is read once.
const ImageLayout& layout(::Display* d, int depth) {
  static const ImageLayout found = layoutOf(d, depth);
  return found;
}

}  // namespace

bool imagesSwapped(::Display* d, int depth) { return layout(d, depth).swapped; }

size_t imageRequestPixels(::Display* d) {
  // While xcb holds the connection Xlib's buffer has no room: a flush hands
  // it back to Xlib (only xcb's own requests take it, which this program
  // does not send).
  if (d->bufmax == d->buffer) XFlush(d);
  // No longer than the server takes without the big-requests extension.
  size_t room = std::min(size_t(d->bufmax - d->buffer), size_t(XMaxRequestSize(d)) * 4);
  return room > SIZEOF(xPutImageReq) + 4 ? (room - SIZEOF(xPutImageReq)) / 4 : 0;
}

uint32_t* imageRequest(::Display* dpy, int depth, Window window, GC gc, int x, int y, int width, int height) {
  size_t bytes = size_t(width) * size_t(height) * 4;
  if (!layout(dpy, depth).usable || width <= 0 || height <= 0 || bytes > imageRequestPixels(dpy) * 4)
    return nullptr;
  LockDisplay(dpy);
  if (dpy->bufptr + SIZEOF(xPutImageReq) + bytes > dpy->bufmax) sendHeld(dpy);
  FlushGC(dpy, gc);
  xPutImageReq* req;
  GetReq(PutImage, req);
  req->drawable = window;
  req->gc = gc->gid;
  req->dstX = short(x);
  req->dstY = short(y);
  req->width = CARD16(width);
  req->height = CARD16(height);
  req->format = ZPixmap;
  req->depth = CARD8(depth);
  req->leftPad = 0;
  req->length += CARD16(bytes >> 2);
  // The pixels follow the request; the caller writes them before any other
  // call reaches Xlib (the program draws from one thread).
  uint32_t* pixels = reinterpret_cast<uint32_t*>(dpy->bufptr);
  dpy->bufptr += bytes;
  UnlockDisplay(dpy);
  SyncHandle();
  return pixels;
}

void sendRequests(::Display* d) {
  LockDisplay(d);
  sendHeld(d);
  if (written.connection == d) written.request = d->request;
  UnlockDisplay(d);
}

bool requestsHeld(::Display* d) { return d->bufptr != d->buffer; }

bool connectionTakesMore(::Display* d) {
  // A stream socket polls writable while at most a quarter of its send
  // buffer is taken (a Unix socket; a third left free for TCP), and xcb
  // waits for that answer before each write, so the question has to be
  // asked before a present. An answer still holds while no other request
  // went out and an eighth of the buffer has not been written since: what
  // a present writes then still fits without waiting, and the idle ticks
  // between two questions ask nothing.
  if (written.connection == d && written.request == d->request && written.bytes < written.mayWrite)
    return true;
  pollfd out = {ConnectionNumber(d), POLLOUT, 0};
  bool takes = poll(&out, 1, 0) > 0 && (out.revents & POLLOUT);
  if (written.connection != d) {
    int size = 0;
    socklen_t length = sizeof size;
    written = Written();
    written.connection = d;
    if (getsockopt(ConnectionNumber(d), SOL_SOCKET, SO_SNDBUF, &size, &length) == 0 && size > 0)
      written.mayWrite = size_t(size) / 8;
  }
  written.request = d->request;
  written.bytes = takes ? 0 : written.mayWrite;
  return takes;
}

}  // namespace detail
}  // namespace portable
