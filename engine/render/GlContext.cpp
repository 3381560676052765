/*
 * Numbers each opened context from a counter that Closed leaves untouched, so a reopened context
 * gets a new number.
 */
#include "engine/render/GlContext.h"

namespace Engine {
namespace {
int g_current = 0;
int g_last = 0;
}  // namespace

int GlContext::Generation() {
    return g_current;
}
void GlContext::Opened() {
    g_current = ++g_last;
}
void GlContext::Closed() {
    g_current = 0;
}

}  // namespace Engine
