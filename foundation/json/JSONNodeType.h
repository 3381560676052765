#pragma once

namespace Zarvex::Json {

// The kind of a node, so callers can tell nodes apart without casts.
enum class JSONNodeType { Object, Array, String, Number, Bool, Null, LazyCreator, BasedClass };

}  // namespace Zarvex::Json
