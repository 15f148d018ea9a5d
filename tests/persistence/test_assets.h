// Test helper: a data-asset handle over a record the test owns, as the content loader would
// hand one out (the test keeps the record alive for as long as the handle is used).
#pragma once

#include <memory>

#include "platform/field_types.h"

template <class T>
platform::AssetRef<T> AssetOf(const T& record) {
    auto slot = std::make_shared<platform::detail::AssetSlot>();
    slot->path = "test-asset";
    slot->record = std::shared_ptr<const void>(&record, [](const void*) {});
    return platform::AssetRef<T>(std::move(slot));
}
