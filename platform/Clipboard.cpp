/*
 * Keeps the last text set in a process buffer and mirrors it to SDL's clipboard when a window
 * exists. Reading prefers SDL, so text copied in another program is seen, and falls back to the
 * buffer.
 */
#include "platform/Clipboard.h"

#include <SDL2/SDL.h>

#include <mutex>

#include "engine/core/EngineLoop.h"

namespace Platform {
namespace {
std::mutex g_lock;
std::string g_text;

bool HasWindowClipboard() {
    return Engine::EngineLoop::Window() != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

void Clipboard::SetText(std::string_view text) {
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_text.assign(text);
    }
    if (HasWindowClipboard()) {
        // SDL needs a NUL-terminated string, which a view does not promise.
        std::string copy(text);
        SDL_SetClipboardText(copy.c_str());
    }
}

std::string Clipboard::GetText() {
    if (HasWindowClipboard()) {
        if (char* text = SDL_GetClipboardText()) {
            std::string result(text);
            // SDL allocated this text, so it must go back through SDL_free once copied.
            SDL_free(text);
            return result;
        }
    }
    std::lock_guard<std::mutex> guard(g_lock);
    return g_text;
}

void Clipboard::Clear() {
    // SDL's clipboard stays as it is, so with a window GetText can still return text after this.
    std::lock_guard<std::mutex> guard(g_lock);
    g_text.clear();
}

}  // namespace Platform
