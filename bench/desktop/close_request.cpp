/*
 * Opens its own connection to the X display for each call and sends the window a WM_PROTOCOLS
 * client message.
 */
#include "close_request.h"

#include <X11/Xlib.h>

#include <memory>
#include <stdexcept>

#include "children.h"

namespace Bench {

double AskToClose(const std::string& window) {
  const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) {
    throw std::runtime_error("cannot open the display");
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(window);
  event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] =
      static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display.get(), event.xclient.window, False, NoEventMask, &event);
  // Taken before the flush, as XSendEvent may only queue the request in Xlib's buffer; a time
  // taken afterwards would leave out the sending.
  const double asked = Now();
  XFlush(display.get());
  return asked;
}

}  // namespace Bench
