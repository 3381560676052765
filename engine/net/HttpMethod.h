#pragma once

namespace Engine {

enum class HttpMethod { Get, Post, Put, Delete };

// The method's name on the wire ("GET", "POST", ...).
const char* ToString(HttpMethod method);

}  // namespace Engine
