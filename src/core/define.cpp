/*
 * Holds both switches in one shared Switches object, so a value that is set shows in the next
 * read; until then both are false.
 */
#include "core/define.h"

#include "engine/kit/global.h"

namespace ZoModel::Define {
namespace {

struct Switches {
  bool isScriptVm = false;
  bool isEditorMode = false;
};

}  // namespace

bool IsScriptVm() {
  return Global<Switches>().isScriptVm;
}

void SetScriptVm(bool isScriptVm) {
  Global<Switches>().isScriptVm = isScriptVm;
}

bool IsEditorMode() {
  return Global<Switches>().isEditorMode;
}

void SetEditorMode(bool isEditorMode) {
  Global<Switches>().isEditorMode = isEditorMode;
}

}  // namespace ZoModel::Define
