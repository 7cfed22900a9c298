/*
 * Keeps the core's settings in an INI file through QSettings. Keys become groups, and value names
 * sit one level below them. Encode and Decode turn integers and texts into prefixed text and back.
 * Every write or clear ends in Flush, so the file is current when the call returns and the result
 * reports whether syncing succeeded.
 */
#include "platform/qt/qsettings_store.h"

#include <QSettings>
#include <algorithm>
#include <tuple>

namespace {

const QString dwordPrefix = QStringLiteral("dword:");
const QString textPrefix = QStringLiteral("sz:");

QString Group(std::string_view key) {
    QString group = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    // Backslash-separated keys, as the core writes them, become slash-separated QSettings groups.
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group;
}

// A value name is one level; a separator in it would reach another group.
std::optional<QString> ValueName(std::string_view name) {
    QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // An empty name or one with a separator gives nullopt, so the read or write using it fails
    // instead of touching another group.
    if (text.isEmpty() || text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\')))
        return std::nullopt;
    return text;
}

std::optional<QString> Path(std::string_view key, std::string_view name) {
    const std::optional<QString> valueName = ValueName(name);
    if (!valueName)
        return std::nullopt;
    return Group(key) + QLatin1Char('/') + *valueName;
}

QString StoredText(const QVariant& stored) {
    // A hand-edited value with unquoted commas comes back as a list.
    if (stored.metaType().id() == QMetaType::QStringList)
        return stored.toStringList().join(QLatin1Char(','));
    return stored.toString();
}

// Splits "File_12" into ("File_", 12) so numbered names sort by number.
bool NaturallyBefore(const QString& a, const QString& b) {
    auto split = [](const QString& s) {
        qsizetype digits = s.size();
        while (digits > 0 && s[digits - 1].isDigit())
            --digits;
        bool ok = false;
        const qulonglong number = s.mid(digits).toULongLong(&ok);
        // The whole string is the last tie-breaker. Names with the same prefix and number, or with
        // trailing digits too long for an unsigned long long (counted as 0), still get a strict
        // order.
        return std::tuple(s.left(digits), ok ? number : 0, s);
    };
    return split(a) < split(b);
}

} // namespace

QSettingsStore::QSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Tarnwick"),
                                            QStringLiteral("Quillara"))) {}

QSettingsStore::QSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

QSettingsStore::~QSettingsStore() = default;

QString QSettingsStore::FileName() const {
    return settings_->fileName();
}

QString QSettingsStore::Encode(const qlr::SettingValue& value) {
    // The int32 is written as its unsigned bit pattern, so -1 becomes "dword:ffffffff" and 255
    // becomes "dword:000000ff"; Decode turns ffffffff back into -1.
    if (const int32_t* number = std::get_if<int32_t>(&value))
        return dwordPrefix +
               QStringLiteral("%1").arg(static_cast<uint32_t>(*number), 8, 16, QLatin1Char('0'));
    const QString text = QString::fromStdString(std::get<std::string>(value));
    // A text such as "dword:12" gets "sz:" in front, as does one already starting with "sz:".
    // Decode strips one "sz:", so the text comes back exactly.
    if (text.startsWith(dwordPrefix) || text.startsWith(textPrefix))
        return textPrefix + text;
    return text;
}

qlr::SettingValue QSettingsStore::Decode(const QString& text) {
    if (text.startsWith(textPrefix))
        return text.mid(textPrefix.size()).toStdString();
    if (text.startsWith(dwordPrefix)) {
        const QString digits = text.mid(dwordPrefix.size());
        const bool hex = std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c.isDigit() ||
                   (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
        });
        // Only one to eight hex digits read as an integer; "dword:" followed by anything else is
        // kept as plain text.
        if (hex && !digits.isEmpty() && digits.size() <= 8)
            return static_cast<int32_t>(digits.toUInt(nullptr, 16));
    }
    return text.toStdString();
}

bool QSettingsStore::KeyExists(std::string_view key) {
    // beginGroup and endGroup must always pair, because QSettings keeps the current group as state
    // shared by every later call.
    settings_->beginGroup(Group(key));
    const bool exists = !settings_->childKeys().isEmpty() || !settings_->childGroups().isEmpty();
    settings_->endGroup();
    return exists;
}

std::optional<qlr::SettingValue> QSettingsStore::ReadValue(std::string_view key,
                                                           std::string_view name) {
    const std::optional<QString> path = Path(key, name);
    if (!path)
        return std::nullopt;
    const QVariant stored = settings_->value(*path);
    if (!stored.isValid())
        return std::nullopt;
    return Decode(StoredText(stored));
}

bool QSettingsStore::WriteValue(std::string_view key, std::string_view name,
                                const qlr::SettingValue& value) {
    const std::optional<QString> path = Path(key, name);
    if (!path || !settings_->isWritable())
        return false;
    settings_->setValue(*path, Encode(value));
    return Flush();
}

std::optional<qlr::SettingValues> QSettingsStore::Values(std::string_view key) {
    if (!KeyExists(key))
        return std::nullopt;
    settings_->beginGroup(Group(key));
    QStringList names = settings_->childKeys();
    std::sort(names.begin(), names.end(), NaturallyBefore);
    qlr::SettingValues values;
    for (const QString& name : names)
        values.emplace_back(name.toStdString(), Decode(StoredText(settings_->value(name))));
    settings_->endGroup();
    return values;
}

bool QSettingsStore::ClearValues(std::string_view key) {
    if (!settings_->isWritable())
        return false;
    settings_->beginGroup(Group(key));
    // Only the group's own values are removed; subgroups stay, so KeyExists can still report the
    // key afterwards.
    for (const QString& name : settings_->childKeys())
        settings_->remove(name);
    settings_->endGroup();
    return Flush();
}

bool QSettingsStore::Flush() {
    // sync writes pending changes and rereads the file; status then reports any access or format
    // error from that.
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}
