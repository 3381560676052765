#include "foundation/json/JSON.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <forward_list>
#include <memory>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONBool.h"
#include "foundation/json/JSONException.h"
#include "foundation/json/JSONNodeArena.h"
#include "foundation/json/JSONNumber.h"
#include "foundation/json/JSONObject.h"
#include "foundation/json/JSONString.h"
#include "foundation/json/StringBuilderPool.h"

namespace Zarvex::Json {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadHex4(std::string_view text, std::size_t at, unsigned& unit) {
    if (at + 4 > text.size()) return false;
    unit = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        int d = HexDigit(text[at + k]);
        if (d < 0) return false;
        unit = unit * 16 + static_cast<unsigned>(d);
    }
    return true;
}

void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// What an escape other than \\u stands for: b f n r t their controls, any other character itself.
char SimpleEscape(char c) {
    switch (c) {
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return c;
    }
}

enum class EscapeResult { Ok, AtEnd, BadUnicode };

// Reads the escape whose backslash is at text[i]; leaves i on its last character. A surrogate pair
// written as two escapes gives one character, a lone surrogate U+FFFD.
EscapeResult ReadEscape(std::string_view text, std::size_t& i, std::string& out) {
    if (i + 1 >= text.size()) return EscapeResult::AtEnd;
    char c = text[++i];
    switch (c) {
        case 'u': {
            unsigned unit;
            if (!ReadHex4(text, i + 1, unit)) return EscapeResult::BadUnicode;
            i += 4;
            unsigned cp = unit;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                unsigned low;
                if (i + 6 < text.size() && text[i + 1] == '\\' && text[i + 2] == 'u' &&
                    ReadHex4(text, i + 3, low) && low >= 0xDC00 && low <= 0xDFFF) {
                    cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                } else {
                    cp = 0xFFFD;
                }
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                cp = 0xFFFD;
            }
            AppendUtf8(out, cp);
            break;
        }
        default:
            out += SimpleEscape(c);
    }
    return EscapeResult::Ok;
}

// The characters that end a run: outside quotes (bit 1), inside quotes (bit 2).
constexpr unsigned char kOutside = 1, kInside = 2;
constexpr auto kStops = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned char c : {'{', '}', '[', ']', ':', ',', '"', '\r', '\n', ' ', '\t', '\\'})
        table[c] |= kOutside;
    for (unsigned char c : {'"', '\\', '\r', '\n'}) table[c] |= kInside;
    return table;
}();

bool IsSpecialOutsideQuotes(char c) {
    return kStops[static_cast<unsigned char>(c)] & kOutside;
}

// The position of the first character with a meaning inside quotes at or after i, or n. Sixteen
// characters at a time where the machine compares them at once, else eight: a word has none of
// them when no byte equals any of the four.
std::size_t FindQuotedStop(const char* text, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), cr = _mm_set1_epi8('\r'),
                  lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)),
                         _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        if (int mask = _mm_movemask_epi8(hits))
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    auto hasByte = [](std::uint64_t word, unsigned char b) {
        std::uint64_t x = word ^ (kOnes * b);
        return (x - kOnes) & ~x & kHighs;
    };
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text + i, 8);
        std::uint64_t found =
            hasByte(word, '"') | hasByte(word, '\\') | hasByte(word, '\r') | hasByte(word, '\n');
        // The lowest flag is exact (a false one only ever sits above a true one); bytes are read
        // in memory order only on little-endian machines.
        if (found && std::endian::native == std::endian::little)
            return i + static_cast<std::size_t>(std::countr_zero(found)) / 8;
        if (found) break;
    }
    while (i < n && !(kStops[static_cast<unsigned char>(text[i])] & kInside)) ++i;
    return i;
}

