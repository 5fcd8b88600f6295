// What the generated message structs are made of, and the roles that they can have.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fields.h"

namespace Proto {

class Reader;
class Writer;

// A record that a message may lack. Reading an absent one throws std::bad_optional_access.
template <class T>
class Optional : public std::optional<T> {
 public:
  using std::optional<T>::optional;

  T& operator*() { return this->value(); }
  const T& operator*() const { return this->value(); }
  T* operator->() { return &this->value(); }
  const T* operator->() const { return &this->value(); }

  std::optional<T>& Unchecked() { return *this; }
  const std::optional<T>& Unchecked() const { return *this; }

  bool operator==(const Optional& other) const { return Unchecked() == other.Unchecked(); }
};

// Each role extends the ones that it derives from.
namespace Role {
struct Record {};
struct IMessage : Record {};
struct IRequest : IMessage {};
struct IResponse : IMessage {};
struct IActorMessage : IMessage {};
struct IActorRequest : IRequest {};
struct IActorResponse : IResponse {};
struct IActorLocationMessage : IActorRequest {};
struct IActorLocationRequest : IActorRequest {};
struct IActorLocationResponse : IActorResponse {};
struct IUserRequest : IRequest {};
struct IAdministratorRequest : IUserRequest {};
}  // namespace Role

template <class T, class Base>
concept Implements = std::is_base_of_v<Base, typename T::Role>;

// Any struct of the schema, records included.
template <class T>
concept Encodable = Implements<T, Role::Record>;

}  // namespace Proto

namespace ZoModel {

namespace Opcode {
inline constexpr uint16_t ActorResponse = 1;
inline constexpr uint16_t FrameMessage = 2;
inline constexpr uint16_t OneFrameMessage = 3;
}  // namespace Opcode

// May travel in a frame of its own.
template <class T>
concept IMessage = Proto::Implements<T, Proto::Role::IMessage>;

// Has RpcId.
template <class T>
concept IRequest = Proto::Implements<T, Proto::Role::IRequest>;

// Has RpcId, Error and Message.
template <class T>
concept IResponse = Proto::Implements<T, Proto::Role::IResponse>;

// Has ActorId, and is never matched to a call.
template <class T>
concept IActorMessage = Proto::Implements<T, Proto::Role::IActorMessage>;

}  // namespace ZoModel

namespace ZoHotfix {

using ZoModel::IActorMessage;
using ZoModel::IMessage;
using ZoModel::IRequest;
using ZoModel::IResponse;

}  // namespace ZoHotfix
