// The narrower roles of a message, as concepts. Those that the sessions need are in message.h.
#pragma once

#include <concepts>

#include "proto/message.h"

namespace ZoModel {

// These have ActorId.
template <class T>
concept IActorRequest = Proto::Implements<T, Proto::Role::IActorRequest>;
template <class T>
concept IActorLocationMessage = Proto::Implements<T, Proto::Role::IActorLocationMessage>;
template <class T>
concept IActorLocationRequest = Proto::Implements<T, Proto::Role::IActorLocationRequest>;

// These answer them.
template <class T>
concept IActorResponse = Proto::Implements<T, Proto::Role::IActorResponse>;
template <class T>
concept IActorLocationResponse = Proto::Implements<T, Proto::Role::IActorLocationResponse>;

// Has UserId.
template <class T>
concept IUserRequest = Proto::Implements<T, Proto::Role::IUserRequest>;

// Also has Account and Password.
template <class T>
concept IAdministratorRequest = Proto::Implements<T, Proto::Role::IAdministratorRequest>;

}  // namespace ZoModel

namespace ZoHotfix {

using ZoModel::IActorLocationMessage;
using ZoModel::IActorLocationRequest;
using ZoModel::IActorLocationResponse;
using ZoModel::IActorRequest;
using ZoModel::IActorResponse;
using ZoModel::IAdministratorRequest;
using ZoModel::IUserRequest;

struct User;

// A user's request that names the user and the session. No message of the schema is one so far.
template <class T>
concept IUserActorRequest = IUserRequest<T> && requires(T request) {
  { *request.User } -> std::same_as<User&>;
  { request.SessionActorId } -> std::same_as<int64_t&>;
};

}  // namespace ZoHotfix
