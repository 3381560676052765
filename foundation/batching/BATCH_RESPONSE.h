#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Batching {

// A processing function's answer for one batch.
enum class BATCH_RESPONSE : int {
    REMOVE = 0,                 // done: deleted from the store and the id list
    RETRY = 1,                  // kept for a later pass; the pass goes on
    STOP_PROCESSING_QUEUE = 2,  // kept; the pass ends at once
};

// Registers the enumeration with the type registry.
void RegisterBATCH_RESPONSE(Engine::TypeRegistry& registry);

}  // namespace Zarvex::Batching
