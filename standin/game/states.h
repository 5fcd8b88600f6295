// One object of each type, made on first use: where a feature keeps what it must remember.
#pragma once

#include <concepts>
#include <map>
#include <memory>

namespace Server {

class States {
 public:
  // A type whose first values depend on its owner has a constructor that takes the owner.
  template <class T, class Owner>
  T& Get(Owner& owner) {
    std::shared_ptr<void>& state = states[&kKey<T>];
    if (!state) {
      if constexpr (std::constructible_from<T, Owner&>) {
        state = std::make_shared<T>(owner);
      } else {
        state = std::make_shared<T>();
      }
    }
    return *static_cast<T*>(state.get());
  }

 private:
  // Its address stands for the type. A typeid compares by name, and so would confuse the private
  // structs of two features that happen to be called the same.
  template <class T>
  static constexpr char kKey = 0;

  std::map<const void*, std::shared_ptr<void>> states;
};

}  // namespace Server
