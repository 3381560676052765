#include "playerdata/consent/GdprLabel.h"

namespace Zarvex::GDPR {

int GdprLabel::FindIntersectingLink(glm::vec2 screenPoint) const {
    if (!linkHitTest) return -1;
    int index = linkHitTest(*this, screenPoint);
    return index >= 0 && index < static_cast<int>(LinkIds().size()) ? index : -1;
}

std::vector<std::string> GdprLabel::LinkIds() const {
    std::vector<std::string> ids;
    const std::string open = "<link=";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        std::size_t begin = at + open.size();
        std::size_t close = text.find('>', begin);
        if (close == std::string::npos) break;
        std::string id = text.substr(begin, close - begin);
        if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
            id = id.substr(1, id.size() - 2);
        ids.push_back(id);
    }
    return ids;
}

}  // namespace Zarvex::GDPR
