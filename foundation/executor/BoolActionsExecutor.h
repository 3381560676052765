#pragma once
#include "foundation/executor/ActionsQueue.h"

namespace Zarvex::Executor {

// A queue of actions taking the new focus state.
class BoolActionsExecutor : public ActionsQueue<bool> {};

}  // namespace Zarvex::Executor
