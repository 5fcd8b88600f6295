#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/storage/files.h"
#include "shell/code/code_signature.h"
#include "shell/files/file_helper.h"

int main(int argc, char** argv) try {
  using namespace KwFramework;
  std::filesystem::path keyFile;
  std::string codeFile;
  bool isNewKey = false;
  CLI::App app("Signs a code file, and prints the public key for the setting CodePublicKey.");
  app.add_option("key", keyFile, "The file of the private key")->required();
  app.add_option("code", codeFile, "The file to sign; its signature is written beside it");
  app.add_flag("--new-key", isNewKey, "Make the key first. An existing file is never replaced");
  CLI11_PARSE(app, argc, argv);

  if (isNewKey) {
    if (std::filesystem::exists(keyFile)) {
      throw std::runtime_error(keyFile.string() + " exists already");
    }
    Engine::WriteFileAtomically(std::filesystem::absolute(keyFile),
                                CodeSignature::NewPrivateKey() + '\n');
  }
  const std::string key = FileHelper::ReadAllBytes(keyFile);
  if (!codeFile.empty()) {
    FileHelper::WriteAllText(std::filesystem::absolute(codeFile + CodeSignature::kSuffix),
                             CodeSignature::Sign(FileHelper::ReadAllBytes(codeFile), key) + '\n');
  }
  std::cout << CodeSignature::PublicKeyOf(key) << '\n';
  return 0;
} catch (const std::exception& error) {
  std::cerr << "tavrel-sign: " << error.what() << '\n';
  return 1;
}
