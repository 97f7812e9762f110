#pragma once
// Plain records to and from JSON, with the members in the order they are listed.
//
// In the record's header (light: only nlohmann's forward declarations):
//     struct AuthRequest { std::string userId, idToken, authType, clientId; };
//     RM_JSON_DECLARE(AuthRequest)
// In its .cpp, in the same namespace, after #include "engine/json/Json.h":
//     RM_JSON_DEFINE(AuthRequest, userId, idToken, authType, clientId)
// Then json::toText(record) gives {"userId":"…","idToken":"…",…} with no spaces, in that
// order, and json::fromText<AuthRequest>(text) reads one back. Reading is lenient the way
// the game's wire records are: members not listed are ignored, a listed member that is
// missing or null keeps the record's default (empty, 0). A member of the wrong kind, or a
// value that is not an object, throws JsonError naming the record and the member.
#include <nlohmann/json_fwd.hpp>

#define RM_JSON_DECLARE(Type)                                                                                \
    void to_json(::nlohmann::json& j, const Type& t);                                                        \
    void from_json(const ::nlohmann::json& j, Type& t);                                                      \
    void to_json(::nlohmann::ordered_json& j, const Type& t);                                                \
    void from_json(const ::nlohmann::ordered_json& j, Type& t);

#define RM_JSON_DETAIL_TO(m) rm_json_j[#m] = rm_json_t.m;
#define RM_JSON_DETAIL_FROM(m)                                                                               \
    if (auto it = rm_json_j.find(#m); it != rm_json_j.end() && !it->is_null()) {                             \
        try {                                                                                                \
            it->get_to(rm_json_t.m);                                                                         \
        } catch (const ::nlohmann::json::exception& e) {                                                     \
            ::rm::json::detail::throwBadMember(rm_json_type, #m, e.what());                                  \
        }                                                                                                    \
    }

#define RM_JSON_DEFINE(Type, ...)                                                                            \
    namespace {                                                                                              \
    template <class J> void rmJsonWrite(J& rm_json_j, const Type& rm_json_t) {                               \
        rm_json_j = J::object();                                                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RM_JSON_DETAIL_TO, __VA_ARGS__))                            \
    }                                                                                                        \
    template <class J> void rmJsonRead(const J& rm_json_j, Type& rm_json_t) {                                \
        const char* rm_json_type = #Type;                                                                    \
        if (!rm_json_j.is_object())                                                                          \
            ::rm::json::detail::throwNotAnObject(rm_json_type, rm_json_j.type_name());                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(RM_JSON_DETAIL_FROM, __VA_ARGS__))                          \
    }                                                                                                        \
    }                                                                                                        \
    void to_json(::nlohmann::json& j, const Type& t) {                                                       \
        rmJsonWrite(j, t);                                                                                   \
    }                                                                                                        \
    void from_json(const ::nlohmann::json& j, Type& t) {                                                     \
        rmJsonRead(j, t);                                                                                    \
    }                                                                                                        \
    void to_json(::nlohmann::ordered_json& j, const Type& t) {                                               \
        rmJsonWrite(j, t);                                                                                   \
    }                                                                                                        \
    void from_json(const ::nlohmann::ordered_json& j, Type& t) {                                             \
        rmJsonRead(j, t);                                                                                    \
    }