bool EqualsLower(std::string_view token, const char* lower, std::size_t size) {
    if (token.size() != size) return false;
    for (std::size_t i = 0; i < size; ++i) {
        char c = token[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

}  // namespace

struct JSON::Reader {
    explicit Reader(std::size_t textSize)
        : arena(textSize), lists(TakeLists()), stack(lists->stack), pending(lists->pending) {}
    ~Reader();

    // An open container. What is read into it waits in `pending` from `start` on and goes in when
    // it closes, so its block is cut once, at its final size, next to its nodes.
    struct Open {
        JSONObject* object;  // one of the two
        JSONArray* array;
        JSONValue owned;  // the container when its parent does not hold it
        std::size_t start;
    };
    // The key is a view of the text or of builtKeys; empty in an array.
    using Pending = std::pair<std::string_view, JSONValue>;

    // The working lists, kept per thread between readings, so that reading a small document
    // allocates nothing for them.
    struct Lists {
        std::vector<Open> stack;
        std::vector<Pending> pending;
    };
    static std::unique_ptr<Lists> TakeLists();
    struct SpareLists {
        std::unique_ptr<Lists> lists;
        ~SpareLists();
    };
    static thread_local bool listsGone;
    static thread_local SpareLists spareLists;
    // Lists grown past this are not kept, so one huge document does not pin their memory.
    static constexpr std::size_t kKeptEntries = 4096;

    // Declared first, so it is sealed after the reader's own handles are gone.
    JSONNodeArena arena;
    std::unique_ptr<Lists> lists;
    std::vector<Open>& stack;
    std::vector<Pending>& pending;
    std::forward_list<std::string> builtKeys;  // keys that are not a plain run of the text
    // The last container closed with nothing open around it; adds go straight into it.
    JSONValue closed;
    // The context: the innermost open container, else `closed`, seen as what it is (the reader
    // makes only these two).
    JSONObject* ctxObject = nullptr;
    JSONArray* ctxArray = nullptr;
    // The token in progress is a piece of the text while it is one plain run; anything else (an
    // escape, a dropped line break, a second run) builds it in `token`.
    const char* tokenBegin = nullptr;
    std::size_t tokenSize = 0;
    bool tokenBuilt = false;
    std::string token;  // from the pool once a token is built
    bool tokenPooled = false;
    // A token that is one plain decimal run, already read while it was scanned.
    const char* numberBegin = nullptr;
    std::size_t numberSize = 0;
    double number = 0;
    bool TokenIsReadNumber() const {
        return numberBegin && !tokenBuilt && tokenBegin == numberBegin && tokenSize == numberSize;
    }
    // The key read before ':', likewise.
    std::string_view name;
    bool nameBuilt = false;
    std::string nameStore;
    bool quoteMode = false;
    bool tokenIsQuoted = false;

    std::string_view Token() const {
        return tokenBuilt ? std::string_view(token) : std::string_view(tokenBegin, tokenSize);
    }
    void BuildToken() {
        if (tokenBuilt) return;
        if (!tokenPooled) {
            token = StringBuilderPool::Get();
            tokenPooled = true;
        }
        token.assign(tokenBegin ? tokenBegin : "", tokenSize);
        tokenBuilt = true;
    }
    void AppendToToken(const char* run, std::size_t size) {
        if (!tokenBuilt) {
            if (!tokenBegin) {
                tokenBegin = run;
                tokenSize = size;
                return;
            }
            if (tokenBegin + tokenSize == run) {
                tokenSize += size;
                return;
            }
            BuildToken();
        }
        token.append(run, size);
    }
    void ClearToken() {
        numberBegin = nullptr;
        tokenBegin = nullptr;
        tokenSize = 0;
        tokenBuilt = false;
        token.clear();
    }
    // The token becomes the key.
    void TakeName() {
        if (tokenBuilt) {
            std::swap(nameStore, token);
            name = nameStore;
        } else {
            name = std::string_view(tokenBegin, tokenSize);
        }
        nameBuilt = tokenBuilt;
        ClearToken();
    }
    void ClearName() {
        name = {};
        nameBuilt = false;
    }

    bool HasContext() const { return ctxObject || ctxArray; }

    void SetContext(JSONObject* object, JSONArray* array) {
        ctxObject = object;
        ctxArray = array;
    }
    void SetContextToTop() {
        if (!stack.empty())
            SetContext(stack.back().object, stack.back().array);
        else
            SetContext(closed.As<JSONObject>(), closed.As<JSONArray>());
    }

    // False when the add drops the node (an object's entry without a key), which is then left
    // where it was.
    bool AddToContext(JSONValue&& node) {
        // An object's filtered add drops an entry without a key.
        if (ctxObject && name.empty()) return false;
        if (!stack.empty()) {
            std::string_view key;
            if (ctxObject) key = nameBuilt ? std::string_view(builtKeys.emplace_front(name)) : name;
            pending.emplace_back(key, std::move(node));
        } else if (ctxObject) {
            ctxObject->AppendRead(name, std::move(node));
        } else {
            ctxArray->AppendRead(std::move(node));
        }
        return true;
    }

    void OpenContainer(bool object) {
        JSONValue container = object ? arena.Make<JSONObject>() : arena.Make<JSONArray>();
        JSONNode* node = container.Node();
        auto* asObject = object ? static_cast<JSONObject*>(node) : nullptr;
        auto* asArray = object ? nullptr : static_cast<JSONArray*>(node);
        // The parent's entry holds the container from here on; else the stack does.
        bool held = HasContext() && AddToContext(std::move(container));
        stack.push_back({asObject, asArray, held ? JSONValue() : std::move(container), pending.size()});
        SetContext(asObject, asArray);
    }

    // Moves what waits for the innermost open container into it.
    void Fill(Open& open) {
        Pending* first = pending.data() + open.start;
        std::size_t count = pending.size() - open.start;
        if (open.object)
            open.object->FillRead(first, count, arena);
        else
            open.array->FillRead(first, count, arena);
        pending.resize(open.start);
    }

    JSONValue Handle(const Open& open) {
        if (open.owned.HasNode()) return open.owned;
        return open.object ? JSONValue(open.object) : JSONValue(open.array);
    }

    void Close() {
        Fill(stack.back());
        if (stack.size() == 1) closed = Handle(stack.back());
        stack.pop_back();
        SetContextToTop();
    }

    // The reading's root: the innermost container still open, else the last one closed.
    JSONValue Finish() {
        for (std::size_t k = stack.size(); k-- > 0;) Fill(stack[k]);
        return stack.empty() ? std::move(closed) : Handle(stack.back());
    }

    JSONValue MakeText() {
        std::string_view text = Token();
        return arena.Make<JSONString>(text.data(), text.size());
    }

    // Turns the finished token into a node and adds it to the container under the pending key.
    void AddToken() {
        if (tokenIsQuoted) {
            // An object's filtered add drops empty texts; an array keeps them.
            if (Token().empty() && ctxObject) return;
            AddToContext(MakeText());
        } else if (TokenIsReadNumber()) {
            AddToContext(arena.Make<JSONNumber>(number));
        } else if (EqualsLower(Token(), "true", 4)) {
            AddToContext(arena.Make<JSONBool>(true));
        } else if (EqualsLower(Token(), "false", 5)) {
            AddToContext(arena.Make<JSONBool>(false));
        } else if (EqualsLower(Token(), "null", 4)) {
            // every add drops it
        } else {
            double number;
            if (JSONNumber::TryReadNumber(Token(), number))
                AddToContext(arena.Make<JSONNumber>(number));
            else
                AddToContext(MakeText());
        }
    }

    // Commits the token in progress; false when no container is open.
    bool Commit() {
        if (Token().empty() && !tokenIsQuoted) return true;
        if (!HasContext()) return false;
        AddToken();
        return true;
    }

    const char* Run(std::string_view text) {
        const std::size_t n = text.size();
        for (std::size_t i = 0; i < n; ++i) {
            char c = text[i];
            if (quoteMode) {
                // Reads on to the closing quote (or the end): plain runs, escapes, dropped breaks.
                // Once the token is built, runs and escapes gather in a small buffer, so that a
                // text dense with escapes costs one append per buffer, not two per escape.
                char buffer[256];
                std::size_t used = 0;
                auto flush = [&] {
                    token.append(buffer, used);
                    used = 0;
                };
                auto put = [&](const char* run, std::size_t size) {
                    if (used + size > sizeof buffer) {
                        flush();
                        if (size > sizeof buffer) {
                            token.append(run, size);
                            return;
                        }
                    }
                    std::memcpy(buffer + used, run, size);
                    used += size;
                };
                for (;;) {
                    std::size_t start = i;
                    i = FindQuotedStop(text.data(), i, n);
                    if (tokenBuilt)
                        put(text.data() + start, i - start);
                    else
                        AppendToToken(text.data() + start, i - start);
                    if (i >= n) break;
                    c = text[i];
                    if (c == '"') {
                        quoteMode = false;
                        break;
                    }
                    if (c != '\\') {
                        ++i;  // line breaks are dropped, inside quotes too
                        continue;
                    }
                    BuildToken();
                    if (i + 1 < n && text[i + 1] != 'u') {
                        char escaped = SimpleEscape(text[i + 1]);
                        put(&escaped, 1);
                        i += 2;
                        continue;
                    }
                    flush();
                    switch (ReadEscape(text, i, token)) {
                        case EscapeResult::Ok:
                            break;
                        case EscapeResult::AtEnd:
                            return JSON::QuotationMarksMessedUp;
                        case EscapeResult::BadUnicode:
                            return JSON::BadUnicodeEscape;
                    }
                    ++i;
                }
                flush();
                continue;
            }
            switch (c) {
                case '{':
                case '[': {
                    OpenContainer(c == '{');
                    ClearName();
                    ClearToken();
                    break;
                }
                case '}':
                case ']': {
                    if (stack.empty()) return JSON::TooManyClosingBrackets;
                    // The token before the bracket still goes into the closing container.
                    if (!Commit()) return JSON::ValueOutsideContainer;
                    Close();
                    ClearName();
                    ClearToken();
                    tokenIsQuoted = false;
                    break;
                }
                case ':':
                    TakeName();
                    tokenIsQuoted = false;
                    break;
                case ',':
                    if (!Commit()) return JSON::ValueOutsideContainer;
                    ClearName();
                    ClearToken();
                    tokenIsQuoted = false;
                    break;
                case '"':
                    quoteMode = true;
                    tokenIsQuoted = true;
                    break;
                case '\r':
                case '\n':
                case ' ':
                case '\t':
                    break;
                case '\\':
                    ++i;
                    break;  // outside quotes the backslash and its character are skipped
                default: {
                    // A number standing alone is read as it is scanned.
                    if (!tokenBegin && !tokenBuilt && (c == '-' || (c >= '0' && c <= '9'))) {
                        std::size_t length = JSONNumber::ReadLeadingDecimal(text.substr(i), number);
                        if (length && (i + length == n || IsSpecialOutsideQuotes(text[i + length]))) {
                            AppendToToken(text.data() + i, length);
                            numberBegin = tokenBegin;
                            numberSize = length;
                            i += length - 1;
                            break;
                        }
                    }
                    std::size_t start = i;
                    while (i + 1 < n && !IsSpecialOutsideQuotes(text[i + 1])) ++i;
                    AppendToToken(text.data() + start, i + 1 - start);
                }
            }
        }
        if (quoteMode) return JSON::QuotationMarksMessedUp;
        return nullptr;
    }
};

// Set when this thread's spare lists are gone (thread exit); readings then make their own.
thread_local bool JSON::Reader::listsGone = false;
thread_local JSON::Reader::SpareLists JSON::Reader::spareLists;
JSON::Reader::SpareLists::~SpareLists() {
    listsGone = true;
}

std::unique_ptr<JSON::Reader::Lists> JSON::Reader::TakeLists() {
    if (!listsGone && spareLists.lists) return std::move(spareLists.lists);
    return std::make_unique<Lists>();
}

JSON::Reader::~Reader() {
    pending.clear();
    stack.clear();
    if (listsGone || spareLists.lists || pending.capacity() > kKeptEntries || stack.capacity() > kKeptEntries)
        return;
    spareLists.lists = std::move(lists);
}

JSON::ParseResult JSON::TryParse(std::string_view text) {
    ParseResult result;
    if (text.empty()) return result;
    // A JSON text sent as a quoted text.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    Reader reader(text.size());
    const char* error = reader.Run(text);
    if (reader.tokenPooled) StringBuilderPool::Return(std::move(reader.token));
    if (error)
        result.Error = error;
    else
        result.Root = reader.Finish();
    return result;
}

JSONValue JSON::Parse(std::string_view text) {
    ParseResult result = TryParse(text);
    if (result.Error) throw JSONException(*result.Error);
    return std::move(result.Root);
}

bool JSON::Unescape(std::string_view escaped, std::string& out) {
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\') {
            out += escaped[i];
            continue;
        }
        if (ReadEscape(escaped, i, out) != EscapeResult::Ok) return false;
    }
    return true;
}

}  // namespace Zarvex::Json
