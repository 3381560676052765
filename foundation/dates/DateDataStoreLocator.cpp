/*
 * Keeps one replaceable lookup function; Find checks that it is set, because calling an empty
 * std::function would throw.
 */
#include "foundation/dates/DateDataStoreLocator.h"

namespace Zarvex::Dates {

namespace {

DateDataStoreLocator::Locator& CurrentLocator() {
    static DateDataStoreLocator::Locator locator;
    return locator;
}

}  // namespace

IDateDataStore* DateDataStoreLocator::Find() {
    auto& locator = CurrentLocator();
    return locator ? locator() : nullptr;
}

void DateDataStoreLocator::SetLocator(Locator locator) {
    CurrentLocator() = std::move(locator);
}

}  // namespace Zarvex::Dates
