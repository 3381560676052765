#pragma once
#include "foundation/executor/ActionsQueue.h"

namespace Zarvex::Executor {

// A queue of parameterless actions (the update, late update and physics step phases).
class ActionsExecutor : public ActionsQueue<> {};

}  // namespace Zarvex::Executor
