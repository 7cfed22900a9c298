#pragma once

#include "platform/settings_store.h"

#include <QString>
#include <memory>

class QSettings;

// The settings file: an INI file through QSettings. A key such as
// "2.0\\Default Settings" is the group "2.0/Default Settings". INI files keep
// only text, so integers are written the way a registry export writes them,
// "dword:" and eight hex digits, and a text that would read as such (or that
// starts with the escape "sz:") is written behind "sz:". Every write is
// flushed to the file at once.
class QSettingsStore final : public qlr::SettingsStore {
public:
    // The user's file, ~/.config/Tarnwick/Quillara.ini ($XDG_CONFIG_HOME moves it).
    QSettingsStore();
    explicit QSettingsStore(const QString& iniFile);
    ~QSettingsStore() override;

    QString FileName() const;

    bool KeyExists(std::string_view key) override;
    std::optional<qlr::SettingValue> ReadValue(std::string_view key,
                                               std::string_view name) override;
    bool WriteValue(std::string_view key, std::string_view name,
                    const qlr::SettingValue& value) override;
    // Names in natural order (File_2 before File_10), so lists come back in
    // the order they were written.
    std::optional<qlr::SettingValues> Values(std::string_view key) override;
    bool ClearValues(std::string_view key) override;

    // The text a value is kept as in the file, and back.
    static QString Encode(const qlr::SettingValue& value);
    static qlr::SettingValue Decode(const QString& text);

private:
    bool Flush();

    std::unique_ptr<QSettings> settings_;
};
