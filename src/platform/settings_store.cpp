/*
 * Builds the typed helpers of SettingsStore on the backend's five primitives, implements an
 * in-memory backend, and keeps the pointer to the store in use. Typed reads check the variant's
 * kind, so a text never reads as an integer. Lists are flat values named prefix plus index. The
 * current store is a plain global pointer; when it is null, a static MemorySettingsStore is used.
 */
#include "platform/settings_store.h"

namespace qlr {

bool SettingsStore::ReadSettingString(std::string_view key, std::string_view name,
                                      std::string& value) {
    const std::optional<SettingValue> stored = ReadValue(key, name);
    if (!stored || !std::holds_alternative<std::string>(*stored))
        return false;
    value = std::get<std::string>(*stored);
    return true;
}

bool SettingsStore::WriteSettingString(std::string_view key, std::string_view name,
                                       const std::string& value) {
    return WriteValue(key, name, SettingValue(value));
}

bool SettingsStore::ReadSettingInt(std::string_view key, std::string_view name, int32_t& value) {
    const std::optional<SettingValue> stored = ReadValue(key, name);
    if (!stored || !std::holds_alternative<int32_t>(*stored))
        return false;
    value = std::get<int32_t>(*stored);
    return true;
}

bool SettingsStore::WriteSettingInt(std::string_view key, std::string_view name, int32_t value) {
    return WriteValue(key, name, SettingValue(value));
}

// Clearing first removes entries of every name, not only the prefix's; when a write fails partway,
// the key holds only the entries written so far.
bool SettingsStore::WriteSettingList(std::string_view key, std::string_view prefix,
                                     const std::vector<std::string>& list) {
    if (!ClearValues(key))
        return false;
    for (size_t i = 0; i < list.size(); ++i)
        if (!WriteSettingString(key, std::string(prefix) + std::to_string(i), list[i]))
            return false;
    return true;
}

// Appends without clearing list, in the store's order rather than by index, so a
// MemorySettingsStore returns entries in the order they were first written. Integers under the
// prefix are skipped.
bool SettingsStore::ReadSettingList(std::string_view key, std::string_view prefix,
                                    std::vector<std::string>& list) {
    const std::optional<SettingValues> values = Values(key);
    if (!values)
        return false;
    for (const auto& [name, value] : *values)
        if (name.starts_with(prefix) && std::holds_alternative<std::string>(value))
            list.push_back(std::get<std::string>(value));
    return true;
}

bool SettingsStore::HasSetting(std::string_view key, std::string_view name) {
    return ReadValue(key, name).has_value();
}

// A linear, exact and case-sensitive search; the returned pointer is invalidated whenever keys_
// grows.
SettingValues* MemorySettingsStore::Find(std::string_view key) {
    for (auto& [stored, values] : keys_)
        if (stored == key)
            return &values;
    return nullptr;
}

bool MemorySettingsStore::KeyExists(std::string_view key) {
    return Find(key) != nullptr;
}

std::optional<SettingValue> MemorySettingsStore::ReadValue(std::string_view key,
                                                           std::string_view name) {
    if (const SettingValues* values = Find(key))
        for (const auto& [stored, value] : *values)
            if (stored == name)
                return value;
    return std::nullopt;
}

// Creates the key when needed, then replaces a value of the same name in place, keeping its
// position, or else appends it.
bool MemorySettingsStore::WriteValue(std::string_view key, std::string_view name,
                                     const SettingValue& value) {
    if (readOnly)
        return false;
    SettingValues* values = Find(key);
    if (!values) {
        keys_.emplace_back(std::string(key), SettingValues());
        values = &keys_.back().second;
    }
    for (auto& [stored, old] : *values)
        if (stored == name) {
            old = value;
            return true;
        }
    values->emplace_back(std::string(name), value);
    return true;
}

std::optional<SettingValues> MemorySettingsStore::Values(std::string_view key) {
    if (const SettingValues* values = Find(key))
        return *values;
    return std::nullopt;
}

// Refused when readOnly, as writes are; a missing key is created empty, so KeyExists is true
// afterwards.
bool MemorySettingsStore::ClearValues(std::string_view key) {
    if (readOnly)
        return false;
    if (SettingValues* values = Find(key))
        values->clear();
    else
        keys_.emplace_back(std::string(key), SettingValues());
    return true;
}

namespace {
MemorySettingsStore defaultStore;
// Not owned: an installed store must outlive its installation, and ScopedSettingsStore restores
// the previous pointer when it is destroyed.
SettingsStore* currentStore = nullptr;
} // namespace

SettingsStore& CurrentSettingsStore() {
    return currentStore ? *currentStore : defaultStore;
}

SettingsStore* SetCurrentSettingsStore(SettingsStore* store) {
    SettingsStore* previous = currentStore;
    currentStore = store;
    return previous;
}

} // namespace qlr
