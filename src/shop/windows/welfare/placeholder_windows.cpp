/*
 * Logs a line and binds the close button during Init.
 */
#include "shop/windows/welfare/placeholder_windows.h"

namespace ZoHotfix {

void Window_SignIn::Init() {
  Log::Info("Test--->>>SignIn");
  OnTap(btnClose, &Window_SignIn::Close);
}

}  // namespace ZoHotfix
