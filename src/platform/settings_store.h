#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qlr {

// A stored setting is a text or a 32-bit integer; the two kinds stay apart, so
// reading a text as an integer (or the reverse) finds nothing.
using SettingValue = std::variant<std::string, int32_t>;
using SettingValues = std::vector<std::pair<std::string, SettingValue>>;

// Where the program's settings persist. Keys are paths below the program's
// root, their parts joined with a backslash ("2.0\\Default Settings"); a key
// holds named values. A backend provides the five primitives; the helpers
// every caller uses are built on them once, here.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Reads a text value into `value`; false (value untouched) when it is
    // missing or not a text.
    bool ReadSettingString(std::string_view key, std::string_view name, std::string& value);
    // Writes a text value, creating the key; false when the store refused.
    bool WriteSettingString(std::string_view key, std::string_view name, const std::string& value);
    bool ReadSettingInt(std::string_view key, std::string_view name, int32_t& value);
    bool WriteSettingInt(std::string_view key, std::string_view name, int32_t value);
    // Replaces every value of the key (whatever its name) by one text value
    // per entry, named prefix + index from 0.
    bool WriteSettingList(std::string_view key, std::string_view prefix,
                          const std::vector<std::string>& list);
    // Appends every text value whose name starts with the prefix (case-sensitive),
    // in the store's order; false when the key is missing.
    bool ReadSettingList(std::string_view key, std::string_view prefix,
                         std::vector<std::string>& list);
    // Whether a value of either kind is stored under the name.
    bool HasSetting(std::string_view key, std::string_view name);

    // The backend.
    virtual bool KeyExists(std::string_view key) = 0;
    virtual std::optional<SettingValue> ReadValue(std::string_view key, std::string_view name) = 0;
    virtual bool WriteValue(std::string_view key, std::string_view name,
                            const SettingValue& value) = 0;
    // Every value of the key, in the order the store lists them; nullopt when
    // the key is missing.
    virtual std::optional<SettingValues> Values(std::string_view key) = 0;
    // Deletes every value of the key (creating the key when missing).
    virtual bool ClearValues(std::string_view key) = 0;
};

// Keeps everything in memory, values in the order they were first written;
// the tests' store and the default before the shell installs its own.
class MemorySettingsStore final : public SettingsStore {
public:
    bool KeyExists(std::string_view key) override;
    std::optional<SettingValue> ReadValue(std::string_view key, std::string_view name) override;
    bool WriteValue(std::string_view key, std::string_view name,
                    const SettingValue& value) override;
    std::optional<SettingValues> Values(std::string_view key) override;
    bool ClearValues(std::string_view key) override;

    // Makes every write fail, as a store that cannot be written does.
    bool readOnly = false;

private:
    std::vector<std::pair<std::string, SettingValues>> keys_;
    SettingValues* Find(std::string_view key);
};

// The store every part of the program reads and writes its settings through.
// Never null: an in-memory store until the shell installs the settings file.
SettingsStore& CurrentSettingsStore();
// Installs a store (nullptr restores the in-memory default); returns the previous one.
SettingsStore* SetCurrentSettingsStore(SettingsStore* store);

class ScopedSettingsStore {
public:
    explicit ScopedSettingsStore(SettingsStore& store)
        : previous_(SetCurrentSettingsStore(&store)) {}
    ~ScopedSettingsStore() { SetCurrentSettingsStore(previous_); }
    ScopedSettingsStore(const ScopedSettingsStore&) = delete;
    ScopedSettingsStore& operator=(const ScopedSettingsStore&) = delete;

private:
    SettingsStore* previous_;
};

} // namespace qlr
