#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zarvex::Json {

// What JSONArray and JSONObject share: their elements in order, a count of changes, and the
// iterator that refuses to go on once the container has changed under it (std::logic_error).
// Derived names itself through its kContainerName.
template <class Derived, class Element>
class JSONContainer {
public:
    class Iterator {
    public:
        Iterator(const JSONContainer* owner, std::size_t index)
            : _owner(owner), _index(index), _version(owner->_version) {}
        const Element& operator*() const {
            if (_version != _owner->_version) Changed();
            return _owner->_items[_index];
        }
        const Element* operator->() const { return &**this; }
        Iterator& operator++() {
            if (_version != _owner->_version) Changed();
            ++_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        [[noreturn]] static void Changed() {
            throw std::logic_error(std::string(Derived::kContainerName) +
                                   " changed while it was being iterated");
        }
        const JSONContainer* _owner;
        std::size_t _index;
        std::uint32_t _version;
    };

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _items.size()); }

protected:
    // Every change goes through these, so a walk in progress notices it.
    void MarkChanged() { ++_version; }
    void Append(Element&& element) {
        MarkChanged();
        if (_items.empty()) _items.reserve(4);  // most containers are small; skips the first regrowths
        _items.push_back(std::move(element));
    }

    std::vector<Element> _items;

private:
    std::uint32_t _version = 0;
};

}  // namespace Zarvex::Json
