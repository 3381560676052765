/*
 * Keeps one locator function for the whole program and calls it on each lookup, so the store found
 * is not cached here.
 */
#include "foundation/batching/BatchDataStoreLocator.h"

namespace Zarvex::Batching {

namespace {

// Built on first use, so it is ready even during static initialization.
BatchDataStoreLocator::Locator& CurrentLocator() {
    static BatchDataStoreLocator::Locator locator;
    return locator;
}

}  // namespace

IBatchDataStore* BatchDataStoreLocator::Find() {
    auto& locator = CurrentLocator();
    return locator ? locator() : nullptr;
}

void BatchDataStoreLocator::SetLocator(Locator locator) {
    CurrentLocator() = std::move(locator);
}

}  // namespace Zarvex::Batching
