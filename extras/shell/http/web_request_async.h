// A download that a flow can await, driven by the model layer's Update pass.
#pragma once

#include <optional>

#include "core/components/component.h"
#include "core/tasks/task.h"
#include "engine/web/web.h"

namespace ZoModel {

class WebRequestAsync : public Component {
 public:
  ZoTask<> DownloadAsync(const std::string& url);
  // From 0 to 1.
  float Progress() const { return Request ? Request.Progress() : 0; }
  size_t ByteDownloaded() const { return Request ? Request.BytesReceived() : 0; }

  void Update();

  WebRequest Request;
  // Fails the download in the next pass.
  bool isCancel = false;

 private:
  void OnDispose() override;

  std::optional<ZoTaskCompletionSource<>> tcs;
};

void RegisterWebRequest(TypeTable& types);

}  // namespace ZoModel
