/*
 * Works out an emitter id from the signature of the calling function. One route writes a stack
 * text in the engine's form and parses the class name back out of it; the other takes the
 * declaring type, looks for a marked id and may fall back on the short type name, caching the
 * answer by type hash. Both rest on SplitSignature, which separates the qualified name from the
 * arguments.
 */
#include "foundation/logging/ZarLoggerUtils.h"

#include <functional>
#include <mutex>

#include "engine/core/Debug.h"
#include "foundation/logging/LogEmitterAttribute.h"

namespace Zarvex::Logging {
namespace {

// Splits "ret Ns::Type::Method(args) const [with ...]" into the qualified name "Ns::Type::Method"
// (template arguments and enclosing functions' argument lists removed) and the argument list.
void SplitSignature(std::string_view sig, std::string& name, std::string& args) {
    // Cut first, because the template suffix can hold parentheses that the search for the last ')'
    // would find.
    if (std::size_t with = sig.find(" [with "); with != std::string_view::npos) sig = sig.substr(0, with);
    // The function's own argument list is the last parenthesised group.
    std::size_t close = sig.rfind(')');
    std::size_t open = std::string_view::npos;
    if (close != std::string_view::npos) {
        int depth = 0;
        // Walks back from the last ')' counting nesting, so an argument list such as "(void
        // (*)(int))" is matched as a whole. The loop form visits index 0 and then stops without
        // wrapping the unsigned index.
        for (std::size_t i = close + 1; i-- > 0;) {
            if (sig[i] == ')')
                ++depth;
            else if (sig[i] == '(' && --depth == 0) {
                open = i;
                break;
            }
        }
    }
    std::string_view head = open == std::string_view::npos ? sig : sig.substr(0, open);
    args =
        open == std::string_view::npos ? std::string("()") : std::string(sig.substr(open, close - open + 1));
    // The name starts after the last blank outside brackets (the return type ends there).
    int depth = 0;
    // For "std::map<int, long> Ns::Box<int>::Get" the blank inside the brackets is ignored, so the
    // name starts at "Ns" and the next loop reduces it to "Ns::Box::Get".
    std::size_t start = 0;
    for (std::size_t i = 0; i < head.size(); ++i) {
        char c = head[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (c == ' ' && depth == 0)
            start = i + 1;
    }
    name.clear();
    depth = 0;
    for (char c : head.substr(start)) {
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0)
            name.push_back(c);
    }
}

std::string Dotted(std::string_view qualified) {
    std::string out;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        // Just a double colon becomes a dot; a single one is copied.
        if (qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(qualified[i]);
        }
    }
    return out;
}

// Guards the cache map; the accessor below takes no lock itself.
std::mutex g_cacheLock;

}  // namespace

std::unordered_map<std::size_t, std::optional<std::string>>& ZarLoggerUtils::LogEmitterIdByCallingType() {
    static std::unordered_map<std::size_t, std::optional<std::string>> cache(256);
    return cache;
}

std::string ZarLoggerUtils::FrameLine(std::string_view functionSignature) {
    std::string name, args;
    SplitSignature(functionSignature, name, args);
    std::size_t last = name.rfind("::");
    // A function with no qualifier has no type part, so its line carries no separating colon.
    if (last == std::string::npos) return name + args;
    // "void Ns::Type::Method(int)" becomes "Ns.Type:Method(int)". Arguments keep their "::".
    return Dotted(name.substr(0, last)) + ":" + name.substr(last + 2) + args;
}

std::string ZarLoggerUtils::DeclaringTypeName(std::string_view functionSignature) {
    std::string name, args;
    SplitSignature(functionSignature, name, args);
    std::size_t last = name.rfind("::");
    return last == std::string::npos ? std::string() : Dotted(name.substr(0, last));
}

std::string ZarLoggerUtils::StackTraceText(const CallerLocation& caller) {
    // These fixed frames stand in front of the caller's because the parser looks for the last
    // "Zarvex.Logging" and reads the line after it.
    return "Zarvex.Logging.ZarLoggerUtils:TryGetLogEmitterIdFromStacktrace(String&)\n"
           "Zarvex.Logging.ZarLogger:LogWithSeverity(String, LogSeverity, String)\n" +
           FrameLine(caller.function_name()) + "\n";
}

bool ZarLoggerUtils::TryGetLogEmitterIdFromStacktraceText(std::string_view text, std::string& id) {
    id.clear();
    if (text.empty()) return false;
    // The last match skips the logger's own frames. A caller inside Zarvex.Logging matches itself,
    // has no line after it and yields false.
    std::size_t marker = text.rfind("Zarvex.Logging");
    if (marker == std::string_view::npos || marker == text.size() - 1) return false;
    std::size_t lineBreak = text.find('\n', marker);
    if (lineBreak == std::string_view::npos || lineBreak == text.size() - 1) return false;
    std::size_t colon = text.find(':', lineBreak);
    if (colon == std::string_view::npos || colon == text.size() - 1) return false;
    // For a caller line "Zarvex.Store.DataCacheLocal:Load()" this is the text before the colon,
    // and the id becomes "DataCacheLocal".
    std::string_view frame = text.substr(lineBreak + 1, colon - lineBreak - 1);
    // A backtick ends the name, and a slash takes precedence over a dot, so "A.B/C`1" gives "C".
    std::size_t end = frame.find('`');
    if (end == std::string_view::npos) end = frame.size();
    std::string_view head = frame.substr(0, end);
    std::size_t start = head.rfind('/');
    if (start == std::string_view::npos) start = head.rfind('.');
    start = start == std::string_view::npos ? 0 : start + 1;
    id = std::string(head.substr(start));
    return true;
}

bool ZarLoggerUtils::TryGetLogEmitterIdFromStacktrace(std::string& id, const CallerLocation& caller) {
    std::string text = StackTraceText(caller);
    // Sent straight to the engine, since going through LogWithSeverity without an id would start
    // the inference again.
    Engine::Debug::Log(text);
    return TryGetLogEmitterIdFromStacktraceText(text, id);
}

bool ZarLoggerUtils::TryGetLogEmitterIdFromStackFrame(std::string& id, bool fallbackOnTypeName,
                                                      const CallerLocation& caller) {
    id.clear();
    std::string type = DeclaringTypeName(caller.function_name());
    if (type.empty()) return false;
    std::size_t hash = std::hash<std::string>{}(type);
    std::optional<std::string> found;
    {
        // Held across the lookup and insert so that a type is resolved once. IdOf takes its own
        // lock inside this one and never asks for this one, so the order can't deadlock.
        std::lock_guard<std::mutex> guard(g_cacheLock);
        auto& cache = LogEmitterIdByCallingType();
        auto it = cache.find(hash);
        if (it != cache.end()) {
            found = it->second;
        } else {
            found = LogEmitterAttribute::IdOf(type);
            if (!found && fallbackOnTypeName) {
                std::size_t dot = type.rfind('.');
                found = dot == std::string::npos ? type : type.substr(dot + 1);
            }
            // Misses are stored too. The first answer stays for the type, so marks have to be made
            // before its first lookup, and a later fallbackOnTypeName value has no effect on it.
            cache.emplace(hash, found);
        }
    }
    // A type marked with an empty id counts as having none.
    if (!found || found->empty()) return false;
    id = *found;
    return true;
}

}  // namespace Zarvex::Logging
