#include "core/log.h"

#include "core/define.h"

std::string ZoHotfix::ExceptionHelper::ToStr(const std::exception& error) {
  if (!Define::IsScriptVm()) {
    return Describe(error);
  }
  const auto* script = dynamic_cast<const ScriptStackTrace*>(&error);
  return Format("{0} \n\n {1}", script ? script->StackTrace : "", Describe(error));
}

namespace Zo {

template <class Layer>
void Log<Layer>::Error(const std::exception& error) {
  if constexpr (std::same_as<Layer, ModelLayer>) {
    Console::Exception(error);
  } else {
    Console::Error(ZoHotfix::ExceptionHelper::ToStr(error));
  }
}

template <class Layer>
void Log<Layer>::Error(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    Error(known);
  } catch (...) {
    Console::Exception(error);
  }
}

template class Log<ModelLayer>;
template class Log<HotfixLayer>;

}  // namespace Zo
