/*
 * Switches a listener mark between live and disposed; a cleared mark runs OnDispose() again when
 * next disposed.
 */
#include "foundation/event/ListenerRef.h"

namespace Zarvex::Services::DevTools::Event {

void ListenerRef::Dispose(bool disposing) {
    if (!disposing) {
        disposed = false;
        return;
    }
    if (disposed) return;
    OnDispose();
    disposed = true;
}

}  // namespace Zarvex::Services::DevTools::Event
