// The settings record, which the file server may replace whole. Servers write it by these names.
#pragma once

#include <string>

#include "core/fields.h"
#include "core/namespaces.h"

namespace KwFramework {

// Code, database and art each have a root of this type, so they can be set independently.
enum class AssetLoadPath { Editor, Persistent, StreamingAsset };
enum class HotfixCodeRunMode { ByScriptVm, ByReflection };
enum class AssetBundleManagerVersion { V1, V2_experiment };

struct GameConfig {
  GameConfig();

  // The login server's "IP:PORT".
  std::string ServerAddress() const;

  AssetLoadPath CodeRoot = AssetLoadPath::Editor;
  AssetLoadPath SQLRoot = AssetLoadPath::Editor;
  AssetLoadPath ArtRoot = AssetLoadPath::Editor;
  std::string CustomArtRoot;
  HotfixCodeRunMode CodeRunMode = HotfixCodeRunMode::ByScriptVm;
  // The member bears its type's name, so the type is written with its namespace to keep the two
  // apart.
  KwFramework::AssetBundleManagerVersion AssetBundleManagerVersion =
      KwFramework::AssetBundleManagerVersion::V1;
  bool IsDebuggerScriptVm = false;
  bool IsExcuteHotfixUnitTest = false;
  // Has no default here because the constructor fills it from LocalSettings.
  std::string FileServerUrl;
  std::string ServerAddreesIP;
  // Text like the IP, since ServerAddress simply joins the two with a colon.
  std::string ServerAddreesPort;
  bool IsHotfix = false;
  bool IsNeedNet = false;

  // A member is visited only if it is listed here, under the quoted name, so a new setting needs a
  // line in both places. Taking self as auto& lets one list serve both const and mutable records.
  static void VisitFields(auto& self, auto&& visit) {
    visit(Field{"CodeRoot"}, self.CodeRoot);
    visit(Field{"SQLRoot"}, self.SQLRoot);
    visit(Field{"ArtRoot"}, self.ArtRoot);
    visit(Field{"CustomArtRoot"}, self.CustomArtRoot);
    visit(Field{"CodeRunMode"}, self.CodeRunMode);
    visit(Field{"AssetBundleManagerVersion"}, self.AssetBundleManagerVersion);
    visit(Field{"IsDebuggerScriptVm"}, self.IsDebuggerScriptVm);
    visit(Field{"IsExcuteHotfixUnitTest"}, self.IsExcuteHotfixUnitTest);
    visit(Field{"FileServerUrl"}, self.FileServerUrl);
    visit(Field{"ServerAddreesIP"}, self.ServerAddreesIP);
    visit(Field{"ServerAddreesPort"}, self.ServerAddreesPort);
    visit(Field{"IsHotfix"}, self.IsHotfix);
    visit(Field{"IsNeedNet"}, self.IsNeedNet);
  }
};

}  // namespace KwFramework
