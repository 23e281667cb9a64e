// The results of the protocol layer's own operations; they never travel on the wire.
#pragma once

// POSIX has a macro R_OK, the flag of access(). Its headers come first so that none brings it back.
#include <fcntl.h>
#include <unistd.h>
#undef R_OK

namespace mirvala {

enum class RCResult_E {
    R_ERROR = -1,
    R_OK = 0,
    R_REGISTRY_IN_PAMAM_IS_NULL = 200,
    R_REGISTRY_OBJ_ALWAYS_EXIST = 201,
    R_REGISTRY_OBJ_NOT_EXIST = 202,
    R_REGISTRY_KEY_ALWAYS_EXIST = 203,
    R_REGISTRY_KEY_NOT_EXIST = 204,
    R_CHANNEL_NOT_EXIST = 205,
    R_CHANNEL_HAS_OWNER = 206,
    R_CHANNEL_ALL_HAS_OWNER = 207,
    R_APE_INVAILID_NODE_INFO = 400,
};

using enum RCResult_E;

} // namespace mirvala
