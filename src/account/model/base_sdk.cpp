/*
 * Implements the desktop's clipboard copy, and logs the name of each call that it cannot perform.
 */
#include "account/model/base_sdk.h"

#include "core/log.h"
#include "engine/host/platform.h"

namespace ZoModel {

void DefaultSdk::CopyClipBoard(Text info) {
  CopyToClipboard(info);
}

void DefaultSdk::Note(Text operation) {
  Log::Debug("DefaultSdk---{0}", operation);
}

}  // namespace ZoModel
