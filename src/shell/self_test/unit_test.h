// The tests that the client can run on itself, on the device, and what they assert with.
#pragma once

#include <string>
#include <vector>

#include "core/namespaces.h"
#include "engine/kit/callback.h"

namespace KwFramework::UnitTest {

// A hotfix test runs only in the script VM.
enum class TestKind { UnitTest, HotfixUnitTest };

struct TestMethodData {
  std::string Name;
  std::string Des;
  Action body;
  // Smaller runs earlier.
  int Order = 0;
  TestKind kind = TestKind::UnitTest;
};

// A compiled test class is a row of the hotfix layer's table.
struct TestClass {
  std::string FullName;
  std::string Des;
  std::vector<TestMethodData> tests;
  // After each pass over the class, to put back what its tests have displaced.
  Action cleanUp;
};

// A failed assertion throws, and so ends its test.
namespace Assert {

void Log(bool ret, const std::string& failMessage);

inline bool IsTrue(bool b, const std::string& failMessage = "Fail") {
  Log(b, failMessage);
  return b;
}
inline bool IsPass(bool b, const std::string& failMessage = "Fail") {
  return IsTrue(b, failMessage);
}
inline bool IsFalse(bool b, const std::string& failMessage = "Fail") {
  return IsTrue(!b, failMessage);
}
bool Equals(const auto& obj, const auto& obj2, const std::string& failMessage = "Fail") {
  return IsTrue(obj == obj2, failMessage);
}
bool IsNull(const auto& o, const std::string& failMessage = "Fail") {
  return IsTrue(!o, failMessage);
}

}  // namespace Assert

// The framework's own test classes.
TestClass DataListenerTests();
TestClass SqliteTests();
TestClass DevResourceTests();
TestClass AssetsBundleTests();

}  // namespace KwFramework::UnitTest
